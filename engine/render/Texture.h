// An RGBA8 image held in memory (rows from the top), usable as a texture by the back ends and
// read from or written to PNG. Sprites name a rectangle of one.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class TextureFilter { Linear, Point };
enum class TextureWrap { Clamp, Repeat };

class Texture {
 public:
  Texture() = default;
  // pixels: width * height * 4 bytes, rows from the top. Throws std::invalid_argument on a bad size.
  Texture(int width, int height, std::vector<uint8_t> pixels);
  static Texture Solid(int width, int height, glm::vec4 color);

  // Throws std::runtime_error naming the file and the reason when it cannot be read as an image.
  static Texture LoadPng(const std::filesystem::path& file);
  // Throws std::runtime_error naming the file when it cannot be written.
  void WritePng(const std::filesystem::path& file) const;

  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  // (x, y) with y from the top; out-of-range reads give transparent black.
  glm::u8vec4 Pixel(int x, int y) const;
  void SetPixel(int x, int y, glm::u8vec4 rgba);
  // Red-only pixels (a glyph atlas) are stored as white with that coverage in alpha.
  static Texture FromCoverage(int width, int height, const std::vector<uint8_t>& coverage);

  TextureFilter filter = TextureFilter::Linear;
  TextureWrap wrap = TextureWrap::Repeat;

  // Changes whenever the pixels change; back ends re-upload on a new revision.
  uint64_t Revision() const { return revision_; }

 private:
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> pixels_;
  uint64_t revision_ = 0;
  void Touch();
};

// A rectangle of a texture: uv corners (0..1, v from the bottom) and its size in pixels.
struct Sprite {
  std::shared_ptr<const Texture> texture;
  glm::vec2 uvMin{0.0f}, uvMax{1.0f};
  glm::vec2 pixelSize{0.0f};

  static Sprite Whole(std::shared_ptr<const Texture> texture);
  // pixel rectangle measured from the texture's bottom-left corner.
  static Sprite Region(std::shared_ptr<const Texture> texture, glm::vec2 pixelMin, glm::vec2 pixelSize);
};

}  // namespace engine
