/*
 * Binds the listed calls to onClick at creation, and sends pointer clicks and clicks from code
 * through one interactable check.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Trace.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Button, "engine.ui.Button");

void Button::OnCreated() {
  for (const UiCall& call : onClickCalls) {
    if (auto fn = UiMethods::Bind(call, *this)) onClick.AddListener(std::move(fn));
  }
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
  if (!IsInteractable()) return;
  if (Trace::Enabled()) Trace::Line("button", GetGameObject().Name());
  // Kept last: a listener may destroy this button, so no member is used afterwards.
  onClick.Invoke();
}

}  // namespace engine
