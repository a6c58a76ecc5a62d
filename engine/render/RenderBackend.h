// The interface the game loop renders through: an OpenGL back end in a window, or the null back
// end for headless runs. Everything game code can observe (text layout, what was submitted, the
// camera's viewport) is computed here, once, for both; the back ends only turn it into pixels.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture.h"

namespace engine {

class Material;
class MaterialPropertyBlock;

struct RenderStats {
  int meshes = 0;         // mesh draws submitted
  int particles = 0;      // live particles drawn
  int uiItems = 0;        // screen-space quads and text runs
  int glyphs = 0;         // glyph quads of all text (shadows included)
  int worldTexts = 0;     // world-space texts in front of the camera
  int visibleMeshes = 0;  // mesh draws inside the view
  long long frames = 0;   // frames rendered so far
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual std::string_view Name() const = 0;
  // Whether frames become pixels; the headless back end draws nothing, so the scene renderer
  // skips work only pixels need (deforming skinned meshes).
  virtual bool DrawsPixels() const { return true; }

  // Draws one frame of the list into a width x height frame (the window's drawable size).
  // Called by the loop after the late callbacks; the list must not change during the call.
  void Render(const DrawList& list, int width, int height);
  // The pixels of the last frame, rows from the top.
  virtual Texture ReadPixels() = 0;

  const RenderStats& LastFrame() const { return stats_; }
  // For the last rendered list: 1 where Meshes()[i] could be seen by the camera, else 0. The
  // renderer components compare it frame to frame for "became visible / invisible".
  const std::vector<uint8_t>& MeshVisibility() const { return meshVisible_; }

  // The outline a material draws, in world units (LitOutline's _Outline is in thousandths).
  static float OutlineWidth(const Material& material, const MaterialPropertyBlock* block);

 protected:
  // Glyph quads laid out for this frame: for UI item i (text items only) and world text j.
  struct GlyphRange {
    uint32_t first = 0, count = 0;
  };
  virtual void Draw(const DrawList& list, const Camera& camera, int width, int height) = 0;

  std::vector<GlyphQuad> glyphs_;
  std::vector<GlyphRange> uiGlyphs_;     // parallel to list.Ui()
  std::vector<GlyphRange> worldGlyphs_;  // parallel to list.WorldTexts(); count 0 when hidden
  std::vector<uint8_t> meshVisible_;     // parallel to list.Meshes()

 private:
  RenderStats stats_;
};

}  // namespace engine
