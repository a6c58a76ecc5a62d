// The store screen's texts; an id it does not know is returned unchanged.
#pragma once
#include "store/Interfaces/IStoreLocalizationProvider.h"

namespace vantry::Game::Gameplay::Systems {

class StoreLocalizationImpl : public Commons::Store::Interfaces::IStoreLocalizationProvider {
 public:
  std::string GetTranslationText(const std::string& id) override;
};

}  // namespace vantry::Game::Gameplay::Systems
