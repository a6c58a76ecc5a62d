// Mesh-saving hooks of the authoring tools. Generated meshes are not written to disk by these
// tools (the level loader regenerates them), so saving hands the mesh back unchanged.
#pragma once
#include <optional>
#include <string_view>

#include "engine/render/MeshData.h"

namespace vantry::Commons::Extras::Spline {

class MeshSaverUtility {
 public:
  static engine::MeshData& SaveMesh(engine::MeshData& mesh, std::string_view directory, std::string_view name,
                                    bool optimizeMesh);
  // Always false: nothing is stored.
  static bool DoesMeshExistsInDirectory(std::string_view directory, std::string_view name,
                                        std::optional<engine::MeshData>& mesh);
  // Copies every attribute of newMesh into originalMesh.
  static void OverwriteMesh(engine::MeshData& originalMesh, const engine::MeshData& newMesh);
};

}  // namespace vantry::Commons::Extras::Spline
