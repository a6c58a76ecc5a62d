/*
 * Owns two ready-made particle effects, one for collected coins and one for the level-end glow,
 * and reuses each instead of creating an object per play. Create checks both template names and
 * subscribes; the instances are built when the main scene has loaded, under a common root object.
 * Play requests before that find empty references and are dropped. Later ones go into the effect's
 * own queue, which ReusableParticleFx works off frame by frame.
 */
#include "gameplay/Systems/ReusableParticleSystem.h"

#include "engine/assets/Assets.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/Levels/LevelEvents.h"
#include "framework/Utility/FrameworkError.h"
#include "framework/Utility/Scenes.h"

namespace vantry::Game::Gameplay::Systems {

ENGINE_REGISTER_TYPE(ReusableParticleSystemSettings, "vantry.Game.Gameplay.Systems.ReusableParticleSystemSettings");

namespace {

using Commons::Utility::FrameworkError;

// The name is turned into a content path, so "Spark" is looked up as "templates/Spark.json". An
// empty name skips the lookup and fails like a missing file; field only serves to name the setting
// in the error.
void CheckTemplate(const std::string& name, const char* field) {
  bool exists = false;
  if (!name.empty()) {
    try {
      exists = engine::Assets::Exists("templates/" + name + ".json");
    } catch (const engine::LoadError&) {
      exists = false;  // a name that is no content path
    }
  }
  if (!exists) {
    throw FrameworkError(FrameworkError::Kind::Argument,
                         std::string("ReusableParticleSystemSettings: ") + field + " names no template: '" + name + "'",
                         field);
  }
}

}  // namespace

std::unique_ptr<ReusableParticleSystem> ReusableParticleSystem::Create(Commons::Data::ISystemParameters* parameters) {
  auto* typed = dynamic_cast<ReusableParticleSystemSettings*>(parameters);
  if (typed == nullptr) {
    throw FrameworkError(FrameworkError::Kind::InvalidCast,
                         parameters == nullptr
                             ? "ReusableParticleSystem: no settings (id 102)"
                             : "ReusableParticleSystem: the settings (id 102) are not ReusableParticleSystemSettings",
                         "parameters");
  }
  // Checked before anything is created or subscribed, so a wrong name stops start-up instead of
  // showing when the main scene loads.
  CheckTemplate(typed->coinCollectionVfxTemplate, "coinCollectionVfxTemplate");
  CheckTemplate(typed->levelEndZoneGlowVfxTemplate, "levelEndZoneGlowVfxTemplate");
  std::unique_ptr<ReusableParticleSystem> system(new ReusableParticleSystem());
  system->Initialize(*typed);
  return system;
}

ReusableParticleSystem::~ReusableParticleSystem() {
  if (!subscribed) return;
  Commons::Utility::Scenes::OnMainSceneLoaded.Unsubscribe<&ReusableParticleSystem::OnMainSceneLoaded>(this);
  Commons::Levels::LevelEvents::OnLevelDestroyed.Unsubscribe<&ReusableParticleSystem::OnLevelDestroyed>(this);
}

void ReusableParticleSystem::Initialize(ReusableParticleSystemSettings& systemSettings) {
  // Only the address is kept, and the template names are read from it at scene load, so the
  // settings must outlive this system.
  settings = &systemSettings;
  Commons::Utility::Scenes::OnMainSceneLoaded.Subscribe<&ReusableParticleSystem::OnMainSceneLoaded>(this);
  Commons::Levels::LevelEvents::OnLevelDestroyed.Subscribe<&ReusableParticleSystem::OnLevelDestroyed>(this);
  subscribed = true;
}

void ReusableParticleSystem::OnMainSceneLoaded() {
  engine::GameObject* root = engine::GameObject::Create(SystemRootName);
  engine::SceneManager::MoveToScene(*root, "Main");
  // Must be set before the Build calls, which attach their instances to it. The root was moved to
  // "Main" first, so both effects belong to that scene and not to a level's.
  systemRoot.Reset(root);
  coinCollectionVfx = Build(settings->coinCollectionVfxTemplate);
  levelEndZoneGlowVfx = Build(settings->levelEndZoneGlowVfxTemplate);
}

engine::Ref<ReusableParticleFx> ReusableParticleSystem::Build(const std::string& templateName) {
  engine::GameObject* instance = engine::InstantiateTemplate(templateName, systemRoot.Get());
  instance->GetTransform().SetLocalPosition(glm::vec3(0.0f));
  // Looks on the instance's root only; an effect component on a child object does not count and
  // leads to the error below.
  auto* fx = instance->GetComponent<ReusableParticleFx>();
  if (fx == nullptr) {
    throw FrameworkError(FrameworkError::Kind::Argument,
                         "ReusableParticleSystem: the template '" + templateName + "' has no ReusableParticleFx on its root",
                         templateName);
  }
  // Without this call the effect would have no particle system and would take positions from its
  // queue without showing anything.
  fx->Initialize();
  return fx;
}

void ReusableParticleSystem::PlayCoinCollectionFx(const glm::vec3& pos) {
  if (ReusableParticleFx* fx = coinCollectionVfx.Get()) fx->PlayAtPosition(pos);
}

void ReusableParticleSystem::PlayLevelEndZoneGlowVfx(const glm::vec3& pos, const glm::vec3& scale) {
  ReusableParticleFx* fx = levelEndZoneGlowVfx.Get();
  if (fx == nullptr) return;
  engine::Transform& t = fx->GetTransform();
  // The scale changes at once, whereas the position waits in the queue until the effect's frame
  // callback reaches it.
  t.SetLocalScale(t.Rotation() * scale);
  fx->PlayAtPosition(pos);
}

void ReusableParticleSystem::OnLevelDestroyed(int /*levelIndex*/) {
  // Only the glow is stopped here. Both effects also clear their live particles through their own
  // subscription to the same event.
  if (ReusableParticleFx* glow = levelEndZoneGlowVfx.Get()) glow->StopPlaying();
}

}  // namespace vantry::Game::Gameplay::Systems
