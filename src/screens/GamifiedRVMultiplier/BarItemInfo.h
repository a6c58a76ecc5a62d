// One cell's content on the multiplier bar, as the bar's editor arrays list them.
#pragma once
#include <glm/vec4.hpp>

#include "screens/GamifiedRVMultiplier/GamifiedRvRewardType.h"

namespace vantry::Game::UI {

struct BarItemInfo {
  GamifiedRvRewardType m_RewardType = GamifiedRvRewardType::Multiplier;
  int m_Multiplier = 1;
  glm::vec4 m_MainColor{1.0f, 1.0f, 1.0f, 1.0f};
  glm::vec4 m_ShadowColor{0.0f, 0.0f, 0.0f, 0.5f};

  template <class F>
  static void Describe(F& f) {
    f.Field("m_RewardType", &BarItemInfo::m_RewardType);
    f.Field("m_Multiplier", &BarItemInfo::m_Multiplier);
    f.Field("m_MainColor", &BarItemInfo::m_MainColor);
    f.Field("m_ShadowColor", &BarItemInfo::m_ShadowColor);
  }

  bool IsFreeSkin() const { return m_RewardType == GamifiedRvRewardType::FreeSkin; }

  // The bar's order: free-skin cells after all others, then multipliers ascending. A strict
  // ordering on (free skin, multiplier), compared rather than subtracted, so sorting with it is
  // safe whatever the arrays hold (two free-skin cells, equal or extreme multipliers).
  int CompareTo(const BarItemInfo& other) const {
    if (IsFreeSkin() != other.IsFreeSkin()) return IsFreeSkin() ? 1 : -1;
    if (m_Multiplier != other.m_Multiplier) return m_Multiplier < other.m_Multiplier ? -1 : 1;
    return 0;
  }
  bool operator<(const BarItemInfo& other) const { return CompareTo(other) < 0; }
};

}  // namespace vantry::Game::UI
