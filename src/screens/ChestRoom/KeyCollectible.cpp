/*
 * A key in the level that can be picked up once by the rider. OnStart removes it when the keys
 * manager grants no key for this level; otherwise a trigger contact leads to Collect, which plays
 * the effects, reports the key to the manager and shrinks the model.
 */
#include "screens/ChestRoom/KeyCollectible.h"

#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "framework/Gameplay/Fx/FxSystem.h"
#include "framework/Gameplay/Fx/SelectiveHapticTrigger.h"
#include "framework/Init/GameSystems.h"
#include "framework/Levels/LevelSystem.h"
#include "gameplay/Collectibles/RiderContact.h"
#include "screens/ChestRoom/ChestRoomKeysManager.h"

ENGINE_REGISTER_COMPONENT(vantry::Game::Gameplay::KeyCollectible, "vantry.Game.Gameplay.KeyCollectible");

namespace vantry::Game::Gameplay {

namespace {

using OmbrelPackages::Tech::ChestRoom::ChestRoomKeysManager;
using ProjectInitializer::Init::GameSystems;

// Falls back to level 0 when there is no level system.
int LevelIndex() { return GameSystems::LevelSystem ? GameSystems::LevelSystem->LevelIndex() : 0; }

}  // namespace

void KeyCollectible::OnStart() {
  ChestRoomKeysManager* manager = ChestRoomKeysManager::Instance();
  if (manager == nullptr || !manager->ShouldSpawnKey(LevelIndex())) {
    GetGameObject().SetActive(false);
    return;
  }
  CacheTransform();
}

void KeyCollectible::OnTriggerEnter(engine::Collider& other) {
  // Colliders that do not belong to a rider leave the key in place.
  if (RiderOf(other) == nullptr) return;
  Collect();
}

void KeyCollectible::Collect() {
  if (collected) return;
  // Set before anything else, so further contacts, such as another collider of the same rider,
  // cannot count the key twice.
  collected = true;
  SelectiveHapticTrigger::Instance().Trigger(HapticKind::ImpactMedium);
  if (GameSystems::FxSystem) GameSystems::FxSystem->Invoke(Fx::FxEventTypes::Collect_ChestRoomKey);
  if (engine::ParticleSystemComponent* glow = glowVfx.Get()) glow->Stop(engine::ParticleStop::StopEmittingAndClear);
  if (engine::GameObject* vfx = collectVfx.Get()) vfx->SetActive(true);
  if (engine::Collider* trigger = triggerCollider.Get()) trigger->SetEnabled(false);
  // The manager stores this level index, after which ShouldSpawnKey refuses a key here on a
  // replay.
  if (ChestRoomKeysManager* manager = ChestRoomKeysManager::Instance()) manager->ComputeKeyCollected(LevelIndex());
  if (engine::AnimatorComponent* machine = animator.Get()) machine->SetTrigger(COLLECT_TRIGGER);
  if (engine::GameObject* mesh = model.Get()) {
    engine::Transform& xform = mesh->GetTransform();
    // Only the model shrinks, over 0.25 s; the key's own object stays active so the collect effect
    // can play. The link ties the tween to the model, whose transform the lambdas hold by
    // reference.
    shrink = engine::Tweens::To<glm::vec3>([&xform] { return xform.LocalScale(); },
                                           [&xform](const glm::vec3& v) { xform.SetLocalScale(v); }, glm::vec3(0.0f), 0.25f)
                 .SetTarget(&xform)
                 .SetLink([h = engine::Ref<engine::GameObject>(mesh)] { return h.Get() != nullptr; });
  }
}

void KeyCollectible::OnDisabled() {
  // Switched off so that it does not show again if the object is re-enabled; the collected flag is
  // kept.
  if (engine::GameObject* vfx = collectVfx.Get()) vfx->SetActive(false);
}

}  // namespace vantry::Game::Gameplay
