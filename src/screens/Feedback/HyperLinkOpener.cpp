/*
 * Finds the link under a click in the text on the same object and opens its id as a URL.
 */
#include "screens/Feedback/HyperLinkOpener.h"

#include "engine/core/GameObject.h"
#include "engine/platform/App.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(vantry::Game::UI::HyperLinkOpener, "vantry.Game.UI.HyperLinkOpener");

namespace vantry::Game::UI {

void HyperLinkOpener::OnPointerClick(engine::PointerEventData& data) {
  const engine::Text* text = GetGameObject().GetComponent<engine::Text>();
  if (text == nullptr) return;
  const int link = text->FindLinkAt(data.position);
  // A negative index means no link was hit; 0 is a valid first link, hence the comparison with >=
  // 0.
  if (link >= 0) engine::App::OpenUrl(text->LinkId(link));
}

}  // namespace vantry::Game::UI
