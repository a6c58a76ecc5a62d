// Product classes and subclasses of the store and the skins.
#pragma once
#include <cstdint>

namespace vantry::ProjectInitializer::Data {

class SkinClasses {
 public:
  static constexpr int32_t PLAYER_SKIN_CLASS = 0;
  static constexpr int32_t STICK_SKIN_CLASS = 1;
  static constexpr int32_t PLAYER_SKIN_BASIC_SUBCLASS = 0;
  static constexpr int32_t PLAYER_SKIN_LEGENDARY_SUBCLASS = 1;
  static constexpr int32_t STICK_SKIN_BASIC_SUBCLASS = 0;
  static constexpr int32_t STICK_SKIN_LEGENDARY_SUBCLASS = 1;
};

}  // namespace vantry::ProjectInitializer::Data
