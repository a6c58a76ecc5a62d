// --screenshot FILE.png --frames N: render N frames in the window, read the last one back and
// write it as a PNG. The app passes a callback that fills the draw list for each frame.
#pragma once
#include <filesystem>
#include <functional>

namespace engine {

class DrawList;
class RenderBackend;
class Window;

class Screenshot {
 public:
  // fill(list, frame) runs once per frame (frame from 0) after the list was cleared. Window
  // events are polled each frame and dropped. Throws std::invalid_argument for frames < 1 and
  // std::runtime_error naming the file when it cannot be written.
  static void Capture(Window& window, RenderBackend& backend, int frames, const std::filesystem::path& file,
                      const std::function<void(DrawList&, int)>& fill);
  // For a loop that renders on its own: call from the render hook on the last frame, after
  // Render and before the window swaps. Throws std::runtime_error naming the file on failure.
  static void WriteLastFrame(RenderBackend& backend, const std::filesystem::path& file);
};

}  // namespace engine
