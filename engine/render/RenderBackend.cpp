/*
 * Prepares a frame on the CPU before any back end draws it. Render lays out screen and world text
 * into one shared glyph array, marks which meshes the camera may see, and then calls the virtual
 * Draw, which can rely on those members being filled. The statistics come last, from the same
 * data. The buffers are refilled on each call, so their contents hold only until the next Render.
 */
#include "engine/render/RenderBackend.h"

#include <cmath>

#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShaderProperty.h"
#include "engine/render/ViewFrustum.h"

namespace engine {

void RenderBackend::Render(const DrawList& list, int width, int height) {
  // A copy, since the list is const and the camera needs this frame's pixel size before it
  // projects anything.
  Camera camera = list.camera;
  camera.SetPixelSize(width, height);

  glyphs_.clear();
  // Skipped items keep an empty range, so indices stay parallel to the list.
  uiGlyphs_.assign(list.Ui().size(), GlyphRange{});
  worldGlyphs_.assign(list.WorldTexts().size(), GlyphRange{});
  const auto& ui = list.Ui();
  for (size_t i = 0; i < ui.size(); ++i) {
    if (ui[i].kind != DrawList::UiKind::Text) continue;
    const uint32_t first = static_cast<uint32_t>(glyphs_.size());
    const size_t n = TextLayout::Layout(list.Text(ui[i].text), ui[i].rect, ui[i].style, glyphs_);
    uiGlyphs_[i] = {first, static_cast<uint32_t>(n)};
  }
  int worldTexts = 0;
  const auto& world = list.WorldTexts();
  const float tanHalf = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
  for (size_t i = 0; i < world.size(); ++i) {
    const glm::vec3 p = camera.WorldToScreenPoint(world[i].position);
    if (p.z <= camera.nearClip || !world[i].style.font) continue;
    // The pixel height the world size covers at the anchor's distance.
    TextStyle style = world[i].style;
    // With a 60 degree field of view, a height of 1080 and an anchor 12 units away, 0.6 units give
    // 0.6 * 1080 / (2 * 12 * 0.577), about 47 pixels.
    style.size = world[i].worldHeight * static_cast<float>(height) / (2.0f * p.z * tanHalf);
    style.align = TextAlign::Center;
    style.verticalAlign = TextVerticalAlign::Middle;
    style.wrap = false;
    const std::string_view text = list.Text(world[i].text);
    const glm::vec2 size = style.font->Measure(text, style.size);
    const ScreenRect rect{p.x - size.x * 0.5f, p.y - size.y * 0.5f, size.x, size.y};
    const uint32_t first = static_cast<uint32_t>(glyphs_.size());
    const size_t n = TextLayout::Layout(text, rect, style, glyphs_);
    worldGlyphs_[i] = {first, static_cast<uint32_t>(n)};
    ++worldTexts;
  }

  const ViewFrustum frustum(camera.ProjectionMatrix() * camera.ViewMatrix());
  const auto& meshes = list.Meshes();
  meshVisible_.resize(meshes.size());
  int visible = 0;
  for (size_t i = 0; i < meshes.size(); ++i) {
    const auto& m = meshes[i];
    // The null and empty checks run first because the frustum test dereferences both pointers. The
    // outline width goes in too, since an outline reaches beyond the mesh.
    const bool seen = m.mesh && m.material && !m.mesh->Indices().empty() &&
                      frustum.MayContain(*m.mesh, m.world, OutlineWidth(*m.material, m.block));
    meshVisible_[i] = seen ? 1 : 0;
    visible += seen ? 1 : 0;
  }

  Draw(list, camera, width, height);

  stats_.meshes = static_cast<int>(list.Meshes().size());
  stats_.particles = 0;
  for (const auto& p : list.ParticleSystems()) stats_.particles += p.system->ParticleCount();
  stats_.uiItems = static_cast<int>(ui.size());
  stats_.glyphs = static_cast<int>(glyphs_.size());
  stats_.worldTexts = worldTexts;
  stats_.visibleMeshes = visible;
  ++stats_.frames;
}

float RenderBackend::OutlineWidth(const Material& material, const MaterialPropertyBlock* block) {
  if (material.GetShader().Kind() != ShaderKind::LitOutline) return 0.0f;
  // The block is passed along so a per-draw value counts; 30 gives 0.03 units.
  return material.Effective(ShaderProperty::Outline, block).x * 0.001f;
}

}  // namespace engine
