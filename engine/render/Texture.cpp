/*
 * Creates, loads, saves and edits RGBA images and works out sprite rectangles on them. Solid,
 * FromCoverage and LoadPng all finish in the public constructor, whose size check lets Pixel and
 * SetPixel index from width and height alone. Construction from pixels and each SetPixel inside
 * the image take a new revision through Touch.
 */
#include "engine/render/Texture.h"

#include "engine/render/RevisionCounter.h"

#include <stdexcept>
#include <string>

#include <stb_image.h>
#include <stb_image_write.h>

namespace engine {

Texture::Texture(int width, int height, std::vector<uint8_t> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)) {
  // Negative sizes are tested first, since the cast to size_t would turn them into huge values. A
  // 2x3 image needs 2 * 3 * 4 = 24 bytes.
  if (width < 0 || height < 0 || pixels_.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
    throw std::invalid_argument("texture: " + std::to_string(pixels_.size()) + " bytes do not make a " +
                                std::to_string(width) + "x" + std::to_string(height) + " RGBA image");
  Touch();
}

Texture Texture::Solid(int width, int height, glm::vec4 color) {
  // Adding 0.5 before the truncating conversion rounds to nearest: 0.5 gives 127.5 + 0.5 = 128,
  // and 1.0 gives 255.5, which becomes 255.
  const glm::u8vec4 c(glm::clamp(color, 0.0f, 1.0f) * 255.0f + 0.5f);
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
  for (size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = c.r;
    pixels[i + 1] = c.g;
    pixels[i + 2] = c.b;
    pixels[i + 3] = c.a;
  }
  return Texture(width, height, std::move(pixels));
}

Texture Texture::FromCoverage(int width, int height, const std::vector<uint8_t>& coverage) {
  // Every byte starts at 255, so only alpha is left to write.
  std::vector<uint8_t> pixels(coverage.size() * 4, 255);
  for (size_t i = 0; i < coverage.size(); ++i) pixels[i * 4 + 3] = coverage[i];
  return Texture(width, height, std::move(pixels));
}

Texture Texture::LoadPng(const std::filesystem::path& file) {
  int w = 0, h = 0, channels = 0;
  // The final 4 forces four channels whatever the file holds, so the size below uses 4 and not
  // channels.
  stbi_uc* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
  if (!data) {
    const char* reason = stbi_failure_reason();
    throw std::runtime_error("cannot read image " + file.string() + ": " + (reason ? reason : "unknown error"));
  }
  std::vector<uint8_t> pixels(data, data + static_cast<size_t>(w) * h * 4);
  stbi_image_free(data);
  return Texture(w, h, std::move(pixels));
}

void Texture::WritePng(const std::filesystem::path& file) const {
  // Empty images are refused before stb is called. The last argument is the row stride in bytes.
  if (width_ == 0 || height_ == 0 || !stbi_write_png(file.c_str(), width_, height_, 4, pixels_.data(), width_ * 4))
    throw std::runtime_error("cannot write image " + file.string());
}

glm::u8vec4 Texture::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return glm::u8vec4(0);
  // In an image 10 pixels wide, (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
  const size_t i = (static_cast<size_t>(y) * width_ + x) * 4;
  return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
}

void Texture::SetPixel(int x, int y, glm::u8vec4 rgba) {
  // A write outside the image is dropped and leaves the revision as it was.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const size_t i = (static_cast<size_t>(y) * width_ + x) * 4;
  pixels_[i] = rgba.r;
  pixels_[i + 1] = rgba.g;
  pixels_[i + 2] = rgba.b;
  pixels_[i + 3] = rgba.a;
  Touch();
}

void Texture::Touch() { revision_ = RevisionCounter::Next(); }

Sprite Sprite::Whole(std::shared_ptr<const Texture> texture) {
  Sprite s;
  // The size must be read before texture is moved from below.
  s.pixelSize = texture ? glm::vec2(texture->Width(), texture->Height()) : glm::vec2(0.0f);
  s.texture = std::move(texture);
  return s;
}

Sprite Sprite::Region(std::shared_ptr<const Texture> texture, glm::vec2 pixelMin, glm::vec2 pixelSize) {
  Sprite s;
  const glm::vec2 size(texture->Width(), texture->Height());
  // On a 200x100 texture, pixelMin (50, 25) and pixelSize (100, 50) give uv (0.25, 0.25) to (0.75,
  // 0.75). Unlike in Whole, texture must not be null.
  s.uvMin = pixelMin / size;
  s.uvMax = (pixelMin + pixelSize) / size;
  s.pixelSize = pixelSize;
  s.texture = std::move(texture);
  return s;
}

}  // namespace engine
