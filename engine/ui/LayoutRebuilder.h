// Runs layout groups: every enabled group in a subtree, parents before children, so a nested
// group sees the size its parent group gave it.
#pragma once

namespace engine {

class GameObject;
class RectTransform;

class LayoutRebuilder {
 public:
  // Lays out the subtree of root now (active objects only).
  static void ForceRebuildLayoutImmediate(RectTransform& root);
  // The same from an object without a RectTransform of its own (a root canvas on the screen).
  static void ForceRebuildLayoutImmediate(GameObject& root);
};

}  // namespace engine
