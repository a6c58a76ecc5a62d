// The headless back end: it does all the shared per-frame work (viewport, text layout, counts)
// and draws nothing. Its read-back is a frame of the camera's background colour.
#pragma once
#include "engine/render/RenderBackend.h"

namespace engine {

class NullRenderBackend : public RenderBackend {
 public:
  std::string_view Name() const override { return "null"; }
  bool DrawsPixels() const override { return false; }
  Texture ReadPixels() override;

 protected:
  void Draw(const DrawList& list, const Camera& camera, int width, int height) override;

 private:
  int width_ = 0, height_ = 0;
  glm::vec4 background_{0.0f};
};

}  // namespace engine
