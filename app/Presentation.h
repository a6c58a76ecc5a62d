// What the player sees, wired once for the executable (and the frame-time benchmark): the scene
// renderer as the loop's render hook, the UI canvases and the ad card as its overlays, the default
// font, and the frame hooks that tweens and UI layout need.
#pragma once
#include <functional>

#include <glm/glm.hpp>

namespace engine {
class RenderBackend;
}

namespace palomir {

class Presentation {
 public:
  // Installs everything on the loop; frameSize gives the frame's pixel size each frame and
  // afterRender runs after each frame was rendered (screenshot, buffer swap). Throws LoadError
  // when the default font cannot be read. The back end must outlive the render hook.
  static void Install(engine::RenderBackend& backend, std::function<glm::ivec2()> frameSize,
                      std::function<void()> afterRender = {});
};

}  // namespace palomir
