// What a daily login reward gives. Values read from content may fall outside the enum; the system
// treats those as giving nothing.
#pragma once
#include <span>

#include "engine/reflect/FieldCodecs.h"

namespace vantry::Game::Gameplay::Systems::DailyLoginReward {

enum class DailyLoginRewardType : int {
  None = 0,
  Currency = 1,
  Upgrade_StickLengthAndFinalBoost = 2,
  Upgrade_AllPowerUps = 3,
  Magnet = 4,
  LegendaryPlayerSkin = 5,
  LegendaryStickSkin = 6,
  LegendaryRandomSkin = 7,
};

inline std::span<const engine::EnumName<DailyLoginRewardType>> EnumNames(DailyLoginRewardType) {
  using T = DailyLoginRewardType;
  static const engine::EnumName<T> names[] = {
      {T::None, "None"},
      {T::Currency, "Currency"},
      {T::Upgrade_StickLengthAndFinalBoost, "Upgrade_StickLengthAndFinalBoost"},
      {T::Upgrade_AllPowerUps, "Upgrade_AllPowerUps"},
      {T::Magnet, "Magnet"},
      {T::LegendaryPlayerSkin, "LegendaryPlayerSkin"},
      {T::LegendaryStickSkin, "LegendaryStickSkin"},
      {T::LegendaryRandomSkin, "LegendaryRandomSkin"},
  };
  return names;
}

// "Currency" and so on; "Unknown" outside the enum.
inline const char* NameOf(DailyLoginRewardType type) {
  for (const auto& entry : EnumNames(type)) {
    if (entry.value == type) return entry.name;
  }
  return "Unknown";
}

}  // namespace vantry::Game::Gameplay::Systems::DailyLoginReward
