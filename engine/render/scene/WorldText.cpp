/*
 * Keeps a text in the live set exactly while it is enabled, and supplies the style and position to
 * draw it with.
 */
#include "engine/render/scene/WorldText.h"

#include "engine/core/GameObject.h"
#include "engine/render/Font.h"
#include "engine/render/scene/LiveSet.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(WorldText, "engine.render.WorldText");

// A text destroyed without OnDisabled must still leave the set.
WorldText::~WorldText() { LiveSet<WorldText>::Remove(live_); }

void WorldText::OnCreated() {
  // A font that is already set is kept.
  if (!font) font = UiAssets::LoadFont(kDefaultFont);
}

void WorldText::OnEnabled() { LiveSet<WorldText>::Add(this, live_); }

void WorldText::OnDisabled() { LiveSet<WorldText>::Remove(live_); }

TextStyle WorldText::Style() const {
  TextStyle style;
  style.font = font.get();
  style.color = color;
  style.shadow = shadow;
  return style;
}

glm::vec3 WorldText::Anchor() const { return GetTransform().Position() + offset; }

}  // namespace engine
