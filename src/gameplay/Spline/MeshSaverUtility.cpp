/*
 * Keeps nothing between calls: saving returns a reference to the caller's own mesh, not a copy.
 */
#include "gameplay/Spline/MeshSaverUtility.h"

namespace vantry::Commons::Extras::Spline {

engine::MeshData& MeshSaverUtility::SaveMesh(engine::MeshData& mesh, std::string_view, std::string_view, bool) {
  return mesh;
}

bool MeshSaverUtility::DoesMeshExistsInDirectory(std::string_view, std::string_view,
                                                 std::optional<engine::MeshData>& mesh) {
  // Empties the caller's optional, so an earlier mesh cannot pass for a found one.
  mesh.reset();
  return false;
}

void MeshSaverUtility::OverwriteMesh(engine::MeshData& originalMesh, const engine::MeshData& newMesh) {
  originalMesh = newMesh;
}

}  // namespace vantry::Commons::Extras::Spline
