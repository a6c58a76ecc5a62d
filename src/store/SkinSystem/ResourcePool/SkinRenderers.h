// The renderers a skin part may carry, for the pool's "first renderer on it or its children".
#pragma once

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace vantry::Commons::Skins {

// The first mesh or skinned mesh renderer of the object or its descendants, depth-first in sibling
// order (inactive ones included); null when there is none.
engine::Component* FirstSkinRenderer(const engine::GameObject& object);

}  // namespace vantry::Commons::Skins
