// check_screenshot FILE.png WIDTH HEIGHT: checks a screenshot of the render demo. Prints what
// differs and exits 1 on any mismatch.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "engine/render/RenderDemo.h"
#include "engine/render/Texture.h"
#include "tools/render_demo/ScreenshotChecks.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: check_screenshot FILE.png WIDTH HEIGHT\n");
    return 2;
  }
  const int width = std::atoi(argv[2]), height = std::atoi(argv[3]);
  engine::Texture shot;
  screenshot_checks::Checker check("check_screenshot", shot);
  try {
    shot = engine::Texture::LoadPng(argv[1]);
  } catch (const std::exception& e) {
    check.Fail(e.what());
    return 1;
  }
  if (shot.Width() != width || shot.Height() != height) {
    check.Fail("size " + std::to_string(shot.Width()) + "x" + std::to_string(shot.Height()) + ", expected " +
               std::to_string(width) + "x" + std::to_string(height));
    return 1;
  }

  check.Sky(engine::RenderDemo::CameraFor(width, height), engine::RenderDemo::kSkyTop, engine::RenderDemo::kSkyHorizon,
            engine::RenderDemo::kSkyGround);
  const auto layout = engine::RenderDemo::LayoutFor(width, height);
  const double titleShare = check.TextShare("title", layout.title, engine::RenderDemo::kTitleColor);
  const double fraction = check.BarFill(layout.bar, engine::RenderDemo::kBarColor, engine::RenderDemo::kBarBackColor,
                                        engine::RenderDemo::kBarFill);

  if (check.Failures() == 0)
    std::printf("check_screenshot: %s ok (title %.1f%%, bar %.3f)\n", argv[1], titleShare * 100.0, fraction);
  return check.Failures() ? 1 : 0;
}
