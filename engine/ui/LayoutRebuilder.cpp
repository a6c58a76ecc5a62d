/*
 * Walks a subtree depth first and runs the enabled layout groups on an object before descending to
 * its children. Both public entry points start the same recursion.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/core/Loop.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
void Rebuild(GameObject& object) {
  // Ends the walk for the whole branch, since nothing below an inactive object is active in the
  // hierarchy.
  if (!object.ActiveInHierarchy()) return;
  for (const auto& c : object.Components()) {
    if (auto* group = dynamic_cast<LayoutGroup*>(c.get()); group != nullptr && group->Enabled()) {
      GuardedCall("SetLayout", group, [group] { group->SetLayout(); });
    }
  }
  for (const auto& child : object.Children()) Rebuild(*child);
}
}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) { Rebuild(root.GetGameObject()); }
void LayoutRebuilder::ForceRebuildLayoutImmediate(GameObject& root) { Rebuild(root); }

}  // namespace engine
