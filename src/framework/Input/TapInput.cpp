/*
 * Passes a pointer down that ShouldProcessInput accepts to the handler, if there is one, as a
 * screen position.
 */
#include "framework/Input/TapInput.h"

namespace Commons::Input {

ENGINE_REGISTER_COMPONENT(TapInput, "Commons.Input.TapInput");

void TapInput::OnPointerDown(const PointerEventData& e) {
  if (!ShouldProcessInput(e)) return;
  if (ITapInputHandler* handler = inputHandler.Get()) handler->HandleTap(e.pointerCurrentRaycast.screenPosition);
}

}  // namespace Commons::Input
