/*
 * Builds a mesh from the authored shape fields, at creation or on request, and replaces the one
 * held.
 */
#include "engine/render/scene/MeshFilter.h"

#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/render/MeshFactory.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshFilter, "engine.render.MeshFilter");

void MeshFilter::OnCreated() {
  // A mesh set by code before creation is kept.
  if (!mesh_) Rebuild();
}

void MeshFilter::Rebuild() {
  try {
    switch (shape) {
      case MeshShape::None: mesh_.reset(); return;
      case MeshShape::Box: mesh_ = std::make_shared<Mesh>(MeshFactory::Box(size)); return;
      // The last count is derived by integer division: 12 sides give 7, and so do 13.
      case MeshShape::Sphere: mesh_ = std::make_shared<Mesh>(MeshFactory::Sphere(radius, sides, sides / 2 + 1)); return;
      case MeshShape::Capsule: mesh_ = std::make_shared<Mesh>(MeshFactory::Capsule(radius, height, sides)); return;
      case MeshShape::Quad: mesh_ = std::make_shared<Mesh>(MeshFactory::Quad(glm::vec2(size))); return;
      case MeshShape::Tube: mesh_ = std::make_shared<Mesh>(MeshFactory::Tube(path, radius, sides, caps)); return;
    }
  } catch (const std::exception& e) {
    // A throwing generator never reaches the assignment, so without this reset the previous shape
    // would stay.
    mesh_.reset();
    Log::Error("[MeshFilter] cannot build the mesh of '" + Name() + "': " + e.what());
  }
}

}  // namespace engine
