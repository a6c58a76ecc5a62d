// A frame-time label for the editor or a debug build, placed in a scene as a component: keeps a
// smoothed frame time and shows it each frame ("16.7 ms (60 fps)", dark blue, upper left, 100 px
// down, text height 2 % of the screen) on an overlay canvas of its own, built as a child of its
// object when it is created and shown while the component is enabled.
#pragma once
#include <array>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/Utility/ScreenSize.h"

namespace engine {
class Canvas;
class RectTransform;
class Text;
}  // namespace engine

namespace vantry::Commons::Utility {

class FPSDisplay : public engine::Component {
 public:
  struct Label {
    float x = 0, y = 0, width = 0, height = 0;
    int fontSize = 0;
    std::array<float, 4> color{};  // RGBA
    std::array<char, 64> buffer{};
    std::size_t length = 0;
    std::string_view Text() const { return {buffer.data(), length}; }
  };

  // Drawn over everything else on the screen.
  static constexpr int kSortingOrder = 32767;

  template <class F>
  static void Describe(F&) {}

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  // The smoothed frame time takes this frame's unscaled delta, then the label is redrawn.
  void OnFrame() override;
  // Takes its canvas with it.
  void OnDestroyed() override;

  // Moves the smoothed frame time a tenth of the way to this frame's unscaled delta.
  void Update(float unscaledDeltaTime);
  // The label for a screen of this size. Builds no heap text: safe to call every frame.
  Label BuildLabel(ScreenSize screen) const;
  // The label for the current screen (needs the screen-size query).
  Label CurrentLabel() const { return BuildLabel(ScreenSize::Current()); }

  // The text widget showing the label (none on a component not in a scene).
  engine::Text* LabelText() const { return text.Get(); }

  float deltaTime = 0.0f;  // smoothed frame time in seconds

 private:
  void ShowLabel(const Label& label);

  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::RectTransform> rect;
  engine::Ref<engine::Text> text;
};

}  // namespace vantry::Commons::Utility
