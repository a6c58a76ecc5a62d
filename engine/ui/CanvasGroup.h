// Fades and gates a UI subtree as one: alpha multiplies every graphic below it, interactable off
// makes the selectables below it ignore the pointer, and blocksRaycasts off lets pointer hits
// pass through the subtree to whatever is behind it.
#pragma once
#include "engine/core/Component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;

  template <class F>
  static void Describe(F& f) {
    f.Field("alpha", &CanvasGroup::alpha);
    f.Field("interactable", &CanvasGroup::interactable);
    f.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  }

  // Whether every enabled group on the object and its ancestors allows interaction.
  static bool AllowsInteraction(const GameObject& object);
};

}  // namespace engine
