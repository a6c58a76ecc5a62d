/*
 * Collects one frame's draw items into separate lists for meshes, particles, world texts and UI.
 * The Add methods append to them, and strings are copied into one shared buffer through Store.
 * Clear empties the lists and the buffer together, which makes earlier TextRefs meaningless, but
 * leaves camera, light and environment as they were.
 */
#include "engine/render/DrawList.h"

namespace engine {

void DrawList::Clear() {
  meshes_.clear();
  particles_.clear();
  worldTexts_.clear();
  ui_.clear();
  text_.clear();
}

DrawList::TextRef DrawList::Store(std::string_view text) {
  // Taken before the append, so the offset is where the new text begins. Offsets stay right when
  // the buffer reallocates, where pointers would not.
  const TextRef ref{static_cast<uint32_t>(text_.size()), static_cast<uint32_t>(text.size())};
  text_.append(text);
  return ref;
}

void DrawList::AddMesh(const Mesh& mesh, const Material& material, const glm::mat4& world,
                       const MaterialPropertyBlock* block) {
  meshes_.push_back({&mesh, &material, world, block});
}

void DrawList::AddParticles(const ParticleSystem& system, const Material& material) {
  particles_.push_back({&system, &material});
}

void DrawList::AddWorldText(std::string_view text, glm::vec3 position, float worldHeight, const TextStyle& style) {
  worldTexts_.push_back({position, worldHeight, style, Store(text)});
}

void DrawList::AddSolidQuad(const ScreenRect& rect, glm::vec4 color) {
  // The empty braces clear the fields that this kind of item does not set, such as the texture
  // pointer and the filled flag.
  UiItem item{};
  item.kind = UiKind::Solid;
  item.rect = rect;
  item.color = color;
  item.uvMax = glm::vec2(1.0f);
  ui_.push_back(item);
}

void DrawList::AddSprite(const ScreenRect& rect, const Sprite& sprite, glm::vec4 color) {
  UiItem item{};
  item.kind = UiKind::Sprite;
  item.rect = rect;
  item.color = color;
  item.texture = sprite.texture.get();
  item.uvMin = sprite.uvMin;
  item.uvMax = sprite.uvMax;
  ui_.push_back(item);
}

void DrawList::AddFilledSprite(const ScreenRect& rect, const Sprite& sprite, glm::vec4 color, FillMethod method,
                               FillOrigin origin, float amount) {
  AddSprite(rect, sprite, color);
  // AddSprite has just pushed this item, so back() is it; the reference must not be kept past the
  // next push.
  UiItem& item = ui_.back();
  item.filled = true;
  item.fillMethod = method;
  item.fillOrigin = origin;
  item.fillAmount = amount;
}

void DrawList::AddText(std::string_view text, const ScreenRect& rect, const TextStyle& style) {
  UiItem item{};
  item.kind = UiKind::Text;
  item.rect = rect;
  item.color = style.color;
  item.style = style;
  item.text = Store(text);
  ui_.push_back(item);
}

}  // namespace engine
