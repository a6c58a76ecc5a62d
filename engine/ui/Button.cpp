#include "engine/ui/Button.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Button, "engine.ui.Button");

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine
