/*
 * Passes the skin system's reads and writes of equipped skins straight to the store's record and
 * keeps no copy here, so both sides see the same state.
 */
#include "store/Adapter/SkinPersistenceData.h"

#include <stdexcept>

#include "framework/Init/GameSystems.h"

namespace vantry::Game::Gameplay::Systems {

namespace {
// Looks the record up on every call, so no stale pointer is held. It throws when there is no store
// or no loaded record, so the skin system may use this class only after the store has loaded.
Commons::Store::Data::StoreRecord& Record() {
  using ProjectInitializer::Init::GameSystems;
  Commons::Store::Data::StoreRecord* record = GameSystems::StoreSystem ? GameSystems::StoreSystem->StorePersistence() : nullptr;
  if (record == nullptr) throw std::logic_error("the store has not loaded its record; the skins have nowhere to go");
  return *record;
}
}  // namespace

void SkinPersistenceData::SetDefaultActiveProducts(std::vector<Commons::Data::Text> defaultProducts) {
  Record().SetDefaultActiveProducts(std::move(defaultProducts));
}

void SkinPersistenceData::SetActiveProduct(const std::string& id, int productClass) {
  Record().SetActiveProduct(id, productClass);
}

std::vector<Commons::Data::Text> SkinPersistenceData::ActiveProducts() { return Record().ActiveProducts(); }

}  // namespace vantry::Game::Gameplay::Systems
