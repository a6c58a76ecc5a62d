// Ids of the framework's values in the persistence store. Each value belongs to one owner, which
// reads it with a default and decides when to save.
#pragma once
#include <cstdint>

namespace vantry::Commons::Data {

class CommonData {
 public:
  static constexpr int32_t LevelIndex = 10000;    // int: 0-based index of the next level
  static constexpr int32_t SoftCurrency = 10001;  // int: coins in the bank
  static constexpr int32_t Player = 10002;        // text: resource path of the rider's template
};

}  // namespace vantry::Commons::Data
