/*
 * Puts the podium into the scene and drives its controller from the store's events. Create checks
 * the type of the settings; Initialize instantiates the template, subscribes and resets the class
 * and product state. After that, opening or closing the store switches the camera, a class change
 * turns the podium, and an equipped product is kept in skins and passed on if its class is shown.
 * The handlers test their references to the podium and its controller before use.
 */
#include "store/Podium/PodiumDisplaySystem.h"

#include <stdexcept>

#include "engine/assets/SceneFile.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/render/scene/CameraComponent.h"
#include "framework/Init/GameSystems.h"
#include "framework/Levels/LevelEvents.h"
#include "gameplay/Systems/InGameEntitiesSystem.h"
#include "store/StoreSystem.h"

namespace vantry::Game::Gameplay::Systems::PodiumSystem {

ENGINE_REGISTER_TYPE(PodiumDisplaySettingsHolder, "vantry.Game.Gameplay.Systems.PodiumSystem.PodiumDisplaySettingsHolder");

using ProjectInitializer::Init::GameSystems;

std::unique_ptr<PodiumDisplaySystem> PodiumDisplaySystem::Create(Commons::Data::ISystemParameters* holder) {
  auto* typed = dynamic_cast<PodiumDisplaySettingsHolder*>(holder);
  // dynamic_cast gives null both for a null holder and for one of another type; the message tells
  // the two apart.
  if (typed == nullptr) {
    throw std::invalid_argument(holder == nullptr ? "PodiumDisplaySystem: no settings (id 2003)"
                                                  : "PodiumDisplaySystem: the settings (id 2003) are not a PodiumDisplaySettingsHolder");
  }
  // The constructor takes the settings by value, so the system keeps its own copy and does not
  // depend on the holder afterwards.
  return std::make_unique<PodiumDisplaySystem>(typed->GetSettings());
}

PodiumDisplaySystem::PodiumDisplaySystem(PodiumDisplaySettingsHolder::Settings podiumSettings)
    : settings(std::move(podiumSettings)) {}

PodiumDisplaySystem::~PodiumDisplaySystem() { Unsubscribe(); }

void PodiumDisplaySystem::Unsubscribe() {
  if (store == nullptr) return;
  store->OnStoreStatusUpdated.Unsubscribe<&PodiumDisplaySystem::OnStoreStatusUpdated>(this);
  store->OnUpdateProductClass.Unsubscribe<&PodiumDisplaySystem::OnUpdateProductClass>(this);
  store->OnProductEquiped.Unsubscribe<&PodiumDisplaySystem::OnProductEquiped>(this);
  Commons::Levels::LevelEvents::OnLevelCreated.Unsubscribe<&PodiumDisplaySystem::OnLevelCreated>(this);
  store = nullptr;
}

void PodiumDisplaySystem::Initialize(Commons::Store::StoreSystem* storeSystem) {
  engine::GameObject* podium = engine::InstantiateTemplate(settings.podiumTemplate, nullptr);
  PodiumController* podiumController = podium != nullptr ? podium->GetComponent<PodiumController>() : nullptr;
  // Checked before the references and subscriptions are touched, so a bad template leaves the
  // earlier ones as they were.
  if (podiumController == nullptr) {
    throw std::logic_error("PodiumDisplaySystem: the podium template '" + settings.podiumTemplate +
                           "' has no PodiumController on its root");
  }
  root.Reset(podium);
  controller.Reset(podiumController);
  engine::SceneManager::MoveToScene(*podium, "Main");
  // glm's quaternion constructor takes w first, so this is the identity: no rotation.
  podium->GetTransform().SetPositionAndRotation(settings.creationPosition, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));

  // Has to come before store is replaced, because it detaches from the store still held. A second
  // Initialize with the same store then does not handle its events twice.
  Unsubscribe();
  store = storeSystem;
  if (store != nullptr) {
    store->OnStoreStatusUpdated.Subscribe<&PodiumDisplaySystem::OnStoreStatusUpdated>(this);
    store->OnUpdateProductClass.Subscribe<&PodiumDisplaySystem::OnUpdateProductClass>(this);
    store->OnProductEquiped.Subscribe<&PodiumDisplaySystem::OnProductEquiped>(this);
  }
  Commons::Levels::LevelEvents::OnLevelCreated.Subscribe<&PodiumDisplaySystem::OnLevelCreated>(this);

  podiumController->Initialize(engine::CameraComponent::Main());
  currentClass = 0;
  // One empty slot per class, so a product can be stored by its class number; a negative count
  // gives no slots.
  skins.assign(static_cast<size_t>(std::max(settings.mainClassCount, 0)), std::nullopt);
}

void PodiumDisplaySystem::OnStoreStatusUpdated(bool isOpen) {
  CameraController* cameras = GameSystems::InGameEntitiesSystem ? GameSystems::InGameEntitiesSystem->GetCameraController() : nullptr;
  if (cameras == nullptr) return;
  // Closing needs no podium, so it is handled before the podium is looked up and works even if
  // that is gone.
  if (!isOpen) {
    cameras->SetToCamera(nullptr, nullptr);
    return;
  }
  PodiumController* podium = controller.Get();
  engine::GameObject* podiumRoot = root.Get();
  if (podium == nullptr || podiumRoot == nullptr) return;
  cameras->SetToCamera(podium->Camera(), &podiumRoot->GetTransform(), settings.lightDirectionEulers);
}

void PodiumDisplaySystem::OnUpdateProductClass(std::optional<int> productClass) {
  // Rotate would start the turn again for the class already shown, so a repeat stops here.
  if (!productClass || productClass == currentClass) return;
  if (PodiumController* podium = controller.Get()) podium->Rotate(productClass);
  currentClass = productClass;
}

void PodiumDisplaySystem::OnProductEquiped(std::string name) {
  if (store == nullptr) return;
  const Commons::Store::Data::ProductData* product = nullptr;
  try {
    product = &store->GetProductData(name);
  } catch (const std::exception& error) {
    engine::Log::Warning("[PodiumDisplaySystem] equipped product " + name + " is not in the catalogue: " + error.what());
    return;
  }
  const int cls = product->ProductClass();
  if (cls < 0 || cls >= static_cast<int>(skins.size())) return;
  // Kept even when its class is not shown: with class 0 on view, equipping a class 1 product fills
  // slot 1, and the controller receives it with the next equip in the shown class.
  skins[static_cast<size_t>(cls)] = *product;
  if (cls != currentClass) return;
  PodiumController* podium = controller.Get();
  if (podium == nullptr) return;
  podium->UpdateActiveProducts(skins);
  // The skin-change animation is triggered for class 0; other classes just get the new colours.
  if (cls == 0) podium->SetPlayerDisplaySkinChanged();
}

}  // namespace vantry::Game::Gameplay::Systems::PodiumSystem
