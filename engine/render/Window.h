// The player's window: SDL2 with an OpenGL 3.3 core context, portrait 540x960 by default and
// resizable. It turns SDL's events into WindowEvents; the loop polls once per frame.
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/SdlEventTranslator.h"
#include "engine/render/WindowEvent.h"

struct SDL_Window;

namespace engine {

// No display, no GL 3.3 context, or SDL failed: the message says which. The app prints it and
// exits with code 2.
class WindowError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct WindowOptions {
  int width = 540;
  int height = 960;
  bool resizable = true;
  bool vsync = true;
  bool hidden = false;  // for screenshots and benchmarks
  std::string title = "Palomir";
};

class Window {
 public:
  // Throws WindowError when no display is found or the context cannot be made; the GL context
  // is current on the calling thread afterwards.
  explicit Window(const WindowOptions& options = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Appends the events since the last call to out (which is not cleared).
  void PollEvents(std::vector<WindowEvent>& out);
  void SwapBuffers();
  // The drawable size in pixels (what the renderer draws into).
  glm::ivec2 DrawableSize() const;
  bool QuitRequested() const { return translator_.QuitRequested(); }

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  SdlEventTranslator translator_;
};

}  // namespace engine
