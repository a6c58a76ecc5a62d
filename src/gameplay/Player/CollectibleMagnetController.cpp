/*
 * Runs the magnet's time, takes pickups near the visual and moves them to it. EnableMagnet, called
 * directly or through the activation event, starts it; Update then counts down, scans and pulls in
 * that order, and DisableMagnet ends it. Taken pickups wait in collectiblesToBeCollected until
 * they arrive, their component goes, a level is prepared or the magnet ends. Initialize has to
 * come first, since it sets the visual, the scan buffer, the layer mask and the subscription.
 */
#include "gameplay/Player/CollectibleMagnetController.h"

#include <algorithm>
#include <cstdio>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "framework/Gameplay/GameplayEvents/GameplayEvents.h"
#include "framework/UI/UIEvents/UIEvents.h"
#include "gameplay/Collectibles/IMagnetisableCollectible.h"
#include "gameplay/Player/CollectibleMagnet.h"
#include "gameplay/Player/RiderServices.h"
#include "gameplay/Utility/LayerMaskUtility.h"

namespace vantry::Game::Gameplay::Player {

using Game::UI::UIEvents;

namespace {

std::uint32_t MagnetisableMask() {
  using Utility::LayerMaskUtility;
  if (LayerMaskUtility::IsInitialized()) return LayerMaskUtility::GetLayerMask({LayerMaskUtility::MagnetisableCollectibleLayerName});
  const int layer = engine::Layers::NameToLayer(LayerMaskUtility::MagnetisableCollectibleLayerName);
  // An unknown layer gives a mask with no bits, as a shift by a negative number is undefined.
  // Layer 9 would give 512.
  return layer >= 0 ? 1u << layer : 0u;
}

void TraceMagnet(const std::string& text) {
  if (engine::Trace::Enabled()) engine::Trace::Line("magnet", text);
}

}  // namespace

// The event was given this object's address, so it must be unsubscribed before the object goes.
CollectibleMagnetController::~CollectibleMagnetController() { CleanUp(); }

void CollectibleMagnetController::Initialize(const Settings& magnetSettings, CollectibleMagnet* visual) {
  settings = magnetSettings;
  magnet.Reset(visual);
  // A negative count becomes 0; the buffer is then empty and TryScanForCollectibles does nothing.
  const auto count = static_cast<std::size_t>(std::max(0, settings.maxCollectibleScanCount));
  overlapSphereHits.assign(count, nullptr);
  collectiblesToBeCollected.clear();
  collectiblesToBeCollected.reserve(count * 4);
  collectibleRemovalIndices.clear();
  collectibleRemovalIndices.reserve(count * 4);
  magnetisableCollectibleLM = MagnetisableMask();
  // The flag keeps a second Initialize from subscribing twice.
  if (!subscribed) GameplayEvents::OnMagnetActivationRequested.Subscribe<&CollectibleMagnetController::OnMagnetActivationRequested>(this);
  subscribed = true;
}

void CollectibleMagnetController::CleanUp() {
  if (!subscribed) return;
  subscribed = false;
  GameplayEvents::OnMagnetActivationRequested.Unsubscribe<&CollectibleMagnetController::OnMagnetActivationRequested>(this);
}

// The remaining time and the pause flag are kept, so a running magnet carries over into the next
// level. It is shown without its spawn animation.
void CollectibleMagnetController::PrepareForLevel() {
  collectiblesToBeCollected.clear();
  collectibleRemovalIndices.clear();
  if (isMagnetActive) ToggleMagnetVisuals(true, false);
}

void CollectibleMagnetController::Update(float deltaTime) {
  if (!isMagnetActive || isTimerPaused) return;
  // When the time has just run out, DisableMagnet has emptied the list, and a scan now would take
  // pickups for a magnet that has ended.
  if (!TickTimer(deltaTime)) return;
  const float now = static_cast<float>(engine::Time::TimeSinceStart());
  // Scanning before pulling lets a pickup start to move in the frame it is taken.
  TryScanForCollectibles(now);
  HandleCollectibleMagnetising(now);
}

bool CollectibleMagnetController::TickTimer(float deltaTime) {
  remainingMagnetDuration -= deltaTime;
  if (remainingMagnetDuration <= 0.0f) {
    DisableMagnet();
    return false;
  }
  UIEvents::TriggerMagnetTimerUpdated(remainingMagnetDuration);
  return true;
}

void CollectibleMagnetController::TryScanForCollectibles(float now) {
  const CollectibleMagnet* visual = magnet.Get();
  if (visual == nullptr || overlapSphereHits.empty() || now - lastScanTime < settings.delayBtwScans) return;
  lastScanTime = now;
  const int found = engine::Physics::OverlapSphere(visual->Position(), settings.magnetRadius, overlapSphereHits,
                                                   magnetisableCollectibleLM, true);
  for (int i = 0; i < found; ++i) {
    engine::Collider* hit = overlapSphereHits[static_cast<std::size_t>(i)];
    if (hit == nullptr) continue;
    engine::GameObject& object = hit->GetGameObject();
    auto* collectible = object.GetComponent<IMagnetisableCollectible>();
    if (collectible == nullptr) continue;
    // The interface pointer alone cannot tell whether the pickup still lives, so a Ref to its
    // component is stored beside it. If the cast gives null, the next pull drops the entry.
    auto* owner = dynamic_cast<engine::Component*>(collectible);
    collectible->OnCollectiblePickedUpByMagnet();
    collectiblesToBeCollected.push_back({engine::Ref<engine::Component>(owner), collectible});
    if (engine::Trace::Enabled()) TraceMagnet("pull " + object.Name());
  }
}

void CollectibleMagnetController::HandleCollectibleMagnetising(float now) {
  const CollectibleMagnet* visual = magnet.Get();
  if (visual == nullptr) return;
  const glm::vec3 target = visual->Position();
  collectibleRemovalIndices.clear();
  for (std::size_t i = 0; i < collectiblesToBeCollected.size(); ++i) {
    Pulled& pulled = collectiblesToBeCollected[i];
    // The owner is tested before the raw collectible pointer is used, because that pointer may
    // dangle once the component is gone.
    engine::Transform* transform = pulled.owner.Get() != nullptr ? pulled.collectible->Transform() : nullptr;
    if (transform == nullptr) {  // the pickup went with its level
      collectibleRemovalIndices.push_back(static_cast<int>(i));
      continue;
    }
    const float t = (now - pulled.collectible->MagnetPickUpTime()) / settings.collectibleTravelTime;
    glm::vec3 p = target;
    bool arrived = t >= 1.0f;
    if (!arrived) {
      const glm::vec3 current = transform->Position();
      // Moves from the current position, not from where the pull began, so the pickup follows a
      // moving magnet and speeds up. From 4 units away, t = 0.1 leaves 3.6 and a next frame at t =
      // 0.2 leaves 2.88.
      p = current + std::clamp(t, 0.0f, 1.0f) * (target - current);
      const glm::vec3 left = target - p;
      // Compares squared lengths to spare a root; 0.2 means about 0.45 units.
      arrived = glm::dot(left, left) < ArrivalDistanceSquared;
    }
    if (arrived) {
      pulled.collectible->OnCollectibleReachedMagnet();
      collectibleRemovalIndices.push_back(static_cast<int>(i));
      p = target;
    }
    transform->SetPosition(p);
  }
  // The indices rise, so erasing from the back keeps the earlier ones valid. With 1 and 4, erasing
  // 1 first would move the old 4 to 3.
  for (auto it = collectibleRemovalIndices.rbegin(); it != collectibleRemovalIndices.rend(); ++it)
    collectiblesToBeCollected.erase(collectiblesToBeCollected.begin() + *it);
}

void CollectibleMagnetController::EnableMagnet(float duration, bool pauseMagnetImmediately, bool isSpawning) {
  // Adds to what is left: 3 s remaining and a grant of 10 s make 13 s.
  remainingMagnetDuration += duration;
  isMagnetActive = true;
  if (engine::Trace::Enabled()) {
    char text[64];
    std::snprintf(text, sizeof text, "start for %.2f s (%.2f s left)", duration, remainingMagnetDuration);
    TraceMagnet(text);
  }
  ToggleMagnetVisuals(true, isSpawning);
  UIEvents::TriggerMagnetActiveStateChanged(true);
  UIEvents::TriggerMagnetTimerUpdated(remainingMagnetDuration);
  // False does not resume anything: a timer that was already paused stays paused.
  if (pauseMagnetImmediately) {
    isTimerPaused = true;
    UIEvents::TriggerMagnetPauseStateChanged(true);
  }
}

void CollectibleMagnetController::ToggleTimerPauseState(bool isPaused) {
  // Stored even without an active magnet, so one granted later starts out paused.
  isTimerPaused = isPaused;
  if (isMagnetActive) UIEvents::TriggerMagnetPauseStateChanged(isPaused);
}

void CollectibleMagnetController::ToggleMagnetVisuals(bool isVisible, bool isSpawning) {
  if (CollectibleMagnet* visual = magnet.Get()) visual->ToggleMagnetVisuals(isVisible, isSpawning);
}

void CollectibleMagnetController::DisableMagnet() {
  // Unlike PrepareForLevel, this tells each living pickup that its pull has stopped.
  for (const Pulled& pulled : collectiblesToBeCollected)
    if (pulled.owner.Get() != nullptr) pulled.collectible->OnCollectibleNoLongerPulledByMagnet();
  collectiblesToBeCollected.clear();
  collectibleRemovalIndices.clear();
  // Back to 0 so that the next magnet need not wait out the delay since this one's last scan.
  lastScanTime = 0;
  remainingMagnetDuration = 0.0f;
  isMagnetActive = false;
  ToggleMagnetVisuals(false, false);
  // Raised after the state is cleared, so a listener that starts a new magnet here does not have
  // it wiped.
  UIEvents::TriggerMagnetActiveStateChanged(false);
  TraceMagnet("end");
}

void CollectibleMagnetController::OnMagnetActivationRequested(int duration, bool pauseMagnetImmediately) {
  // Requests through the event count as spawning, so a hidden magnet appears with its animation
  // and effect.
  EnableMagnet(static_cast<float>(duration), pauseMagnetImmediately, true);
}

}  // namespace vantry::Game::Gameplay::Player
