/*
 * Finds a part's renderer with a recursive walk that tests an object's own components before its
 * children, so a renderer on the root wins over one below it.
 */
#include "store/SkinSystem/ResourcePool/SkinRenderers.h"

#include "engine/core/GameObject.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/SkinnedMeshRenderer.h"

namespace vantry::Commons::Skins {

namespace {
bool IsRenderer(engine::Component& component) {
  return dynamic_cast<engine::MeshRenderer*>(&component) != nullptr ||
         dynamic_cast<engine::SkinnedMeshRenderer*>(&component) != nullptr;
}
}  // namespace

engine::Component* FirstSkinRenderer(const engine::GameObject& object) {
  for (const auto& component : object.Components())
    if (IsRenderer(*component)) return component.get();
  // With children A and B, a renderer on a child of A is found before one on B.
  for (const auto& child : object.Children())
    if (engine::Component* found = FirstSkinRenderer(*child)) return found;
  return nullptr;
}

}  // namespace vantry::Commons::Skins
