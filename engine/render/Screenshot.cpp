/*
 * Drives a short render loop of its own and saves its final frame as an image. One draw list and
 * one event buffer are reused across the frames.
 */
#include "engine/render/Screenshot.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Window.h"

namespace engine {

void Screenshot::Capture(Window& window, RenderBackend& backend, int frames, const std::filesystem::path& file,
                         const std::function<void(DrawList&, int)>& fill) {
  if (frames < 1) throw std::invalid_argument("--frames must be at least 1 for a screenshot, got " + std::to_string(frames));
  DrawList list;
  std::vector<WindowEvent> events;
  for (int frame = 0; frame < frames; ++frame) {
    events.clear();
    window.PollEvents(events);
    list.Clear();
    fill(list, frame);
    // Queried anew each frame, after the events were polled, so a resize takes effect at once.
    const glm::ivec2 size = window.DrawableSize();
    backend.Render(list, size.x, size.y);
    // Must precede the swap, after which the back buffer's contents are no longer guaranteed.
    if (frame == frames - 1) WriteLastFrame(backend, file);
    window.SwapBuffers();
  }
}

void Screenshot::WriteLastFrame(RenderBackend& backend, const std::filesystem::path& file) {
  backend.ReadPixels().WritePng(file);
}

}  // namespace engine
