// The store's podium (registry id 2003, GameSystems::PodiumDisplaySystem): creates the podium in
// "Main" once it has loaded, hands it the camera and the light while the store is open, turns it
// to the class the store shows and keeps the equipped product of each class for its colours.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/Data/ISystemParameters.h"
#include "store/Podium/PodiumController.h"
#include "store/Podium/PodiumDisplaySettingsHolder.h"

namespace vantry::Commons::Store {
class StoreSystem;
}

namespace vantry::Game::Gameplay::Systems::PodiumSystem {

class PodiumDisplaySystem {
 public:
  // Throws std::invalid_argument when the parameters are not a PodiumDisplaySettingsHolder.
  static std::unique_ptr<PodiumDisplaySystem> Create(Commons::Data::ISystemParameters* holder);
  explicit PodiumDisplaySystem(PodiumDisplaySettingsHolder::Settings settings);
  ~PodiumDisplaySystem();

  // "Main" loaded, after the skin-store adapter (the store is initialised): instantiates the
  // podium and follows the store. Throws std::logic_error for a template without a
  // PodiumController on its root.
  void Initialize(Commons::Store::StoreSystem* store);

  void OnStoreStatusUpdated(bool isOpen);
  void OnUpdateProductClass(std::optional<int> productClass);
  void OnProductEquiped(std::string name);
  void OnLevelCreated(int /*index*/) {}
  void RefreshColorData() {}

  PodiumController* Controller() const { return controller.Get(); }
  engine::GameObject* Root() const { return root.Get(); }
  std::optional<int> CurrentClass() const { return currentClass; }
  const PodiumController::Products& Skins() const { return skins; }

 private:
  void Unsubscribe();

  PodiumDisplaySettingsHolder::Settings settings;
  engine::Ref<engine::GameObject> root;
  engine::Ref<PodiumController> controller;
  std::optional<int> currentClass = 0;
  PodiumController::Products skins;
  Commons::Store::StoreSystem* store = nullptr;
};

}  // namespace vantry::Game::Gameplay::Systems::PodiumSystem
