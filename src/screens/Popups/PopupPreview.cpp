/*
 * Looks through the loaded pop-ups on its first frame and opens the first whose object has the
 * configured name.
 */
#include "screens/Popups/PopupPreview.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "screens/Popups/PopupPanel.h"

ENGINE_REGISTER_COMPONENT(vantry::Game::UI::PopupPreview, "vantry.Game.UI.PopupPreview");

namespace vantry::Game::UI {

void PopupPreview::OnFrame() {
  if (opened) return;
  // Set before the search, so a failed search throws once and not on every frame.
  opened = true;
  for (PopupPanel* popup : engine::FindObjectsOfType<PopupPanel>(true)) {
    if (popup->GetGameObject().Name() != popupObjectName) continue;
    popup->Open(0.0f);
    return;
  }
  throw std::logic_error("[PopupPreview] no pop-up named " + popupObjectName);
}

}  // namespace vantry::Game::UI
