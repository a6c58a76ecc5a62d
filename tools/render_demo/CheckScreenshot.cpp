// check_screenshot FILE.png WIDTH HEIGHT: checks a screenshot of the render demo. Prints what
// differs and exits 1 on any mismatch.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "engine/render/RenderDemo.h"
#include "engine/render/Texture.h"
#include "tools/render_demo/ScreenshotChecks.h"

// Compares the picture with what RenderDemo itself gives for the same size: its camera, layout and
// colours. Load comes first because the other checks read the pixels it stores. After that a
// mismatch only adds to the checker's count, so one run reports them all before the exit code is
// chosen.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: check_screenshot FILE.png WIDTH HEIGHT\n");
    return 2;
  }
  // Text without leading digits becomes 0, so a mistyped size ends as a failed Load with exit 1.
  const int width = std::atoi(argv[2]), height = std::atoi(argv[3]);
  screenshot_checks::Checker check("check_screenshot");
  if (!check.Load(argv[1], width, height)) return 1;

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
