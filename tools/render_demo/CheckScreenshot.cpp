// check_screenshot FILE.png WIDTH HEIGHT: checks a screenshot of the render demo. Prints what
// differs and exits 1 on any mismatch.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "engine/render/RenderDemo.h"
#include "engine/render/SkyGradient.h"
#include "engine/render/Texture.h"

namespace {

int failures = 0;

void Fail(const std::string& what) {
  std::fprintf(stderr, "check_screenshot: %s\n", what.c_str());
  ++failures;
}

bool Near(glm::u8vec4 pixel, glm::vec4 expected, int tolerance) {
  for (int c = 0; c < 3; ++c)
    if (std::abs(static_cast<int>(pixel[c]) - static_cast<int>(std::lround(expected[c] * 255.0f))) > tolerance)
      return false;
  return true;
}

std::string Describe(glm::u8vec4 p) {
  return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: check_screenshot FILE.png WIDTH HEIGHT\n");
    return 2;
  }
  const int width = std::atoi(argv[2]), height = std::atoi(argv[3]);
  engine::Texture shot;
  try {
    shot = engine::Texture::LoadPng(argv[1]);
  } catch (const std::exception& e) {
    Fail(e.what());
    return 1;
  }
  if (shot.Width() != width || shot.Height() != height) {
    Fail("size " + std::to_string(shot.Width()) + "x" + std::to_string(shot.Height()) + ", expected " +
         std::to_string(width) + "x" + std::to_string(height));
    return 1;
  }

  // Sky: the top-centre pixel shows the gradient in the direction of its camera ray.
  const engine::Camera camera = engine::RenderDemo::CameraFor(width, height);
  const auto ray = camera.ScreenPointToRay({width * 0.5f, height - 0.5f});
  const glm::vec4 sky = engine::SkyGradient::Evaluate(engine::RenderDemo::kSkyTop, engine::RenderDemo::kSkyHorizon,
                                                      engine::RenderDemo::kSkyGround, ray.direction);
  const glm::u8vec4 top = shot.Pixel(width / 2, 0);
  if (!Near(top, sky, 6)) Fail("sky at the top is " + Describe(top) + ", expected about " + Describe(glm::u8vec4(sky * 255.0f)));

  const auto layout = engine::RenderDemo::LayoutFor(width, height);
  // Rows of the PNG run from the top; layout rectangles from the bottom.
  const auto pixelAt = [&](float x, float y) { return shot.Pixel(static_cast<int>(x), height - 1 - static_cast<int>(y)); };

  // Title: a good share of the rectangle, but far from all of it, has the title colour.
  int titlePixels = 0, total = 0;
  for (float y = layout.title.y + 0.5f; y < layout.title.y + layout.title.height; y += 1.0f)
    for (float x = layout.title.x + 0.5f; x < layout.title.x + layout.title.width; x += 1.0f, ++total)
      if (Near(pixelAt(x, y), engine::RenderDemo::kTitleColor, 40)) ++titlePixels;
  const double titleShare = total ? static_cast<double>(titlePixels) / total : 0.0;
  if (titleShare < 0.04 || titleShare > 0.6)
    Fail("title colour covers " + std::to_string(titleShare * 100.0) + "% of the title rectangle, expected 4% to 60%");

  // Bar: along its middle row, the filled share matches the fill amount.
  const float row = layout.bar.y + layout.bar.height * 0.5f;
  int filled = 0, back = 0;
  for (float x = layout.bar.x + 0.5f; x < layout.bar.x + layout.bar.width; x += 1.0f) {
    const glm::u8vec4 p = pixelAt(x, row);
    if (Near(p, engine::RenderDemo::kBarColor, 12)) ++filled;
    else if (Near(p, engine::RenderDemo::kBarBackColor, 12)) ++back;
  }
  const double fraction = static_cast<double>(filled) / layout.bar.width;
  if (std::abs(fraction - engine::RenderDemo::kBarFill) > 0.01)
    Fail("bar filled " + std::to_string(fraction) + ", expected " + std::to_string(engine::RenderDemo::kBarFill));
  if (filled + back < static_cast<int>(layout.bar.width) - 2) Fail("bar row has pixels of neither bar colour");

  if (failures == 0) std::printf("check_screenshot: %s ok (title %.1f%%, bar %.3f)\n", argv[1], titleShare * 100.0, fraction);
  return failures ? 1 : 0;
}
