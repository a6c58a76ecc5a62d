/*
 * Decides whether an object accepts interaction by walking from it up to the root: the first
 * enabled group with interactable off refuses, and an object without any group is allowed.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CanvasGroup, "engine.ui.CanvasGroup");

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  for (const GameObject* o = &object; o != nullptr; o = o->Parent()) {
    for (const auto& c : o->Components()) {
      if (auto* group = dynamic_cast<const CanvasGroup*>(c.get()); group != nullptr && group->Enabled() &&
                                                                    !group->interactable)
        return false;
    }
  }
  return true;
}

}  // namespace engine
