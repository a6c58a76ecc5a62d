// render_gl_checks: renders small scenes with the OpenGL back end and checks pixels against what
// the CPU side says (property blocks, fog, culling, texture tiling, height gradient, blending,
// image fill). Needs a display (run under xvfb-run). Exit 1 on any mismatch, 2 without a display.
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/DrawList.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/ShaderProperty.h"
#include "engine/render/Window.h"

namespace {

// Renders each scene from a fresh draw list into one hidden 64 x 64 window, reads the frame back
// and compares a few probe pixels, counting failures over all scenes before choosing the exit
// code. The window is created before the backend and outlives it, because OpenGL calls need a
// context. The scenes hold lambdas that capture main's meshes, materials and blocks by reference,
// so those must stay alive until the loop ends.
constexpr int kSize = 64;
using engine::ShaderProperty;

struct Probe {
  const char* what;
  glm::ivec2 pixel;  // from the bottom-left
  glm::vec4 expected;
  // Largest allowed difference per channel, in steps of 0 to 255; alpha is not compared.
  int tolerance = 4;
};

struct Scene {
  std::string name;
  std::function<void(engine::DrawList&)> fill;
  std::vector<Probe> probes;
};

// Clears to opaque black, so a pixel that nothing covers reads (0, 0, 0), as the culling and fill
// probes expect. The scenes' quad sizes rely on the 60 degree view.
engine::DrawList BaseList() {
  engine::DrawList list;
  list.camera.clear = engine::CameraClear::SolidColor;
  list.camera.backgroundColor = {0, 0, 0, 1};
  list.camera.fieldOfView = 60.0f;
  list.light.enabled = false;
  list.environment.ambientColor = glm::vec3(1.0f);
  return list;
}

// A quad at distance z that covers the view's width w x height h (world units).
glm::mat4 At(glm::vec3 p, glm::vec2 size, float yawDegrees = 0.0f) {
  // Applied right to left: scale, turn about the quad's own origin, then move. A yaw of 180
  // therefore shows the back without shifting the quad.
  return glm::translate(glm::mat4(1.0f), p) * glm::rotate(glm::mat4(1.0f), glm::radians(yawDegrees), glm::vec3(0, 1, 0)) *
         glm::scale(glm::mat4(1.0f), glm::vec3(size, 1.0f));
}

}  // namespace

int main() {
  engine::WindowOptions options;
  options.width = options.height = kSize;
  options.hidden = true;
  options.vsync = false;
  options.resizable = false;
  std::unique_ptr<engine::Window> window;
  try {
    window = std::make_unique<engine::Window>(options);
  } catch (const engine::WindowError& e) {
    std::fprintf(stderr, "render_gl_checks: %s\n", e.what());
    return 2;
  }
  engine::GlRenderBackend backend;

  const engine::Mesh quad = engine::MeshFactory::Quad();
  const auto unlit = [](glm::vec4 color) {
    engine::Material m(engine::Shader::Get(engine::ShaderKind::Unlit));
    m.SetColor(color);
    return m;
  };
  const engine::Material red = unlit({1, 0, 0, 1}), white = unlit({1, 1, 1, 1});
  engine::Material twoSided = white;
  // Differs from white only in culling, so nothing else can explain a difference between the two
  // turned quads.
  twoSided.cull = engine::CullMode::Off;
  engine::MaterialPropertyBlock green;
  // Pure green over a red material tells replacing from multiplying: red times green would give
  // black.
  green.SetColor(ShaderProperty::Color, {0, 1, 0, 1});

  engine::Material halfWhite = unlit({1, 1, 1, 0.5f});
  halfWhite.blend = engine::BlendMode::Transparent;

  auto stripes = std::make_shared<engine::Texture>(2, 1, std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 255, 255});
  // Keeps the red and blue texels pure; smoothing would mix them near their borders.
  stripes->filter = engine::TextureFilter::Point;
  engine::Material tiled = white;
  tiled.mainTexture = stripes;
  // The quad is 6 wide in a 5.77 wide view, so column 10 has u of about 0.18, shifted to 0.68:
  // blue. Column 54 has about 0.84, shifted to 1.34, which wraps to 0.34: red.
  tiled.mainTextureOffset = {0.5f, 0.0f};

  engine::Material height(engine::Shader::Get(engine::ShaderKind::HeightGradient));
  height.SetColor({1, 1, 1, 1});
  height.SetColor(ShaderProperty::BottomColor, {0, 0, 0, 1});
  engine::MaterialPropertyBlock range;
  // Matches the 4 unit tall quad centred on height 0. Row 32 lies half a pixel above the middle,
  // at about 0.51 instead of 0.5, which the probe's wider tolerance of 8 absorbs.
  range.SetFloat(ShaderProperty::HeightMin, -2.0f);
  range.SetFloat(ShaderProperty::HeightMax, 2.0f);

  engine::FogSettings fog;
  fog.enabled = true;
  fog.color = {0, 0, 0, 1};
  fog.start = 10.0f;
  fog.end = 50.0f;
  // With a white quad and black fog, the pixel's brightness is the visibility itself, so this
  // value serves directly as the expected colour.
  const float fogged = fog.Visibility(30.0f);

  // At distance 5 with a 60 degree field of view the view is 2 * 5 * tan(30) = 5.77 units tall.
  const glm::vec2 cover(6.0f, 6.0f);
  const std::vector<Scene> scenes = {
      {"a property block overrides one renderer's colour only",
       [&](engine::DrawList& l) {
         // Two 3 wide quads at x -1.5 and 1.5 meet in the centre, which puts columns 16 and 48
         // near the middle of each.
         l.AddMesh(quad, red, At({-1.5f, 0, 5}, {3, 6}));
         l.AddMesh(quad, red, At({1.5f, 0, 5}, {3, 6}), &green);
       },
       {{"left, no block", {16, 32}, {1, 0, 0, 1}}, {"right, green block", {48, 32}, {0, 1, 0, 1}}}},
      {"fog matches the CPU's visibility",
       [&](engine::DrawList& l) {
         l.environment.fog = fog;
         l.AddMesh(quad, white, At({0, 0, 30}, {40, 40}));
       },
       {{"centre at distance 30", {32, 32}, glm::vec4(glm::vec3(fogged), 1)}}},
      {"back faces are culled unless the material draws both sides",
       [&](engine::DrawList& l) {
         l.AddMesh(quad, white, At({-1.5f, 0, 5}, {3, 6}, 180.0f));
         l.AddMesh(quad, twoSided, At({1.5f, 0, 5}, {3, 6}, 180.0f));
       },
       {{"culled", {16, 32}, {0, 0, 0, 1}}, {"two-sided", {48, 32}, {1, 1, 1, 1}}}},
      {"texture offset shifts the image",
       [&](engine::DrawList& l) { l.AddMesh(quad, tiled, At({0, 0, 5}, cover)); },
       {{"left shows the texture's right half", {10, 32}, {0, 0, 1, 1}},
        {"right wraps to the left half", {54, 32}, {1, 0, 0, 1}}}},
      {"height gradient runs from the bottom colour to the main colour",
       [&](engine::DrawList& l) { l.AddMesh(quad, height, At({0, 0, 5}, {6, 4}), &range); },
       {{"middle height", {32, 32}, {0.5f, 0.5f, 0.5f, 1}, 8}}},
      {"a half transparent quad blends over what is behind it",
       [&](engine::DrawList& l) {
         // The nearer, transparent quad is added first on purpose: half white plus half red gives
         // (1, 0.5, 0.5) only if the red one is already drawn when it blends.
         l.AddMesh(quad, halfWhite, At({0, 0, 4}, cover));
         l.AddMesh(quad, red, At({0, 0, 8}, {20, 20}));
       },
       {{"centre", {32, 32}, {1, 0.5f, 0.5f, 1}, 3}}},
      {"a filled sprite shows only its filled part",
       [&](engine::DrawList& l) {
         // A quarter of 64 rows is 16, so rows 48 to 63 are filled: 56 lies inside and 40 below.
         l.AddFilledSprite({0, 0, kSize, kSize}, engine::Sprite{}, {1, 1, 1, 1}, engine::FillMethod::Vertical,
                           engine::FillOrigin::End, 0.25f);
       },
       {{"top quarter", {32, 56}, {1, 1, 1, 1}}, {"below it", {32, 40}, {0, 0, 0, 1}}}},
  };

  int failures = 0;
  for (const Scene& scene : scenes) {
    engine::DrawList list = BaseList();
    scene.fill(list);
    backend.Render(list, kSize, kSize);
    // Read before the swap, since a back buffer's contents are undefined after it.
    const engine::Texture frame = backend.ReadPixels();
    window->SwapBuffers();
    for (const Probe& p : scene.probes) {
      // Probes count rows from the bottom and the texture from the top: probe row 56 is texture
      // row 7.
      const glm::u8vec4 got = frame.Pixel(p.pixel.x, kSize - 1 - p.pixel.y);
      bool ok = true;
      for (int c = 0; c < 3; ++c)
        ok &= std::abs(static_cast<int>(got[c]) - static_cast<int>(std::lround(p.expected[c] * 255.0f))) <= p.tolerance;
      if (!ok) {
        ++failures;
        std::fprintf(stderr, "render_gl_checks: %s: %s: got (%d, %d, %d), expected (%.0f, %.0f, %.0f)\n",
                     scene.name.c_str(), p.what, got.r, got.g, got.b, p.expected.r * 255, p.expected.g * 255,
                     p.expected.b * 255);
      }
    }
  }
  if (!failures) std::printf("render_gl_checks: %zu scenes ok\n", scenes.size());
  return failures ? 1 : 0;
}
