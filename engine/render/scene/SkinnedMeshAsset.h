// A skinned mesh as content: assets/meshes/<Name>.json lists the bones it is skinned to (name,
// and head and tail in the mesh's space at bind time, the bone's bind rotation being identity)
// and the pieces it is built from (capsules between two points, spheres and boxes, each sampling
// one texel of the material's texture). Each vertex of a piece is weighted to the piece's bones
// by how near it lies to each bone's head-to-tail segment (inverse fourth power of the distance),
// the four nearest kept; a piece with one bone is rigid on it. Read through
// AssetRef<SkinnedMeshAsset>; every renderer naming one file shares one built mesh.
//
//   { "bones": [{"name": "Hips", "head": [0, -1.5, 0], "tail": [0, -1.28, 0]}, ...],
//     "pieces": [{"shape": "Capsule", "from": [0, -1.5, 0], "to": [0, -0.9, 0], "radius": 0.25,
//                 "bones": ["Hips", "Spine", "Chest"], "uv": [0.375, 0.875]}] }
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/SkinnedMesh.h"
#include "engine/render/scene/MeshFilter.h"

namespace engine {

class SkinnedMeshAsset {
 public:
  struct Bone {
    std::string name;
    glm::vec3 head{0.0f};  // the bone's position at bind time
    glm::vec3 tail{0.0f};  // where its segment ends (its child's head); equal to head for a point
    template <class F>
    static void Describe(F& f) {
      f.Field("name", &Bone::name);
      f.Field("head", &Bone::head);
      f.Field("tail", &Bone::tail);
    }
  };
  struct Piece {
    MeshShape shape = MeshShape::Capsule;  // Capsule, Sphere or Box
    glm::vec3 from{0.0f};                  // Capsule: centre of one end cap
    glm::vec3 to{0.0f, 1.0f, 0.0f};        // Capsule: centre of the other
    float radius = 0.1f;                   // Capsule
    glm::vec3 center{0.0f};                // Sphere, Box
    glm::vec3 size{1.0f};                  // Sphere: diameters per axis; Box: edges
    glm::vec3 rotation{0.0f};              // Sphere, Box: euler degrees
    int segments = 12;                     // around (Capsule, Sphere)
    std::vector<std::string> bones;        // the bones it follows; empty: every bone
    glm::vec2 uv{0.5f};                    // the texel every vertex samples
    template <class F>
    static void Describe(F& f) {
      f.Field("shape", &Piece::shape);
      f.Field("from", &Piece::from);
      f.Field("to", &Piece::to);
      f.Field("radius", &Piece::radius);
      f.Field("center", &Piece::center);
      f.Field("size", &Piece::size);
      f.Field("rotation", &Piece::rotation);
      f.Field("segments", &Piece::segments);
      f.Field("bones", &Piece::bones);
      f.Field("uv", &Piece::uv);
    }
  };

  std::vector<Bone> bones;
  std::vector<Piece> pieces;

  template <class F>
  static void Describe(F& f) {
    f.Field("bones", &SkinnedMeshAsset::bones);
    f.Field("pieces", &SkinnedMeshAsset::pieces);
  }

  // The mesh built from this file on first call, shared by whoever asks. Throws
  // std::runtime_error naming the file (displayName) and the field: no bones, a duplicated bone
  // name, a piece naming a bone the list lacks, a shape other than Capsule, Sphere or Box.
  const std::shared_ptr<const SkinnedMesh>& Shared(std::string_view displayName = "skinned mesh");

  // Builds without sharing (the generator's checks and tests).
  SkinnedMesh Build(std::string_view displayName) const;

 private:
  std::shared_ptr<const SkinnedMesh> mesh_;
};

}  // namespace engine
