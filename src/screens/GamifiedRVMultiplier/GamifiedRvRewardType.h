// What a cell of the level-end multiplier bar pays: a coin multiplier or a free skin.
#pragma once
#include <cstdint>
#include <span>

#include "engine/reflect/FieldCodecs.h"

namespace vantry::Game::UI {

enum class GamifiedRvRewardType : std::int32_t { Multiplier = 0, FreeSkin = 1 };

inline std::span<const engine::EnumName<GamifiedRvRewardType>> EnumNames(GamifiedRvRewardType) {
  static const engine::EnumName<GamifiedRvRewardType> names[] = {{GamifiedRvRewardType::Multiplier, "Multiplier"},
                                                                 {GamifiedRvRewardType::FreeSkin, "FreeSkin"}};
  return names;
}

inline const char* RewardTypeName(GamifiedRvRewardType type) {
  return type == GamifiedRvRewardType::FreeSkin ? "FreeSkin" : "Multiplier";
}

}  // namespace vantry::Game::UI
