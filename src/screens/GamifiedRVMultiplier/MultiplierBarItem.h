// One cell of the multiplier bar: its colour, its text ("x" and the multiplier, or "FREE SKIN")
// and how it looks under the cursor. Made by GamifiedRvMultiplier from its cell template.
#pragma once
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/GamifiedRVMultiplier/BarItemInfo.h"

namespace vantry::Game::UI {

class MultiplierBarItem : public engine::Component {
 public:
  static constexpr const char* kFreeSkinText = "FREE SKIN";

  template <class F>
  static void Describe(F& f) {
    f.Field("m_Shadow", &MultiplierBarItem::m_Shadow);
    f.Field("m_Image", &MultiplierBarItem::m_Image);
    f.Field("m_Text", &MultiplierBarItem::m_Text);
    f.Field("defaultTextScale", &MultiplierBarItem::defaultTextScale);
    f.Field("selectedTextScale", &MultiplierBarItem::selectedTextScale);
    f.Field("defaultTextColor", &MultiplierBarItem::defaultTextColor);
    f.Field("selectedTextColor", &MultiplierBarItem::selectedTextColor);
  }

  const BarItemInfo& GetBarItemInfo() const { return barItemInfo; }

  // Keeps the info and paints the cell; a free-skin cell reads "FREE SKIN" only while a skin can
  // be won, else its multiplier (and pays as one).
  void Init(const BarItemInfo& info, bool isUnlockableSkinAvailable);
  void UpdateSelectionState(bool isSelected);

  // The text a cell shows.
  static std::string CellText(const BarItemInfo& info, bool isUnlockableSkinAvailable);

  glm::vec3 defaultTextScale{1.0f, 1.0f, 1.0f};
  glm::vec3 selectedTextScale{1.2f, 1.2f, 1.2f};
  glm::vec4 defaultTextColor{1.0f, 1.0f, 1.0f, 1.0f};
  glm::vec4 selectedTextColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};

 private:
  BarItemInfo barItemInfo;
  // The text whose drop shadow takes m_ShadowColor.
  engine::Ref<engine::Text> m_Shadow;
  engine::Ref<engine::Image> m_Image;
  engine::Ref<engine::Text> m_Text;
};

}  // namespace vantry::Game::UI
