/*
 * Creates and holds the single rider and carries it through a level. Current() resolves the stored
 * template name, falls back to the default, and initialises a newly made rider before returning
 * it. Initialize caches the object and transform that the two prepare methods use, so it must come
 * before them. CompleteLevel and FailLevel clear active and raise a static event, so a subscriber
 * needs no pointer to the rider.
 */
#include "framework/Player/PlayerEntity.h"

#include "engine/assets/Assets.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Log.h"
#include "framework/Data/CommonData.h"
#include "framework/Data/Persistence.h"

// The plain entity is a rider of its own: it ends a level only when told (the framework's tests
// and benchmarks use it); the game's template carries PlayerCharacter.
ENGINE_REGISTER_COMPONENT(vantry::Commons::Player::PlayerEntity, "vantry.Commons.Player.PlayerEntity");

namespace vantry::Commons::Player {

namespace {

// Only a plain name of a packaged template: no folders, nothing outside assets/templates/.
bool IsPackagedTemplate(const std::string& name) {
  if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos) return false;
  try {
    return engine::Assets::Exists("templates/" + name + ".json");
  } catch (const engine::LoadError&) {
    // A lookup that fails counts as no such template, which sends Current() to the default.
    return false;
  }
}

}  // namespace

IPlayerEntity* PlayerEntity::Instantiate(const std::string& templateName) {
  engine::GameObject* root = engine::InstantiateTemplate(templateName);
  auto* entity = root != nullptr ? root->GetComponent<PlayerEntity>() : nullptr;
  if (entity == nullptr) {
    // An instance without the component is removed at once, or it would remain after the nullptr
    // return.
    if (root != nullptr) engine::DestroyImmediate(root);
    return nullptr;
  }
  return entity;
}

IPlayerEntity* PlayerEntity::Current() {
  if (engine::Component* kept = player.Get()) return dynamic_cast<IPlayerEntity*>(kept);
  auto& store = Data::Persistence::Instance();
  const std::string stored = store.GetData<std::string>(Data::CommonData::Player, DefaultResourceName);
  IPlayerEntity* entity = nullptr;
  if (IsPackagedTemplate(stored)) {
    try {
      entity = Instantiate(stored);
    } catch (const engine::LoadError& e) {
      engine::Log::Warning(std::string("[PlayerEntity] ") + e.what());
    }
  }
  // When the default name itself failed, this block is skipped and the call below tries it again,
  // now outside the try, so its LoadError reaches the caller.
  if (entity == nullptr && stored != DefaultResourceName) {
    engine::Log::Warning("[PlayerEntity] rider template '" + stored + "' is not a packaged template with a player entity; using '" +
                         DefaultResourceName + "'");
    store.SetData<std::string>(Data::CommonData::Player, DefaultResourceName);
  }
  if (entity == nullptr) entity = Instantiate(DefaultResourceName);
  if (entity == nullptr) {
    throw engine::LoadError(std::string("[PlayerEntity] template '") + DefaultResourceName + "' has no player entity");
  }
  // Set before Initialize, so that a Current() call made during it finds this rider and does not
  // make a second one.
  player.Reset(dynamic_cast<engine::Component*>(entity));
  entity->Initialize();
  return entity;
}

void PlayerEntity::Initialize() {
  go = &GetGameObject();
  myTransform = &GetTransform();
}

void PlayerEntity::PrepareForLevel(const glm::vec3& startingPosition, const glm::quat& startingRotation,
                                   const std::string& levelSceneName) {
  // A scene name that is not found only skips the move; the rider is still activated and placed.
  if (engine::Scene* scene = engine::SceneManager::Find(levelSceneName)) engine::SceneManager::MoveToScene(*go, *scene);
  go->SetActive(true);
  myTransform->SetPosition(startingPosition);
  myTransform->SetRotation(startingRotation);
}

void PlayerEntity::StartLevel() { active = true; }

void PlayerEntity::PrepareForLevelDestruction() {
  go->SetActive(false);
  if (engine::Scene* main = engine::SceneManager::Find(MainSceneName)) engine::SceneManager::MoveToScene(*go, *main);
}

void PlayerEntity::CompleteLevel() {
  Deactivate();
  OnPlayerCompletedLevel.Raise();
}

void PlayerEntity::FailLevel() {
  Deactivate();
  OnPlayerFailedLevel.Raise();
}

void PlayerEntity::Deactivate() { active = false; }

void PlayerEntity::PrepareForEntityDestruction() {
  // Another entity's teardown leaves the current rider in place.
  if (player.Get() == this) player.Reset();
}

void PlayerEntity::Destroy() {
  PrepareForEntityDestruction();
  // go is null until Initialize has run, so an uninitialised entity falls back to its own object.
  engine::Destroy(go != nullptr ? go : &GetGameObject());
}

void PlayerEntity::ResetForTests() {
  player.Reset();
  OnPlayerCompletedLevel.Clear();
  OnPlayerFailedLevel.Clear();
}

}  // namespace vantry::Commons::Player
