// A pressable button: a click calls every onClick listener in order, when the button is
// interactable (see Selectable). Presses that turn into drags do not click. Calls listed in the
// file (onClickCalls, see UiMethods) become the first listeners when the button is created.
#pragma once
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiAction.h"
#include "engine/ui/UiMethods.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  // Runs inside the event system's frame callback (or Press); listeners may do what a frame
  // callback may: open panels, load scenes, destroy this button.
  UiAction<> onClick;
  std::vector<UiCall> onClickCalls;

  template <class F>
  static void Describe(F& f) {
    Selectable::Describe(f);
    f.Field("onClickCalls", &Button::onClickCalls);
  }

  void OnCreated() override;
  void OnPointerClick(PointerEventData& data) override;
  // Clicks from code (keyboard, tests): the same rule as a pointer click.
  void Press();
};

}  // namespace engine
