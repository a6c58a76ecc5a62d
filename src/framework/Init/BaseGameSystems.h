// The framework's part of the system registry: the level cycle and the coin bank, held in static
// properties for the life of the process.
#pragma once
#include <memory>

#include "framework/Init/SystemParameterMap.h"
#include "framework/Init/SystemSlot.h"
#include "framework/Levels/LevelSystem.h"
#include "framework/Shop/CurrencySystem.h"

namespace vantry::Commons::Init {

class BaseGameSystems {
 public:
  virtual ~BaseGameSystems() = default;

  static inline SystemSlot<Levels::LevelSystem> LevelSystem;
  static inline SystemSlot<Shop::CurrencySystem> CurrencySystem;

  // LevelSystem from id 10000, then CurrencySystem from 10001 (so they are the first handlers of
  // the level events they hear).
  virtual void Initialize(const SystemParameterMap& map);

 protected:
  static void ResetBaseForTests();
};

}  // namespace vantry::Commons::Init
