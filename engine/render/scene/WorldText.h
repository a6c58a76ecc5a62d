// Text floating in the 3D scene (the "+25" over a pickup, a gate's value): drawn centred on its
// object's world position, facing the screen, its height given in world units so it shrinks
// with distance. Hidden behind the camera. The scene renderer draws every live one.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/UiAssets.h"

namespace engine {

class WorldText : public Component {
 public:
  // The font of every text that names none (UI texts too, see the app's presentation).
  static constexpr const char* kDefaultFont = "fonts/DejaVuSans";

  float height = 0.5f;  // world units
  glm::vec4 color{1.0f};
  std::shared_ptr<const Font> font;  // "fonts/DejaVuSans-Bold"; kDefaultFont when not set
  bool shadow = false;
  glm::vec3 offset{0.0f};  // added to the object's world position

  template <class F>
  static void Describe(F& f) {
    f.Field("text", &WorldText::text_);
    f.Field("height", &WorldText::height);
    f.Field("color", &WorldText::color);
    f.Field("font", &WorldText::font);
    f.Field("shadow", &WorldText::shadow);
    f.Field("offset", &WorldText::offset);
  }

  ~WorldText() override;
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

  const std::string& Text() const { return text_; }
  void SetText(std::string_view text) { text_.assign(text); }

  // The style the renderer draws it with (the pixel size is worked out per frame).
  TextStyle Style() const;
  glm::vec3 Anchor() const;

 private:
  std::string text_;
  int32_t live_ = -1;
};

}  // namespace engine
