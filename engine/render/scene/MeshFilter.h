// The mesh an object draws with: a shape built from the fields (box, sphere, capsule, quad, or a
// tube along a path for rails) when the component is created, or a mesh code sets (the rail
// mesh generators). A MeshRenderer on the same object draws it.
#pragma once
#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/render/Mesh.h"

namespace engine {

enum class MeshShape { None, Box, Sphere, Capsule, Quad, Tube };
inline std::span<const EnumName<MeshShape>> EnumNames(MeshShape) {
  static const EnumName<MeshShape> names[] = {{MeshShape::None, "None"},       {MeshShape::Box, "Box"},
                                              {MeshShape::Sphere, "Sphere"},   {MeshShape::Capsule, "Capsule"},
                                              {MeshShape::Quad, "Quad"},       {MeshShape::Tube, "Tube"}};
  return names;
}

class MeshFilter : public Component {
 public:
  MeshShape shape = MeshShape::None;
  glm::vec3 size{1.0f};       // Box: edges; Quad: x and y
  float radius = 0.5f;        // Sphere, Capsule, Tube
  float height = 2.0f;        // Capsule, along y
  std::vector<glm::vec3> path;  // Tube: local points, at least two distinct
  int sides = 12;             // Tube: sides around; Sphere/Capsule: segments
  bool caps = true;           // Tube: close the ends

  template <class F>
  static void Describe(F& f) {
    f.Field("shape", &MeshFilter::shape);
    f.Field("size", &MeshFilter::size);
    f.Field("radius", &MeshFilter::radius);
    f.Field("height", &MeshFilter::height);
    f.Field("path", &MeshFilter::path);
    f.Field("sides", &MeshFilter::sides);
    f.Field("caps", &MeshFilter::caps);
  }

  // Builds the shape (unless code has set a mesh). A shape the generators refuse (a tube with
  // fewer than two distinct points) logs an error naming the object and leaves no mesh.
  void OnCreated() override;

  // The mesh, or nullptr. Shared: meshes built by code may be drawn by several filters.
  const std::shared_ptr<Mesh>& GetMesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
  // Builds the mesh from the fields now (after code changed them).
  void Rebuild();

 private:
  std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine
