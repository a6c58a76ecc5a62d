/*
 * Keeps the stick's length and lets the picture catch up with it. SetLength gives the collider,
 * the stored length and the listeners the new value at once, while the drawn scale may wait for
 * flying pieces. Pieces go from the pool to the moving list, then to the completed list, and
 * return to the pool together when the last one lands, at which point the scale root takes the
 * stored length. A reset cuts this short and sends the pieces straight back.
 */
#include "gameplay/Player/Stick/PlayerStickLengthController.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/assets/SceneFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/platform/Log.h"
#include "framework/Gameplay/Fx/FxArguments.h"
#include "framework/Gameplay/GameplayEvents/GameplayEvents.h"
#include "gameplay/Player/RiderServices.h"
#include "gameplay/Rails/AbSwitch.h"

namespace vantry::Game::Gameplay::Player {

namespace {
constexpr float kMinAnimatedChange = 0.01f;
constexpr const char* kMainSceneName = "Main";
}  // namespace

PlayerStickLengthController::PlayerStickLengthController(const Settings& newSettings,
                                                         engine::Transform& animRoot, engine::Transform& scaleNode,
                                                         engine::CapsuleCollider* collider)
    : settings(newSettings), scaleRoot(&scaleNode), stickExtensionAnimRoot(&animRoot), stickCollider(collider) {
  const float maxLength = settings.stickExtensionParams.maxLength;
  // Written as a negation so that NaN, for which every comparison is false, is refused too. The
  // number of pieces is a division by this value.
  if (!(maxLength > 0) || !std::isfinite(maxLength))
    throw std::invalid_argument("stick length settings: 'stickExtensionParams.maxLength' must be above 0, is " +
                                std::to_string(maxLength));
  // A pool of 0 needs no template: length changes are then shown without pieces.
  if (settings.stickExtensionParams.poolCount > 0 && settings.stickExtensionParams.stickExtensionTemplate.empty())
    throw std::invalid_argument("stick length settings: 'stickExtensionParams.stickExtensionTemplate' is empty for a "
                                "pool of " + std::to_string(settings.stickExtensionParams.poolCount) + " pieces");
  PopulateStickExtensionPool();
}

PlayerStickLengthController::~PlayerStickLengthController() {
  // No piece in flight may report back to a controller that is gone.
  ResetActiveStickExtensions(true);
  // The reset above has put the pieces back under this node, so it is destroyed last.
  if (engine::GameObject* pool = stickExtensionsPoolRoot.Get()) engine::Destroy(pool);
}

void PlayerStickLengthController::PopulateStickExtensionPool() {
  engine::GameObject* pool = engine::GameObject::Create(PoolObjectName);
  // Without a loaded main scene the pool stays where it was created.
  if (engine::Scene* main = engine::SceneManager::Find(kMainSceneName); main != nullptr && main->IsLoaded())
    engine::SceneManager::MoveToScene(*pool, *main);
  stickExtensionsPoolRoot = pool;
  const StickExtensionParams& params = settings.stickExtensionParams;
  for (int i = 0; i < params.poolCount; ++i) {
    engine::GameObject* made = engine::InstantiateTemplate(params.stickExtensionTemplate, pool);
    StickExtension* piece = made->GetComponent<StickExtension>();
    if (piece == nullptr)
      throw std::invalid_argument("stick length settings: template '" + params.stickExtensionTemplate +
                                  "' has no StickExtension");
    piece->Initialize(*scaleRoot, params.maxLength);
    stickExtensionPool.emplace_back(piece);
  }
}

StickExtension* PlayerStickLengthController::PopPiece() {
  // Entries whose piece no longer exists are dropped on the way; null means that the pool is used
  // up.
  while (!stickExtensionPool.empty()) {
    StickExtension* piece = stickExtensionPool.back().Get();
    stickExtensionPool.pop_back();
    if (piece != nullptr) return piece;
  }
  return nullptr;
}

void PlayerStickLengthController::ReturnToPool(StickExtension* piece) {
  // The piece goes back on the list even when the pool node is gone and it cannot be parented.
  if (engine::GameObject* pool = stickExtensionsPoolRoot.Get())
    piece->GetTransform().SetParent(&pool->GetTransform(), false);
  stickExtensionPool.emplace_back(piece);
}

// Changes the drawn length alone, by the x scale. The event therefore follows the picture, which
// can lag behind the stored length while pieces fly.
void PlayerStickLengthController::SetScaleRootLength(float value) {
  glm::vec3 scale = scaleRoot->LocalScale();
  scale.x = value;
  scaleRoot->SetLocalScale(scale);
  OnStickScaleRootLengthChanged.Raise(value);
}

void PlayerStickLengthController::SetLength(float newLength, StickAnimationType animationType) {
  if (animationType == StickAnimationType::None)
    SetScaleRootLength(newLength);
  else
    HandleStickExtensionAnimations(length, newLength, animationType);
  // The collider does not wait for the pieces, so during a growth it is already longer than the
  // drawn stick.
  if (engine::CapsuleCollider* collider = stickCollider.Get()) collider->SetHeight(newLength);
  // Stored after the animation has been set up from the old value, and before the event, so a
  // listener that asks for the length gets the new one.
  length = newLength;
  GameplayEvents::TriggerPlayerStickLengthChanged(newLength);
}

void PlayerStickLengthController::AddOrRemoveStickLength(float lengthToAddOrRemove, bool isFeverModeEnabled,
                                                         StickAnimationType animationType) {
  // In fever mode a loss ends here, with no effect and no length event.
  if (lengthToAddOrRemove < 0 && isFeverModeEnabled) return;
  // A gain raises the effect in either case; a loss raises it just when slicers are switched off.
  if (lengthToAddOrRemove > 0 || !AbSwitch("slicersEnabled", true)) {
    const Fx::FxArguments::FxFloatEventArgs args(lengthToAddOrRemove);
    RiderServices::InvokeFx(Fx::FxEventTypes::Stick_Length_Change, &args);
  }
  const float next = length + lengthToAddOrRemove;
  // The length stops at 0: 3 with a change of -5 gives 0.
  SetLength(next <= 0 ? 0.0f : next, animationType);
}

// Expects a positive change and returns an even number, since pieces fly in mirrored pairs. With a
// maxLength of 1, a change of 2.5 rounds up to 3 and then to 4 pieces of 0.625 each.
int PlayerStickLengthController::PiecesFor(float change, int& wanted) const {
  wanted = static_cast<int>(std::ceil(change / settings.stickExtensionParams.maxLength));
  if (wanted % 2 != 0) ++wanted;
  // Clearing the lowest bit rounds the pool size down to even, 5 to 4. With too few pieces the
  // change is spread over those at hand, so each gets longer; a pool of fewer than two gives 0.
  const int available = static_cast<int>(stickExtensionPool.size()) & ~1;
  if (available >= wanted) return wanted;
  engine::Log::Warning(std::string("[PlayerStickLengthController] ") + PoolEmptyMessage + " A change of " +
                       std::to_string(change) + " needs " + std::to_string(wanted) + " pieces, the pool holds " +
                       std::to_string(stickExtensionPool.size()) + ": animated with " + std::to_string(available));
  return available;
}

void PlayerStickLengthController::HandleStickExtensionAnimations(float previousLength, float newLength,
                                                                 StickAnimationType animationType) {
  // So small a change sends no pieces, though SetLength still gives it to the collider and the
  // stored length.
  if (std::fabs(newLength - previousLength) < kMinAnimatedChange) return;
  if (newLength > previousLength)
    HandleStickExtensionPieceByPieceAdditionAnim(previousLength, newLength);
  else if (animationType == StickAnimationType::WholeCut)
    HandleWholeCutAnim(previousLength, newLength);
  else
    HandleStickExtensionPieceByPieceSubtractionAnim(previousLength, newLength);
}

void PlayerStickLengthController::HandleStickExtensionPieceByPieceAdditionAnim(float previousLength,
                                                                              float newLength) {
  int wanted = 0;
  const int count = PiecesFor(newLength - previousLength, wanted);
  if (count == 0) {
    // No piece to fly in: the picture takes the new length at once.
    SetScaleRootLength(newLength);
    return;
  }
  // The root keeps its old length until the last piece lands, so the new part is seen as pieces
  // first.
  SendPieces(true, previousLength, (newLength - previousLength) / static_cast<float>(count), count);
}

void PlayerStickLengthController::HandleStickExtensionPieceByPieceSubtractionAnim(float previousLength,
                                                                                 float newLength) {
  // The root is shortened first; the pieces then fill the part that was lost and fly off from
  // there.
  SetScaleRootLength(newLength);
  int wanted = 0;
  const int count = PiecesFor(previousLength - newLength, wanted);
  if (count > 0) SendPieces(false, newLength, (previousLength - newLength) / static_cast<float>(count), count);
}

void PlayerStickLengthController::SendPieces(bool added, float innerLength, float piece, int count) {
  // Pair i sits i pieces out from the stick's end at innerLength, right piece first. Added pairs
  // start from the middle outward, removed ones from the outside inward.
  const StickExtensionParams& p = settings.stickExtensionParams;
  // count has to be even and within what the pool can supply, because a popped piece is used
  // without a check.
  const int pairs = count / 2;
  auto landed = [this](StickExtension* e) { OnStickExtensionMovementComplete(e); };
  for (int i = 0; i < pairs; ++i) {
    // Gives the centre of the piece. Growing from 5 to 7.5 with 4 pieces of 0.625 puts the pairs
    // at 2.8125 and 3.4375, and the outer edge at 3.75, half the new length.
    const float offset = innerLength / 2 + piece / 2 + static_cast<float>(i) * piece;
    for (const float side : {1.0f, -1.0f}) {
      StickExtension* e = PopPiece();
      const float x = side * offset;
      e->GetTransform().SetParent(stickExtensionAnimRoot, false);
      e->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
      e->SetLength(piece);
      e->SetOffsetFromStickMidPoint(x);
      // An added piece flies inward from beyond its place x, a removed one starts at x and flies
      // outward. With two removed pairs, the outer one has no delay and the inner one waits a
      // single delay.
      if (added)
        e->AnimatePiece(true, {x + side * p.additionSpawnOffset, 0, 0}, {x, 0, 0}, p.additionMoveDuration,
                        p.additionSpawnAnimDuration, static_cast<float>(i) * p.additionSpawnDelayBtwPieces,
                        p.additionSpawnAnimCurve, landed);
      else
        e->AnimatePiece(false, {x, 0, 0}, {x + side * p.subtractionDespawnOffset, 0, 0}, p.subtractionMoveDuration,
                        p.subtractionDespawnAnimDuration,
                        static_cast<float>(pairs - 1 - i) * p.subtractionDespawnDelayBtwPieces,
                        p.subtractionDespawnAnimCurve, landed);
      // Listed before the event, so a listener already finds the piece among the moving ones.
      movingPieces.emplace_back(e);
      OnStickExtensionSpawned.Raise(e);
    }
  }
}

void PlayerStickLengthController::HandleWholeCutAnim(float previousLength, float newLength) {
  // Comes before the pool is counted, so pieces still in flight are available for the cut.
  ResetActiveStickExtensions(true);
  SetScaleRootLength(newLength);
  if (stickExtensionPool.size() < 2) {
    engine::Log::Warning(std::string("[PlayerStickLengthController] ") + PoolEmptyMessage +
                         " A cut needs 2 pieces: the cut ends are not shown");
    return;
  }
  const float piece = (previousLength - newLength) / 2;
  // The centre of the part cut from one end. From 6 to 4, each end loses a piece of 1 centred at
  // 2.5, which covers 2 to 3.
  const float c = newLength / 2 + (previousLength - newLength) / 4;
  auto landed = [this](StickExtension* e) { OnStickExtensionMovementComplete(e); };
  for (const float side : {1.0f, -1.0f}) {
    StickExtension* e = PopPiece();
    e->SetLength(piece);
    e->SetOffsetFromStickMidPoint(side * c);
    // The start is a world position, offset from the root along the world x axis.
    e->HandleCut(scaleRoot->Position() + glm::vec3(side * c, 0, 0), landed);
    movingPieces.emplace_back(e);
    OnStickExtensionSpawned.Raise(e);
  }
}

void PlayerStickLengthController::OnStickExtensionMovementComplete(StickExtension* piece) {
  const auto it = std::find(movingPieces.begin(), movingPieces.end(), engine::Ref<StickExtension>(piece));
  // A piece that a reset has already taken off the list is ignored if it still reports.
  if (it == movingPieces.end()) return;
  movingPieces.erase(it);
  moveCompletePieces.emplace_back(piece);
  // Landed pieces stay in place until the last one arrives, so the root can take over the whole
  // new length in one go.
  if (!movingPieces.empty()) return;
  for (const engine::Ref<StickExtension>& ref : moveCompletePieces) {
    if (StickExtension* landed = ref.Get()) {
      landed->ResetStickExtension(false);
      ReturnToPool(landed);
    }
  }
  // Uses the length stored now, not the one the pieces were sent for: if 5 grew to 6 and then to 7
  // in flight, the root goes to 7.
  SetScaleRootLength(length);
  moveCompletePieces.clear();
  // Raised last, when both lists are empty and the pieces are back in the pool, so a listener can
  // start another change.
  OnAllActiveStickExtensionMovementComplete.Raise();
}

// Leaves the drawn length alone and raises no completion event; a caller that needs the new scale
// sets it itself, as the whole cut does.
void PlayerStickLengthController::ResetActiveStickExtensions(bool doResetVfx) {
  for (auto* list : {&movingPieces, &moveCompletePieces}) {
    for (const engine::Ref<StickExtension>& ref : *list) {
      if (StickExtension* piece = ref.Get()) {
        ReturnToPool(piece);
        piece->ResetStickExtension(doResetVfx);
      }
    }
    list->clear();
  }
}

}  // namespace vantry::Game::Gameplay::Player
