/*
 * Turns a list of bones and simple shapes into one skinned mesh with bind poses and up to four
 * bone weights per vertex. Build indexes the bones by name, has PieceMesh make each shape in mesh
 * space, appends its vertices and weights them by distance to the bone segments. Bad content
 * throws with the file and field named. Shared runs Build once and keeps the result.
 */
#include "engine/render/scene/SkinnedMeshAsset.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/MathHelpers.h"
#include "engine/render/MeshFactory.h"

namespace engine {
namespace {

[[noreturn]] void Fail(std::string_view file, const std::string& field, const std::string& what) {
  throw std::runtime_error(std::string(file) + ": field '" + field + "': " + what);
}

// The projection is clamped to the segment's ends. For a = (0,0,0), b = (0,2,0) and p = (1,3,0), t
// is 6 / 4 = 1.5, clamped to 1, so the distance is measured to b: about 1.41. A zero-length
// segment uses t = 0, the distance to a, and avoids dividing by zero.
float DistanceToSegment(glm::vec3 p, glm::vec3 a, glm::vec3 b) {
  const glm::vec3 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + t * ab));
}

// The piece's own mesh, placed in the mesh's space.
Mesh PieceMesh(const SkinnedMeshAsset::Piece& piece, std::string_view file, const std::string& field) {
  const int segments = std::max(3, piece.segments);
  switch (piece.shape) {
    case MeshShape::Capsule: {
      // A tube with a ring every 10 centimetres (so it bends where its bones meet) closed by two
      // spheres; a zero-length capsule is a sphere.
      const glm::vec3 axis = piece.to - piece.from;
      const float length = glm::length(axis);
      std::vector<glm::vec3> p, n;
      std::vector<uint32_t> indices;
      const auto append = [&](const Mesh& part) {
        // Taken before the insert: the part's indices start at 0 and must be shifted past the
        // vertices already present.
        const uint32_t base = static_cast<uint32_t>(p.size());
        p.insert(p.end(), part.Positions().begin(), part.Positions().end());
        n.insert(n.end(), part.Normals().begin(), part.Normals().end());
        for (uint32_t i : part.Indices()) indices.push_back(base + i);
      };
      if (length > 1e-4f) {
        // A length of 0.25 gives ceil(2.5) = 3 steps and so 4 path points; short tubes still get 2
        // steps.
        const int steps = std::max(2, static_cast<int>(std::ceil(length / 0.1f)));
        std::vector<glm::vec3> path;
        for (int i = 0; i <= steps; ++i) path.push_back(piece.from + axis * (static_cast<float>(i) / steps));
        append(MeshFactory::Tube(path, piece.radius, segments, false));
      }
      for (const glm::vec3& end : {piece.from, piece.to}) {
        Mesh cap = MeshFactory::Sphere(piece.radius, segments, std::max(4, segments / 2));
        std::vector<glm::vec3> cp = cap.Positions();
        for (auto& v : cp) v += end;
        append(Mesh(std::move(cp), cap.Normals(), {}, cap.Indices()));
        if (length <= 1e-4f) break;
      }
      return Mesh(std::move(p), std::move(n), {}, std::move(indices));
    }
    case MeshShape::Sphere:
    case MeshShape::Box: {
      // Both shapes are one unit across, so scaling by piece.size gives diameters or edge lengths
      // directly.
      Mesh shape = piece.shape == MeshShape::Sphere ? MeshFactory::Sphere(0.5f, segments, std::max(2, segments * 2 / 3))
                                                    : MeshFactory::Box(glm::vec3(1.0f));
      const glm::mat4 place = glm::translate(glm::mat4(1.0f), piece.center) * glm::mat4_cast(Euler(piece.rotation)) *
                              glm::scale(glm::mat4(1.0f), piece.size);
      // The inverse transpose keeps normals perpendicular under uneven scale. With size (2,1,1)
      // and no rotation, a normal along (1,1,0) becomes (0.5,1,0) before it is normalised.
      const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(place)));
      std::vector<glm::vec3> p = shape.Positions(), n = shape.Normals();
      for (auto& v : p) v = glm::vec3(place * glm::vec4(v, 1.0f));
      for (auto& v : n) v = glm::normalize(normalMatrix * v);
      return Mesh(std::move(p), std::move(n), {}, shape.Indices());
    }
    default:
      Fail(file, field + ".shape", "a skinned mesh piece is a Capsule, Sphere or Box");
  }
}

}  // namespace

SkinnedMesh SkinnedMeshAsset::Build(std::string_view file) const {
  if (bones.empty()) Fail(file, "bones", "a skinned mesh needs at least one bone");
  std::map<std::string, int, std::less<>> index;
  SkinnedMesh out;
  for (size_t b = 0; b < bones.size(); ++b) {
    // emplace refuses a name that is already there, which is how duplicates are found. The stored
    // number is the bone's position in the list, used in the weights and bind poses.
    if (!index.emplace(bones[b].name, static_cast<int>(b)).second)
      Fail(file, "bones[" + std::to_string(b) + "].name", "bone \"" + bones[b].name + "\" is listed twice");
    out.boneNames.push_back(bones[b].name);
    // The inverse of the bone's bind transform, which is only a translation to its head. A head at
    // y = -1.5 gives a shift of +1.5, taking the head to the origin.
    out.bindposes.push_back(glm::translate(glm::mat4(1.0f), -bones[b].head));
  }
  std::vector<glm::vec3> positions, normals;
  std::vector<glm::vec2> uvs;
  std::vector<uint32_t> indices;
  std::vector<int> candidates;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const Piece& piece = pieces[i];
    const std::string field = "pieces[" + std::to_string(i) + "]";
    candidates.clear();
    for (const std::string& name : piece.bones) {
      const auto it = index.find(name);
      if (it == index.end()) Fail(file, field + ".bones", "no bone \"" + name + "\" in this mesh's bones");
      candidates.push_back(it->second);
    }
    if (candidates.empty())
      for (size_t b = 0; b < bones.size(); ++b) candidates.push_back(static_cast<int>(b));

    const Mesh shape = PieceMesh(piece, file, field);
    const uint32_t base = static_cast<uint32_t>(positions.size());
    for (size_t v = 0; v < shape.Positions().size(); ++v) {
      const glm::vec3 p = shape.Positions()[v];
      positions.push_back(p);
      normals.push_back(shape.Normals()[v]);
      uvs.push_back(piece.uv);
      // Nearest segments weigh most: w = 1 / d^4, the four strongest kept and normalised.
      std::array<std::pair<float, int>, 4> best{};
      // Below any real weight, so the first candidates always fill the slots and an unfilled slot
      // can be told apart later.
      best.fill({-1.0f, 0});
      for (int b : candidates) {
        // The floor keeps a vertex lying on a segment from dividing by zero; its weight tops out
        // near 1e12.
        const float d = std::max(DistanceToSegment(p, bones[b].head, bones[b].tail), 1e-3f);
        // At distances 0.1 and 0.2 the weights are 10000 and 625, which normalise to about 0.94
        // and 0.06.
        const float w = 1.0f / (d * d * d * d);
        for (int k = 0; k < 4; ++k) {
          if (w > best[k].first) {
            // Shifts weaker entries down to keep the slots sorted, dropping the last. The break
            // after the insert stops the same bone from also taking the next slot.
            for (int m = 3; m > k; --m) best[m] = best[m - 1];
            best[k] = {w, b};
            break;
          }
        }
      }
      BoneWeight weight;
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += std::max(best[k].first, 0.0f);
      for (int k = 0; k < 4; ++k) {
        // Unfilled slots become bone 0 with weight 0, a valid index that adds nothing.
        weight.bone[k] = best[k].first > 0.0f ? best[k].second : 0;
        weight.weight[k] = best[k].first > 0.0f ? best[k].first / sum : 0.0f;
      }
      out.weights.push_back(weight);
    }
    for (uint32_t idx : shape.Indices()) indices.push_back(base + idx);
  }
  out.bindMesh = Mesh(std::move(positions), std::move(normals), std::move(uvs), std::move(indices));
  out.Validate();
  return out;
}

const std::shared_ptr<const SkinnedMesh>& SkinnedMeshAsset::Shared(std::string_view displayName) {
  // Later edits to bones or pieces do not rebuild the mesh. If Build throws, mesh_ stays empty and
  // the next call tries again.
  if (!mesh_) mesh_ = std::make_shared<const SkinnedMesh>(Build(displayName));
  return mesh_;
}

}  // namespace engine
