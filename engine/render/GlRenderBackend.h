// The OpenGL 3.3 core back end (through libepoxy). Create it with the window's GL context
// current; it keeps GPU copies of meshes and textures keyed by the objects' addresses and
// revisions, and drops copies not drawn for a while.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

class Mesh;

class GlRenderBackend : public RenderBackend {
 public:
  // Throws std::runtime_error with the driver's log when a shader does not compile or link.
  GlRenderBackend();
  ~GlRenderBackend() override;
  GlRenderBackend(const GlRenderBackend&) = delete;
  GlRenderBackend& operator=(const GlRenderBackend&) = delete;

  std::string_view Name() const override { return "gl"; }
  // Reads the frame just drawn (call before the window swaps buffers).
  Texture ReadPixels() override;

 protected:
  void Draw(const DrawList& list, const Camera& camera, int width, int height) override;

 private:
  struct GpuMesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
    uint64_t revision = 0;
    long long lastUsed = 0;
  };
  struct GpuTexture {
    unsigned id = 0;
    uint64_t revision = 0;
    long long lastUsed = 0;
  };
  struct SpriteVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
  };
  struct Batch {
    const Texture* texture;
    uint32_t first, count;
  };
  struct MeshUniforms {
    int model, normalMatrix, viewProj, extrude, kind, color, emission, texST, hasTex, tex, height, bottomColor,
        lightDir, lightColor, ambient, cameraPos, fogMode, fogParams, fogColor;
  };

  unsigned meshProgram_ = 0, spriteProgram_ = 0, skyProgram_ = 0;
  MeshUniforms mu_{};
  int spriteViewProj_ = -1, spriteTex_ = -1;
  int skyInvViewProj_ = -1, skyCamera_ = -1, skyTop_ = -1, skyHorizon_ = -1, skyGround_ = -1;
  unsigned emptyVao_ = 0, spriteVao_ = 0, spriteVbo_ = 0;
  size_t spriteVboCapacity_ = 0;
  Texture white_;
  long long frame_ = 0;
  int width_ = 0, height_ = 0;

  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  std::unordered_map<const Texture*, GpuTexture> textures_;
  std::vector<uint32_t> order_;
  std::vector<float> distances_;
  std::vector<float> upload_;  // interleaved vertices of the mesh being uploaded (skinned ones: every frame)
  std::vector<SpriteVertex> vertices_;
  std::vector<Batch> batches_;

  const GpuMesh& Upload(const Mesh& mesh);
  unsigned Bind(const Texture* texture, int unit);
  void DrawSky(const DrawList& list, const Camera& camera);
  void DrawMeshes(const DrawList& list, const Camera& camera);
  void DrawParticles(const DrawList& list, const Camera& camera);
  void DrawUi(const DrawList& list);
  void AddQuad(const Texture* texture, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
               const glm::vec4 (&colors)[4]);
  void FlushSprites(const glm::mat4& viewProj);
  void ReleaseUnused();
};

}  // namespace engine
