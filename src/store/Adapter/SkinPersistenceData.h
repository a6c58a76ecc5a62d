// The skin system's equipped skins kept in the store record (GameSystems::StoreSystem's); every
// write asks the store for a save.
#pragma once
#include "store/SkinSystem/Interfaces/ISkinPersistance.h"

namespace vantry::Game::Gameplay::Systems {

class SkinPersistenceData : public Commons::Skins::ISkinPersistance {
 public:
  void SetDefaultActiveProducts(std::vector<Commons::Data::Text> defaultProducts) override;
  void SetActiveProduct(const std::string& id, int productClass) override;
  std::vector<Commons::Data::Text> ActiveProducts() override;
};

}  // namespace vantry::Game::Gameplay::Systems
