// Turns SDL events into WindowEvents: pointer positions flipped to bottom-left pixels, Esc as the
// back key, window close as Paused then Quit, minimise/restore as Paused/Resumed. Kept apart
// from the window so the rules can be tested without a display.
#pragma once
#include <vector>

#include <SDL.h>
#include <glm/glm.hpp>

#include "engine/render/WindowEvent.h"

namespace engine {

class SdlEventTranslator {
 public:
  // windowSize: SDL's window size in points; drawableSize: its size in pixels.
  void Translate(const SDL_Event& e, glm::ivec2 windowSize, glm::ivec2 drawableSize, std::vector<WindowEvent>& out);
  bool QuitRequested() const { return quit_; }

 private:
  bool quit_ = false;
  bool minimised_ = false;
  bool pointerHeld_ = false;
  glm::vec2 lastPointer_{0.0f};
};

}  // namespace engine
