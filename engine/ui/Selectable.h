// Base of the widgets a player presses (buttons, toggles, input fields): the interactable flag,
// and whether the pointer may use the widget now (its own flag, its canvas groups, active and
// enabled).
#pragma once
#include "engine/core/Component.h"

namespace engine {

class Selectable : public Component {
 public:
  bool interactable = true;

  template <class F>
  static void Describe(F& f) {
    f.Field("interactable", &Selectable::interactable);
  }

  bool IsInteractable() const;
};

}  // namespace engine
