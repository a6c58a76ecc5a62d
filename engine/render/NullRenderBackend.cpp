/*
 * Remembers the size and background colour of the latest Draw, from which ReadPixels builds a
 * solid frame.
 */
#include "engine/render/NullRenderBackend.h"

namespace engine {

void NullRenderBackend::Draw(const DrawList&, const Camera& camera, int width, int height) {
  width_ = width;
  height_ = height;
  background_ = camera.backgroundColor;
}

Texture NullRenderBackend::ReadPixels() {
  return Texture::Solid(width_, height_, background_);
}

}  // namespace engine
