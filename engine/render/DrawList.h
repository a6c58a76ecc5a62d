// One frame's worth of things to draw, filled by the game loop and handed to a back end. The
// list holds pointers: meshes, materials, blocks, sprites' textures, particle systems and fonts
// must live until the back end has rendered the frame. Clear() keeps all capacity, so a list
// reused every frame stops allocating once it has seen its largest frame.
//
// Interpolation: the loop puts poses into the list already interpolated between the last two
// physics steps (world matrices, camera, particle emitters); the renderer draws exactly what it
// is given and never extrapolates.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/ImageFill.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/render/ScreenRect.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture.h"

namespace engine {

class Mesh;
class Material;
class MaterialPropertyBlock;
class ParticleSystem;

class DrawList {
 public:
  struct MeshItem {
    const Mesh* mesh;
    const Material* material;
    glm::mat4 world;
    const MaterialPropertyBlock* block;  // the renderer's own copy, or null
  };
  struct ParticleItem {
    const ParticleSystem* system;
    const Material* material;  // particle shader; its texture shapes the billboards
  };
  struct TextRef {
    uint32_t offset, length;  // into the list's text store
  };
  struct WorldTextItem {
    glm::vec3 position;  // anchor, centred on it
    float worldHeight;   // text size in world units at the anchor
    TextStyle style;
    TextRef text;
  };
  enum class UiKind { Solid, Sprite, Text };
  // Screen-space UI, drawn after the 3D scene in the order added (later on top).
  struct UiItem {
    UiKind kind;
    ScreenRect rect;
    glm::vec4 color;
    const Texture* texture;  // Sprite: the sprite's texture (null draws solid)
    glm::vec2 uvMin, uvMax;
    bool filled;
    FillMethod fillMethod;
    FillOrigin fillOrigin;
    float fillAmount;
    TextStyle style;  // Text
    TextRef text;     // Text
  };

  Camera camera;
  DirectionalLight light;
  RenderEnvironment environment;

  void Clear();

  void AddMesh(const Mesh& mesh, const Material& material, const glm::mat4& world,
               const MaterialPropertyBlock* block = nullptr);
  void AddParticles(const ParticleSystem& system, const Material& material);
  void AddWorldText(std::string_view text, glm::vec3 position, float worldHeight, const TextStyle& style);

  void AddSolidQuad(const ScreenRect& rect, glm::vec4 color);
  void AddSprite(const ScreenRect& rect, const Sprite& sprite, glm::vec4 color = glm::vec4(1.0f));
  // A sprite shown in part; with no texture in the sprite the filled part is a solid quad.
  void AddFilledSprite(const ScreenRect& rect, const Sprite& sprite, glm::vec4 color, FillMethod method,
                       FillOrigin origin, float amount);
  void AddText(std::string_view text, const ScreenRect& rect, const TextStyle& style);

  const std::vector<MeshItem>& Meshes() const { return meshes_; }
  const std::vector<ParticleItem>& ParticleSystems() const { return particles_; }
  const std::vector<WorldTextItem>& WorldTexts() const { return worldTexts_; }
  const std::vector<UiItem>& Ui() const { return ui_; }
  std::string_view Text(TextRef ref) const { return std::string_view(text_).substr(ref.offset, ref.length); }

 private:
  std::vector<MeshItem> meshes_;
  std::vector<ParticleItem> particles_;
  std::vector<WorldTextItem> worldTexts_;
  std::vector<UiItem> ui_;
  std::string text_;
  TextRef Store(std::string_view text);
};

}  // namespace engine
