// Registry ids of the framework's settings objects.
#pragma once
#include <cstdint>

namespace vantry::Commons::Init {

class CommonSystemArgs {
 public:
  static constexpr int32_t LevelSystemParameters = 10000;
  static constexpr int32_t CurrencySystemParameters = 10001;
};

}  // namespace vantry::Commons::Init
