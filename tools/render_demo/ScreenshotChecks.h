// The pixel checks that screenshot checkers share: the sky colour at the top, the share of a
// rectangle in a text colour, and the filled fraction of a bar. Each failed check prints one line
// naming what differs and counts as a failure.
#pragma once
#include <cmath>
#include <cstdio>
#include <exception>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Camera.h"
#include "engine/render/ScreenRect.h"
#include "engine/render/SkyGradient.h"
#include "engine/render/Texture.h"

namespace screenshot_checks {

class Checker {
 public:
  explicit Checker(const char* program) : program_(program) {}

  // Reads the PNG; false (with the reason printed) when it cannot be read or is not width x height.
  bool Load(const char* file, int width, int height) {
    try {
      shot_ = engine::Texture::LoadPng(file);
    } catch (const std::exception& e) {
      Fail(e.what());
      return false;
    }
    if (shot_.Width() == width && shot_.Height() == height) return true;
    Fail("size " + std::to_string(shot_.Width()) + "x" + std::to_string(shot_.Height()) + ", expected " +
         std::to_string(width) + "x" + std::to_string(height));
    return false;
  }

  int Failures() const { return failures_; }
  void Fail(const std::string& what) {
    std::fprintf(stderr, "%s: %s\n", program_, what.c_str());
    ++failures_;
  }

  static bool Near(glm::u8vec4 pixel, glm::vec4 expected, int tolerance) {
    for (int c = 0; c < 3; ++c)
      if (std::abs(static_cast<int>(pixel[c]) - static_cast<int>(std::lround(expected[c] * 255.0f))) > tolerance)
        return false;
    return true;
  }
  static std::string Describe(glm::u8vec4 p) {
    return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
  }

  // The pixel at screen (x, y) from the bottom-left (PNG rows run from the top).
  glm::u8vec4 At(float x, float y) const {
    return shot_.Pixel(static_cast<int>(x), shot_.Height() - 1 - static_cast<int>(y));
  }

  // The top-centre pixel shows the sky gradient along that pixel's camera ray.
  void Sky(const engine::Camera& camera, glm::vec4 top, glm::vec4 horizon, glm::vec4 ground) {
    const auto ray = camera.ScreenPointToRay({shot_.Width() * 0.5f, shot_.Height() - 0.5f});
    const glm::vec4 sky = engine::SkyGradient::Evaluate(top, horizon, ground, ray.direction);
    const glm::u8vec4 pixel = shot_.Pixel(shot_.Width() / 2, 0);
    if (!Near(pixel, sky, 6))
      Fail("sky at the top is " + Describe(pixel) + ", expected about " + Describe(glm::u8vec4(sky * 255.0f)));
  }

  // Text: a good share of its rectangle, but far from all of it, has the text colour. Returns the share.
  double TextShare(const char* what, const engine::ScreenRect& rect, glm::vec4 color) {
    int hits = 0, total = 0;
    for (float y = rect.y + 0.5f; y < rect.y + rect.height; y += 1.0f)
      for (float x = rect.x + 0.5f; x < rect.x + rect.width; x += 1.0f, ++total)
        if (Near(At(x, y), color, 40)) ++hits;
    const double share = total ? static_cast<double>(hits) / total : 0.0;
    if (share < 0.04 || share > 0.6)
      Fail(std::string(what) + " colour covers " + std::to_string(share * 100.0) + "% of its rectangle, expected 4% to 60%");
    return share;
  }

  // Bar: along its middle row, the share in the fill colour is the fill amount and every other
  // pixel has the back colour. Returns the measured fraction.
  double BarFill(const engine::ScreenRect& bar, glm::vec4 fillColor, glm::vec4 backColor, float amount) {
    const float row = bar.y + bar.height * 0.5f;
    int filled = 0, back = 0;
    for (float x = bar.x + 0.5f; x < bar.x + bar.width; x += 1.0f) {
      const glm::u8vec4 p = At(x, row);
      if (Near(p, fillColor, 12)) ++filled;
      else if (Near(p, backColor, 12)) ++back;
    }
    const double fraction = static_cast<double>(filled) / bar.width;
    if (std::abs(fraction - amount) > 0.01)
      Fail("bar filled " + std::to_string(fraction) + ", expected " + std::to_string(amount));
    if (filled + back < static_cast<int>(bar.width) - 2) Fail("bar row has pixels of neither bar colour");
    return fraction;
  }

 private:
  const char* program_;
  engine::Texture shot_;
  int failures_ = 0;
};

}  // namespace screenshot_checks
