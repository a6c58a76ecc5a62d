/*
 * Paints one cell from its BarItemInfo and switches its text between the default and the selected
 * look. Init can be called again on the same cell, which is how the bar repaints it when skin
 * availability changes.
 */
#include "screens/GamifiedRVMultiplier/MultiplierBarItem.h"

#include <string>

#include "engine/core/Transform.h"

ENGINE_REGISTER_COMPONENT(vantry::Game::UI::MultiplierBarItem, "vantry.Game.UI.MultiplierBarItem");

namespace vantry::Game::UI {

std::string MultiplierBarItem::CellText(const BarItemInfo& info, bool isUnlockableSkinAvailable) {
  // Without an available skin the cell falls back to its multiplier, such as "x5", in line with
  // the coins the bar then shows.
  if (info.IsFreeSkin() && isUnlockableSkinAvailable) return kFreeSkinText;
  return "x" + std::to_string(info.m_Multiplier);
}

void MultiplierBarItem::Init(const BarItemInfo& info, bool isUnlockableSkinAvailable) {
  barItemInfo = info;
  if (engine::Image* image = m_Image.Get()) image->color = info.m_MainColor;
  if (engine::Text* shadow = m_Shadow.Get()) shadow->shadowColor = info.m_ShadowColor;
  if (engine::Text* text = m_Text.Get()) text->SetText(CellText(info, isUnlockableSkinAvailable));
}

void MultiplierBarItem::UpdateSelectionState(bool isSelected) {
  engine::Text* text = m_Text.Get();
  if (text == nullptr) return;
  // Sets both states in full, so repeated calls with the same value change nothing.
  text->color = isSelected ? selectedTextColor : defaultTextColor;
  text->GetTransform().SetLocalScale(isSelected ? selectedTextScale : defaultTextScale);
}

}  // namespace vantry::Game::UI
