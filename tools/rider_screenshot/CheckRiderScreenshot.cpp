// check_rider_screenshot FILE.png WIDTH HEIGHT RIDER_RGB RAIL_RGB: checks a screenshot of a level a
// few seconds after launch. The camera keeps the rider at the player camera's follow offset (from
// scenes/Main.json, pitched to the rig's starting 30 degrees), so the rider's colour, the stick's
// and the rails' must be near where that camera puts the rider, the rails must also run on ahead
// into the upper half, and the top must show sky. Colours are "r,g,b" in 0..1, matched by hue
// (the renderer shades them). Prints what differs and exits 1 on any mismatch, 2 on bad arguments.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <glm/glm.hpp>

#include "PalomirBuildInfo.h"
#include "engine/assets/Assets.h"
#include "engine/math/MathHelpers.h"
#include "engine/render/Camera.h"
#include "tools/render_demo/ScreenshotChecks.h"

namespace {

struct Hsv {
  float h, s, v;  // h in degrees
};

Hsv ToHsv(glm::vec3 c) {
  const float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b}), d = mx - mn;
  float h = 0.0f;
  if (d > 1e-6f) {
    if (mx == c.r) h = 60.0f * std::fmod((c.g - c.b) / d, 6.0f);
    else if (mx == c.g) h = 60.0f * ((c.b - c.r) / d + 2.0f);
    else h = 60.0f * ((c.r - c.g) / d + 4.0f);
  }
  if (h < 0.0f) h += 360.0f;
  return {h, mx > 0.0f ? d / mx : 0.0f, mx};
}

float HueDistance(float a, float b) {
  const float d = std::fabs(a - b);
  return std::min(d, 360.0f - d);
}

bool ParseRgb(const char* text, glm::vec3& out) {
  return std::sscanf(text, "%f,%f,%f", &out.r, &out.g, &out.b) == 3;
}

// A shaded pixel of a saturated authored colour keeps its hue.
bool Like(glm::u8vec4 p, const Hsv& colour) {
  const Hsv h = ToHsv(glm::vec3(p.r, p.g, p.b) / 255.0f);
  return h.s > 0.35f && h.v > 0.25f && HueDistance(h.h, colour.h) < 12.0f;
}

}  // namespace

int main(int argc, char** argv) {
  glm::vec3 riderRgb, railRgb;
  if (argc != 6 || !ParseRgb(argv[4], riderRgb) || !ParseRgb(argv[5], railRgb)) {
    std::fprintf(stderr, "usage: check_rider_screenshot FILE.png WIDTH HEIGHT RIDER_R,G,B RAIL_R,G,B\n");
    return 2;
  }
  const int width = std::atoi(argv[2]), height = std::atoi(argv[3]);
  if (width <= 0 || height <= 0) return 2;
  screenshot_checks::Checker check("check_rider_screenshot");
  if (!check.Load(argv[1], width, height)) return 1;

  // Where the player camera puts the rider: camera at the follow offset from it.
  engine::Assets::SetRoot(PALOMIR_ASSETS_DIR);
  glm::vec3 offset{4, 12, -12.5f}, euler{30, 0, 0};
  float fov = 60.0f;
  const engine::Json main = engine::Assets::ReadJson("scenes/Main");
  for (const auto& object : main["objects"]) {
    if (object.value("tag", "") != "PlayerVCam") continue;
    const auto& e = object["rotation"]["euler"];
    euler = {30.0f, e[1].get<float>(), e[2].get<float>()};
    for (const auto& c : object["components"]) {
      if (c.value("type", "") != "engine.camera.VirtualCamera") continue;
      const auto& f = c["fields"];
      const auto& o = f["followOffset"];
      offset = {o[0].get<float>(), o[1].get<float>(), o[2].get<float>()};
      fov = f.value("fieldOfView", 60.0f);
    }
  }
  engine::Camera camera;
  camera.SetPixelSize(width, height);
  camera.position = offset;
  camera.rotation = engine::Euler(euler);
  camera.fieldOfView = fov;
  const glm::vec3 rider = camera.WorldToScreenPoint(glm::vec3(0.0f, -0.6f, 0.0f));  // its body hangs below the stick

  const Hsv riderHsv = ToHsv(riderRgb), railHsv = ToHsv(railRgb);
  const float radius = 0.16f * static_cast<float>(width);
  int riderPixels = 0, nearRail = 0, railAhead = 0, railBelow = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const glm::u8vec4 p = check.At(x + 0.5f, y + 0.5f);
      const bool near = glm::length(glm::vec2(x, y) - glm::vec2(rider)) < radius;
      if (near && Like(p, riderHsv)) ++riderPixels;
      if (!Like(p, railHsv)) continue;
      if (near) ++nearRail;
      if (y > rider.y + radius) ++railAhead;
      if (y < rider.y - radius) ++railBelow;
    }
  }
  const int area = width * height;
  if (riderPixels < area / 2000) check.Fail("only " + std::to_string(riderPixels) + " rider-coloured pixels near the rider's place");
  if (nearRail < area / 1000) check.Fail("only " + std::to_string(nearRail) + " rail- or stick-coloured pixels near the rider");
  if (railAhead < area / 400) check.Fail("only " + std::to_string(railAhead) + " rail pixels on the track ahead");
  if (railBelow < area / 1000) check.Fail("only " + std::to_string(railBelow) + " rail pixels below the rider");
  const glm::u8vec4 top = check.At(width * 0.5f, height - 1.5f);
  const Hsv sky = ToHsv(glm::vec3(top.r, top.g, top.b) / 255.0f);
  if (sky.h < 190.0f || sky.h > 250.0f || sky.s < 0.15f) check.Fail("the top is " + check.Describe(top) + ", not sky blue");
  if (check.Failures() != 0) return 1;
  std::printf("check_rider_screenshot: ok (rider at %.0f,%.0f: %d rider pixels, %d rail pixels near it, %d ahead, %d below)\n",
              rider.x, rider.y, riderPixels, nearRail, railAhead, railBelow);
  return 0;
}
