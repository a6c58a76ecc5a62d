// The kind of a zone of the level-end road: decides its look and its celebration.
#pragma once
#include <cstdint>
#include <span>

#include "engine/reflect/FieldCodecs.h"

namespace vantry::Game::Gameplay {

enum class MultiplierZoneType : std::int32_t { Normal = 0, HighMultiplier = 1, LowMultiplier = 2, Chest = 3 };

inline std::span<const engine::EnumName<MultiplierZoneType>> EnumNames(MultiplierZoneType) {
  static const engine::EnumName<MultiplierZoneType> names[] = {
      {MultiplierZoneType::Normal, "Normal"},
      {MultiplierZoneType::HighMultiplier, "HighMultiplier"},
      {MultiplierZoneType::LowMultiplier, "LowMultiplier"},
      {MultiplierZoneType::Chest, "Chest"}};
  return names;
}

}  // namespace vantry::Game::Gameplay
