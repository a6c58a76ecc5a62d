// A pressable button: a click calls every onClick listener in order, when the button is
// interactable (see Selectable). Presses that turn into drags do not click.
#pragma once
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiAction.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  UiAction<> onClick;

  void OnPointerClick(PointerEventData& data) override;
  // Clicks from code (keyboard, tests): the same rule as a pointer click.
  void Press();
};

}  // namespace engine
