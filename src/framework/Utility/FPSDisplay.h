// A frame-time label for the editor or a debug build: keeps a smoothed frame time and describes
// the label to draw ("16.7 ms (60 fps)", dark blue, upper left, 100 px down, text height 2 % of
// the screen). The engine's immediate-mode pass draws CurrentLabel() at the wiring step.
#pragma once
#include <array>
#include <string_view>

#include "framework/Utility/ScreenSize.h"

namespace vantry::Commons::Utility {

class FPSDisplay {
 public:
  struct Label {
    float x = 0, y = 0, width = 0, height = 0;
    int fontSize = 0;
    std::array<float, 4> color{};  // RGBA
    std::array<char, 64> buffer{};
    std::size_t length = 0;
    std::string_view Text() const { return {buffer.data(), length}; }
  };

  // Per frame: moves the smoothed frame time a tenth of the way to this frame's unscaled delta.
  void Update(float unscaledDeltaTime);
  // The label for a screen of this size. Builds no heap text: safe to call every frame.
  Label BuildLabel(ScreenSize screen) const;
  // The label for the current screen (needs the screen-size query).
  Label CurrentLabel() const { return BuildLabel(ScreenSize::Current()); }

  float deltaTime = 0.0f;  // smoothed frame time in seconds
};

}  // namespace vantry::Commons::Utility
