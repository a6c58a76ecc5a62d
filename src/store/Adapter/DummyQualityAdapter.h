// The game's render quality for the skin changers: always 3 (four bones per vertex).
#pragma once
#include "store/SkinSystem/Interfaces/IQualityProvider.h"

namespace vantry::Game::Gameplay::Systems {

class DummyQualityAdapter : public Commons::Skins::IQualityProvider {
 public:
  unsigned int CurrentQualityLevel() override { return 3; }
};

}  // namespace vantry::Game::Gameplay::Systems
