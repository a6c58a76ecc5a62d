/*
 * Keeps a stack of inactive wing pieces and moves them, in right and left pairs, onto the rider's
 * wing root while fever lasts. The start lays out one wing from the last stick length heard,
 * places the mirrored pairs at zero scale and grows each piece through a delay timer followed by a
 * scale tween; the finish runs the same path down to zero and returns each piece to the pool. The
 * list of pending timer ids decides whether a fired timer may still act. A new template path is
 * only noted after the first one, and takes effect when RefreshWingPool rebuilds the pool.
 */
#include "gameplay/Player/FeverWingsController.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/assets/Assets.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneManager.h"
#include "engine/math/MathHelpers.h"
#include "engine/platform/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "framework/Gameplay/GameplayEvents/GameplayEvents.h"
#include "framework/Utility/Timer/TimerUtility.h"
#include "gameplay/Player/RiderServices.h"
#include "gameplay/Player/Stick/PlayerStickMaterialChanger.h"
#include "gameplay/Player/WingPieceTemplateSource.h"
#include "store/UI/StorePanel.h"

namespace vantry::Game::Gameplay::Player {

namespace {

using Commons::Utility::Timer::CountdownScope;
using Commons::Utility::Timer::TimerUtility;
constexpr const char* kMainSceneName = "Main";
// Needs its trailing slash: it is compared as a prefix and joined directly to the file name.
constexpr const char* kTemplatesFolder = "templates/";

// The engine's test reset forgets the wing path heard and the material listeners.
[[maybe_unused]] const bool resetRegistered = [] {
  engine::AddEngineReset([] {
    WingPieceTemplateSource::ResetForTests();
    PlayerStickMaterialChanger::OnWingMaterialsUpdateRequested.Clear();
  });
  return true;
}();

// A template name inside the packaged templates folder: "WingPieceDefault" or
// "templates/WingPieceDefault"; anything reaching outside it names no template.
std::string TemplateNameOf(const std::string& path) {
  // For example "templates/WingPieceDefault.json" loses its folder and then its extension, leaving
  // "WingPieceDefault".
  std::string name = path;
  if (name.rfind(kTemplatesFolder, 0) == 0) name.erase(0, std::char_traits<char>::length(kTemplatesFolder));
  if (name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0) name.resize(name.size() - 5);
  if (name.empty() || name.find("..") != std::string::npos || name.front() == '/' || name.find('\\') != std::string::npos)
    return {};
  // An empty result also covers a name with no packaged asset; LoadWingPieceTemplate then tries
  // the path as a resource.
  return engine::Assets::Exists(kTemplatesFolder + name + ".json") ? name : std::string();
}

std::vector<std::shared_ptr<engine::Material>> SharedMaterials(const Data::WingMaterialArray& array) {
  std::vector<std::shared_ptr<engine::Material>> out;
  // Null entries are dropped, so the result can be shorter than the array or empty.
  for (const auto& ref : array.WingMaterials())
    if (ref) out.push_back(ref->Shared());
  return out;
}

}  // namespace

FeverWingsController::FeverWingsController(const Settings& newSettings, engine::Transform* root,
                                           const glm::vec3& newForward, const glm::vec3& newRight)
    : settings(newSettings), wingRoot(root), forward(newForward), right(newRight),
      self(std::make_shared<FeverWingsController*>(this)) {
  // wingRoot is a raw pointer, so this reference to its owner is checked before the pointer is
  // used, in case the node has gone.
  if (wingRoot != nullptr) wingRootObject.Reset(&wingRoot->Owner());
  GameplayEvents::OnPlayerStickLengthChanged.Subscribe<&FeverWingsController::OnPlayerStickLengthChanged>(this);
  GameplayEvents::OnFeverWingPoolRefreshRequest.Subscribe<&FeverWingsController::OnFeverWingPoolRefreshRequest>(this);
  WingPieceTemplateSource::OnWingPieceResourcePathUpdated
      .Subscribe<&FeverWingsController::OnWingPieceResourcePathUpdated>(this);
  PlayerStickMaterialChanger::OnWingMaterialsUpdateRequested
      .Subscribe<&FeverWingsController::OnWingMaterialsUpdateRequested>(this);
  Commons::Store::UI::StorePanel::OnStorePanelStateUpdated.Subscribe<&FeverWingsController::OnStorePanelStateUpdated>(this);
  subscribed = true;

  engine::GameObject* pool = engine::GameObject::Create(PoolObjectName);
  if (engine::Scene* main = engine::SceneManager::Find(kMainSceneName); main != nullptr && main->IsLoaded())
    engine::SceneManager::MoveToScene(*pool, *main);
  // Has to be set before the call below, because filling the pool returns early when there is no
  // pool object.
  wingPiecePoolRoot = pool;
  // The path the skin named before the rider existed (or the default wings).
  OnWingPieceResourcePathUpdated(WingPieceTemplateSource::Current());
}

FeverWingsController::~FeverWingsController() {
  CleanUp();
  // Expires the weak references first, so a callback raised while the pieces are being destroyed
  // finds no controller.
  self.reset();
  // Active pieces hang from the wing root, not the pool object, so they are destroyed separately.
  for (const auto& piece : activeWingPieces)
    if (WingPiece* p = piece.Get()) engine::Destroy(&p->GetGameObject());
  if (engine::GameObject* pool = wingPiecePoolRoot.Get()) engine::Destroy(pool);
}

void FeverWingsController::CleanUp() {
  if (subscribed) {
    subscribed = false;
    GameplayEvents::OnPlayerStickLengthChanged.Unsubscribe<&FeverWingsController::OnPlayerStickLengthChanged>(this);
    GameplayEvents::OnFeverWingPoolRefreshRequest.Unsubscribe<&FeverWingsController::OnFeverWingPoolRefreshRequest>(this);
    WingPieceTemplateSource::OnWingPieceResourcePathUpdated
        .Unsubscribe<&FeverWingsController::OnWingPieceResourcePathUpdated>(this);
    PlayerStickMaterialChanger::OnWingMaterialsUpdateRequested
        .Unsubscribe<&FeverWingsController::OnWingMaterialsUpdateRequested>(this);
    Commons::Store::UI::StorePanel::OnStorePanelStateUpdated.Unsubscribe<&FeverWingsController::OnStorePanelStateUpdated>(this);
  }
  // Timers are dropped before the tweens are killed, so no pending timer starts a new tween on a
  // piece. The pieces themselves stay where they are.
  ClearAnimTimers();
  for (const auto& piece : activeWingPieces)
    if (WingPiece* p = piece.Get()) engine::Tweens::Kill(&p->GetTransform());
}

void FeverWingsController::OnWingPieceResourcePathUpdated(std::string path) {
  newWingPieceTemplateResourcePath = path;
  // Only the first path loads at once. Later ones wait for the next level, a refresh request or
  // the store closing, so pieces are not swapped the moment a skin changes.
  if (hasWingPiecePathInitialized) return;
  hasWingPiecePathInitialized = true;
  LoadWingPieceTemplate(path);
  currentWingPieceTemplateResourcePath = path;
  PopulateWingPiecePool();
}

void FeverWingsController::LoadWingPieceTemplate(const std::string& path) {
  wingPieceTemplate = TemplateNameOf(path);
  // PopulateWingPiecePool prefers the resource, so one left from the previous path would win over
  // a packaged template.
  wingPieceResource.reset();
  // A stick skin names its wings by resource path (assets/Resources/...).
  if (wingPieceTemplate.empty() && !path.empty()) {
    try {
      wingPieceResource = engine::Resources::LoadTemplate(path);
    } catch (const std::exception& e) {
      engine::Log::Warning(std::string("[FeverWingsController] ") + e.what());
    }
    // A non-empty name is what marks a template as loaded, so the resource path stands in for it.
    if (wingPieceResource) wingPieceTemplate = path;
  }
  if (wingPieceTemplate.empty() && !path.empty())
    engine::Log::Warning("[FeverWingsController] no wing piece template '" + path + "': fever flies without wings");
}

bool FeverWingsController::RefreshWingPool() {
  if (currentWingPieceTemplateResourcePath == newWingPieceTemplateResourcePath) return false;
  LoadWingPieceTemplate(newWingPieceTemplateResourcePath);
  // Active pieces go back first so that the next step destroys them too; otherwise pieces of the
  // old template would stay on the wings.
  ReturnAllActivePieces();
  DestroyPooledPieces();
  PopulateWingPiecePool();
  // Recorded even when loading failed, so the same path is not tried again until a different one
  // has been loaded.
  currentWingPieceTemplateResourcePath = newWingPieceTemplateResourcePath;
  return true;
}

void FeverWingsController::PopulateWingPiecePool() {
  engine::GameObject* pool = wingPiecePoolRoot.Get();
  if (wingPieceTemplate.empty() || pool == nullptr) return;
  // Enough for both full wings: 10 pieces with the default of 5 per wing.
  for (int i = 0; i < 2 * settings.maxWingPieceCountPerWing; ++i) {
    engine::GameObject* made = nullptr;
    try {
      made = wingPieceResource ? wingPieceResource->Instantiate(pool) : engine::InstantiateTemplate(wingPieceTemplate, pool);
    } catch (const std::exception& e) {
      engine::Log::Warning(std::string("[FeverWingsController] ") + e.what());
      // Leaves a partly filled pool, which the wing start copes with by stopping when the pieces
      // run out.
      return;
    }
    WingPiece* piece = made->GetComponent<WingPiece>();
    if (piece == nullptr) {
      engine::Log::Warning("[FeverWingsController] template '" + wingPieceTemplate + "' has no WingPiece");
      // Further copies of this template would lack the component as well, so filling stops here.
      engine::Destroy(made);
      return;
    }
    made->SetActive(false);
    wingPiecePool.emplace_back(piece);
  }
}

void FeverWingsController::DestroyPooledPieces() {
  for (const auto& piece : wingPiecePool)
    if (WingPiece* p = piece.Get()) engine::Destroy(&p->GetGameObject());
  wingPiecePool.clear();
}

WingPiece* FeverWingsController::PopWingPiece() {
  // Skips references whose piece has been destroyed, so null means that no live piece is left.
  while (!wingPiecePool.empty()) {
    WingPiece* piece = wingPiecePool.back().Get();
    wingPiecePool.pop_back();
    if (piece != nullptr) return piece;
  }
  return nullptr;  // an empty pool: no more pieces
}

void FeverWingsController::ReturnWingPieceToPool(WingPiece* piece) {
  // An unfinished scale tween would otherwise go on resizing a piece that is already pooled.
  // PlacePiece resets the local transform, so nothing is restored here.
  engine::Tweens::Kill(&piece->GetTransform());
  wingPiecePool.emplace_back(piece);
  if (engine::GameObject* pool = wingPiecePoolRoot.Get()) piece->GetTransform().SetParent(&pool->GetTransform(), false);
  piece->GetGameObject().SetActive(false);
}

void FeverWingsController::ReturnAllActivePieces() {
  // The return adds to the pool list only, so the list being walked stays intact until it is
  // cleared.
  for (const auto& piece : activeWingPieces)
    if (WingPiece* p = piece.Get()) ReturnWingPieceToPool(p);
  activeWingPieces.clear();
}

void FeverWingsController::ClearAnimTimers() {
  if (TimerUtility* timers = TimerUtility::KeptInstance())
    for (const std::string& id : wingAnimDelayTimerIds) timers->CancelTimer(id);
  // Emptied even without a timer utility: a callback that still fires finds its id missing and
  // returns.
  wingAnimDelayTimerIds.clear();
}

int FeverWingsController::HowManyWingPiecesCanFitWing(const Settings& s, float wingLength) {
  // At least one piece, then smaller ones until their summed scales reach the length or the cap.
  // With the defaults a wing of 4.2 sums 2, 3.7 and 5.145, giving 3.
  int count = 1;
  float scale = s.maxWingPieceScale;
  float total = scale;
  while (total < wingLength && count < s.maxWingPieceCountPerWing) {
    scale *= s.wingPieceStepScaleEffector;
    total += scale;
    ++count;
  }
  return count;
}

std::vector<FeverWingsController::PieceLayout> FeverWingsController::LayoutWing(const Settings& s, float length) {
  std::vector<PieceLayout> out;
  const float wing = length / 2 - s.wingOffsetFromMiddle;
  // Written as a negation so that NaN is refused too. A stick length of 0 gives -0.8 with the
  // default offset, so no pieces.
  if (!(wing > 0) || s.maxWingPieceCountPerWing <= 0) return out;
  // Too short for one full piece, so a single piece takes the wing's exact length: a stick of 4
  // gives a piece of 1.2 at x 0.8, ending at the tip, 2.
  if (wing < s.maxWingPieceScale) {
    out.push_back({wing, s.wingOffsetFromMiddle, 0});
    return out;
  }
  const int count = HowManyWingPiecesCanFitWing(s, wing);
  float weights = 0;
  for (int p = 0; p < count; ++p) weights += std::pow(s.wingPieceStepScaleEffector, static_cast<float>(p));
  // Shrinks the whole series to end at the stick's tip. For a stick of 10, the wing is 4.2 and the
  // weights 1 + 0.85 + 0.7225 = 2.5725, so base is about 1.633 and the scales are 1.633, 1.388 and
  // 1.18. The cap applies when even the full count cannot fill the wing, which then ends short of
  // the tip.
  const float base = std::min(s.maxWingPieceScale, wing / weights);
  float x = s.wingOffsetFromMiddle;
  for (int p = 0; p < count; ++p) {
    const float scale = base * std::pow(s.wingPieceStepScaleEffector, static_cast<float>(p));
    // Three pieces at the default 0.1 spacing wait 0, 0.1 and 0.2 from the inside out, or 0.2, 0.1
    // and 0 the other way.
    const int step = s.wingSpawnAnimInToOut ? p : count - 1 - p;
    out.push_back({scale, x, s.wingSpawnDelayBtwPieces * static_cast<float>(step)});
    // A piece's scale is taken as its length along x, so each starts where the previous one ends.
    x += scale;
  }
  return out;
}

void FeverWingsController::OnFeverModeStarted() {
  if (wingRoot == nullptr || wingRootObject.Get() == nullptr) return;
  // Uses the stick length as it is now; later length changes do not resize wings already placed.
  // Right and left alternate, an order OnFeverModeFinished relies on for its pair delays.
  for (const PieceLayout& piece : LayoutWing(settings, stickLength)) {
    WingPiece* rightPiece = PopWingPiece();
    if (rightPiece == nullptr) break;
    PlacePiece(rightPiece, piece.x, piece.scale, piece.delay);
    WingPiece* leftPiece = PopWingPiece();
    if (leftPiece == nullptr) break;
    PlacePiece(leftPiece, -piece.x, -piece.scale, piece.delay);
  }
  wingRoot->SetLocalRotation(glm::quat(1, 0, 0, 0));
  wingRotationEnabled = true;
}

// scale < 0 mirrors the piece for the left wing.
void FeverWingsController::PlacePiece(WingPiece* piece, float x, float scale, float delay) {
  engine::Transform& t = piece->GetTransform();
  t.SetParent(wingRoot, false);
  t.SetLocalPosition({x, 0, 0});
  t.SetLocalRotation(glm::quat(1, 0, 0, 0));
  // Starts at zero so the piece does not show at full size before its growth timer fires.
  t.SetLocalScale(glm::vec3(0.0f));
  piece->GetGameObject().SetActive(true);
  activeWingPieces.emplace_back(piece);
  const float size = std::abs(scale);
  // Only x keeps the sign: -1.5 becomes (-1.5, 1.5, 1.5), which mirrors the left piece without
  // turning it upside down.
  AnimateScale(piece, {scale, size, size}, delay, settings.wingSpawnDuration, settings.wingSpawnEase, false);
}

void FeverWingsController::OnFeverModeFinished() {
  const std::size_t n = activeWingPieces.size();
  for (std::size_t i = 0; i < n; ++i) {
    WingPiece* piece = activeWingPieces[settings.wingDespawnAnimInToOut ? i : n - 1 - i].Get();
    if (piece == nullptr) continue;
    // i / 2 gives both pieces of a pair the same delay. With six pieces shrinking from the outside
    // in, indices 5 and 4 wait 0, 3 and 2 wait 0.1, and 1 and 0 wait 0.2. Pieces stay in the
    // active list until their tween completes.
    const float delay = settings.wingDespawnDelayBtwPieces * static_cast<float>(i / 2);
    AnimateScale(piece, glm::vec3(0.0f), delay, settings.wingDespawnDuration, settings.wingDespawnEase, true);
  }
}

void FeverWingsController::AnimateScale(WingPiece* piece, const glm::vec3& target, float delay, float duration,
                                        const engine::Curve& ease, bool returnWhenDone) {
  TimerUtility* timers = TimerUtility::Instance();
  if (timers == nullptr) return;
  // Both the controller and the piece may be gone when the timer or tween ends, so the callbacks
  // hold neither strongly.
  std::weak_ptr<FeverWingsController*> owner = self;
  engine::Ref<WingPiece> ref(piece);
  const std::string id = timers->RegisterTimer(
      delay, CountdownScope::Game, [owner, ref, target, duration, ease, returnWhenDone](const std::string& firedId) {
        const auto alive = owner.lock();
        WingPiece* p = ref.Get();
        if (!alive || p == nullptr) return;
        FeverWingsController& wings = **alive;
        auto& ids = wings.wingAnimDelayTimerIds;
        const auto it = std::find(ids.begin(), ids.end(), firedId);
        if (it == ids.end()) return;  // cancelled: the zone, the teardown or the clean-up
        // Removed once fired, so the list holds only timers still waiting.
        ids.erase(it);
        RiderServices::Haptic(engine::HapticKind::ImpactMedium);
        engine::Tween tween = engine::TransformTweens::ScaleTo(p->GetTransform(), target, duration).SetEase(ease);
        // Only shrinking pieces go back to the pool; grown ones stay active.
        if (returnWhenDone) {
          tween.OnComplete([owner, ref] {
            const auto still = owner.lock();
            if (still && ref.Get() != nullptr) (*still)->OnWingShrunk(ref.Get());
          });
        }
      });
  wingAnimDelayTimerIds.push_back(id);
}

void FeverWingsController::OnWingShrunk(WingPiece* piece) {
  const auto it = std::find_if(activeWingPieces.begin(), activeWingPieces.end(),
                               [piece](const engine::Ref<WingPiece>& p) { return p.Get() == piece; });
  // The piece was already returned another way; pooling it again would let two wing slots share
  // it.
  if (it == activeWingPieces.end()) return;
  activeWingPieces.erase(it);
  ReturnWingPieceToPool(piece);
  if (wingRoot != nullptr && wingRootObject.Get() != nullptr) wingRoot->SetLocalRotation(glm::quat(1, 0, 0, 0));
  // The first piece to finish shrinking already levels the wings and stops their turning, while
  // the others go on shrinking.
  wingRotationEnabled = false;
}

void FeverWingsController::OnPlayerUsedLevelEndMultiplier() {
  // A growth timer left running could scale a piece that is back in the pool.
  ClearAnimTimers();
  ReturnAllActivePieces();
}

void FeverWingsController::PrepareForLevelDestruction() {
  ReturnAllActivePieces();
  ClearAnimTimers();
  // Levels the root and stops turning, so the next level does not begin with the last flight's
  // angle.
  if (wingRoot != nullptr && wingRootObject.Get() != nullptr) wingRoot->SetLocalRotation(glm::quat(1, 0, 0, 0));
  wingRotationEnabled = false;
}

void FeverWingsController::Update(const glm::vec3& playerVelocity, float /*deltaTime*/) {
  if (!wingRotationEnabled || wingRoot == nullptr || wingRootObject.Get() == nullptr) return;
  // Compares squared length, so speeds below about 0.00001 keep the last rotation.
  if (glm::dot(playerVelocity, playerVelocity) < 1e-10f) return;  // no direction to turn to
  wingRoot->SetLocalRotation(engine::LookRotation(playerVelocity, glm::vec3(0, 1, 0)));
}

void FeverWingsController::OnStorePanelStateUpdated(bool hasOpened) {
  isStoreActive = hasOpened;
  if (hasOpened) return;
  // Rebuild first, then colour: kept materials put on the old pieces would be lost when those are
  // destroyed.
  const bool replaced = RefreshWingPool();
  if (replaced && !cachedWingMaterialArray.WingMaterials().empty()) ApplyWingMaterials(cachedWingMaterialArray);
  cachedWingMaterialArray = {};
}

void FeverWingsController::OnWingMaterialsUpdateRequested(const Data::WingMaterialArray& materials) {
  if (isStoreActive) {
    // A later request while the store is open replaces the earlier one.
    cachedWingMaterialArray = materials;
    return;
  }
  ApplyWingMaterials(materials);
}

void FeverWingsController::ApplyWingMaterials(const Data::WingMaterialArray& materials) {
  const auto shared = SharedMaterials(materials);
  if (shared.empty()) return;
  // Pooled pieces are changed as well, so those placed at the next fever already wear the
  // materials.
  for (const auto& piece : wingPiecePool)
    if (WingPiece* p = piece.Get()) p->ChangeMaterials(shared);
  for (const auto& piece : activeWingPieces)
    if (WingPiece* p = piece.Get()) p->ChangeMaterials(shared);
}

}  // namespace vantry::Game::Gameplay::Player
