/*
 * Creates the level system and then the currency system from the settings map into static slots,
 * which outlive the registry object until the test reset empties them.
 */
#include "framework/Init/BaseGameSystems.h"

#include "framework/Init/CommonSystemArgs.h"

namespace vantry::Commons::Init {

void BaseGameSystems::Initialize(const SystemParameterMap& map) {
  LevelSystem = Levels::LevelSystem::Create(map[CommonSystemArgs::LevelSystemParameters]);
  CurrencySystem = Shop::CurrencySystem::Create(map[CommonSystemArgs::CurrencySystemParameters]);
}

void BaseGameSystems::ResetBaseForTests() {
  LevelSystem.reset();
  CurrencySystem.reset();
}

}  // namespace vantry::Commons::Init
