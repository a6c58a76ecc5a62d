// A small scene that exercises the renderer: rail tubes, a capsule, a gradient sky, fog, a light,
// particles, a world-space number, an image, a filled bar, text and a button. Used by the
// render smoke test, the frame-time benchmark and as a first look at a new back end.
#pragma once
#include <filesystem>
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ScreenRect.h"
#include "engine/render/Texture.h"

namespace engine {

class DrawList;

class RenderDemo {
 public:
  // Where things are on a width x height screen, for checks on a screenshot.
  struct Layout {
    ScreenRect title;  // the title text's rectangle
    ScreenRect bar;    // the whole bar; its left barFill part is filled
    ScreenRect button;
    ScreenRect image;
  };
  static constexpr float kBarFill = 0.65f;
  static constexpr glm::vec4 kTitleColor{1.0f, 0.85f, 0.1f, 1.0f};
  static constexpr glm::vec4 kBarColor{0.2f, 0.85f, 0.3f, 1.0f};
  static constexpr glm::vec4 kBarBackColor{0.12f, 0.12f, 0.16f, 1.0f};
  static constexpr glm::vec4 kSkyTop{0.1f, 0.35f, 0.85f, 1.0f};
  static constexpr glm::vec4 kSkyHorizon{0.85f, 0.6f, 0.9f, 1.0f};
  static constexpr glm::vec4 kSkyGround{0.3f, 0.2f, 0.4f, 1.0f};

  static Layout LayoutFor(int width, int height);
  static Camera CameraFor(int width, int height);

  // Loads the fonts and the image from the assets folder; throws std::runtime_error naming a
  // file that is missing or bad.
  explicit RenderDemo(const std::filesystem::path& assets);

  // Advances the particles by dt and fills the list for a width x height frame.
  void Fill(DrawList& list, float dt, int width, int height);

  const ParticleSystem& Sparks() const { return sparks_; }

 private:
  std::shared_ptr<Font> regular_, bold_;
  std::shared_ptr<Texture> badge_, white_;
  Mesh railLeft_, railRight_, capsule_, ground_;
  Material railMaterial_, riderMaterial_, groundMaterial_, skyMaterial_, sparkMaterial_;
  MaterialPropertyBlock railTint_;
  ParticleSystem sparks_;
  float time_ = 0.0f;
};

}  // namespace engine
