/*
 * Submits draw lists to the null back end and reads what it reports: counters, a read-back frame,
 * laid-out glyphs and mesh visibility. A test fills the list and its camera, calls Render with a
 * target size, then inspects the result. The font is shared by the whole suite, while the back end
 * and list are new for each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/render/DrawList.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShaderProperty.h"
#include "PalomirBuildInfo.h"

#include <glm/gtc/matrix_transform.hpp>
#include "PalomirBuildInfo.h"

namespace {

class NullRenderBackendTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    font_ = engine::Font::Load(std::filesystem::path(PALOMIR_ASSETS_DIR) / "fonts" / "DejaVuSans-Bold.ttf");
  }
  // Releases the font when the suite ends instead of leaving it to static destruction at exit.
  static void TearDownTestSuite() { font_.reset(); }
  engine::TextStyle Style() const {
    engine::TextStyle s;
    // The style holds a plain pointer, which stays valid because the suite keeps the font alive.
    s.font = font_.get();
    return s;
  }
  static std::shared_ptr<engine::Font> font_;
  engine::NullRenderBackend backend;
  engine::DrawList list;
};
std::shared_ptr<engine::Font> NullRenderBackendTest::font_;

}  // namespace

TEST_F(NullRenderBackendTest, CountsWhatWasSubmittedAsTheWindowedBackEndDoes) {
  const engine::Mesh box = engine::MeshFactory::Box();
  const engine::Material lit(engine::Shader::Get(engine::ShaderKind::Lit));
  engine::ParticleSettings s;
  s.rateOverTime = 0;
  s.bursts = {{0.0f, 12}};
  engine::ParticleSystem sparks(s);
  sparks.Play();
  // The burst fires during this step. Without it the system would hold no particles to count.
  sparks.Simulate(0.02f);

  list.AddMesh(box, lit, glm::mat4(1.0f));
  list.AddMesh(box, lit, glm::mat4(1.0f));
  list.AddParticles(sparks, lit);
  list.AddSolidQuad({0, 0, 10, 10}, glm::vec4(1));
  engine::TextStyle shadowed = Style();
  shadowed.shadow = true;
  list.AddText("AB", {0, 0, 200, 50}, shadowed);
  list.camera.position = {0, 0, -10};
  list.AddWorldText("+5", {0, 0, 0}, 1.0f, Style());
  list.AddWorldText("hidden", {0, 0, -20}, 1.0f, Style());  // behind the camera
  backend.Render(list, 540, 960);

  const engine::RenderStats& st = backend.LastFrame();
  EXPECT_EQ(st.meshes, 2);
  EXPECT_EQ(st.particles, 12);
  EXPECT_EQ(st.uiItems, 2);
  // The shadow draws the two letters of "AB" a second time, giving 4, and "+5" adds 2. The text
  // behind the camera adds neither glyphs nor a world text.
  EXPECT_EQ(st.glyphs, 4 + 2);
  EXPECT_EQ(st.worldTexts, 1);
  EXPECT_EQ(st.frames, 1);

  list.Clear();
  backend.Render(list, 540, 960);
  EXPECT_EQ(backend.LastFrame().meshes, 0);
  EXPECT_EQ(backend.LastFrame().glyphs, 0);
  // The frame counter runs on across renders, while the other counters start again with each
  // frame.
  EXPECT_EQ(backend.LastFrame().frames, 2);
}

TEST_F(NullRenderBackendTest, ReadsBackAFrameOfTheBackgroundAtTheRenderedSize) {
  list.camera.backgroundColor = {1, 0, 0, 1};
  backend.Render(list, 64, 32);
  const engine::Texture frame = backend.ReadPixels();
  EXPECT_EQ(frame.Width(), 64);
  EXPECT_EQ(frame.Height(), 32);
  EXPECT_EQ(frame.Pixel(10, 10), glm::u8vec4(255, 0, 0, 255));
}

TEST_F(NullRenderBackendTest, WorldTextScalesWithDistanceLikeTheSceneAroundIt) {
  list.camera.position = {0, 0, 0};
  list.AddWorldText("8", {0, 0, 10}, 1.0f, Style());
  list.AddWorldText("8", {0, 0, 20}, 1.0f, Style());
  backend.Render(list, 540, 960);
  // Check through a mirror of what was laid out: draw each alone and compare glyph heights.
  engine::DrawList near, far;
  near.AddWorldText("8", {0, 0, 10}, 1.0f, Style());
  far.AddWorldText("8", {0, 0, 20}, 1.0f, Style());
  // Draw is overridden to reach the protected glyph list after the base class has laid the text
  // out, which is when the height can be measured.
  struct Probe : engine::NullRenderBackend {
    float height = 0;
    void Draw(const engine::DrawList& l, const engine::Camera& c, int w, int h) override {
      NullRenderBackend::Draw(l, c, w, h);
      // A text that produced no glyphs reports zero height, and the check on b stops the test
      // before that could become a divisor.
      height = glyphs_.empty() ? 0 : glyphs_[0].max.y - glyphs_[0].min.y;
    }
  } a, b;
  a.Render(near, 540, 960);
  b.Render(far, 540, 960);
  ASSERT_GT(b.height, 0.0f);
  // Doubling the distance from 10 to 20 halves the projected size, hence a ratio of 2.
  EXPECT_NEAR(a.height / b.height, 2.0f, 0.1f);
}

TEST_F(NullRenderBackendTest, ReportsWhichMeshesTheCameraCanSee) {
  const engine::Mesh box = engine::MeshFactory::Box();
  engine::Material outlined(engine::Shader::Get(engine::ShaderKind::LitOutline));
  const engine::Material lit(engine::Shader::Get(engine::ShaderKind::Lit));
  // At depth 10 the view reaches 10 * tan(30°) = 5.77 up and, at 9:16, 3.25 sideways. A box
  // centred at y = 7.6 is 1.83 above the top edge, which an outline of 2 units can bridge, while
  // the plain box stays out.
  struct Case {
    const char* name;
    glm::vec3 position;
    const engine::Material* material;
    uint8_t visible;
  };
  outlined.SetFloat(engine::ShaderProperty::Outline, 2000.0f);  // 2 units
  // Default camera at the origin looking along +z, 60 degrees tall, 9:16.
  const Case cases[] = {
      {"straight ahead", {0, 0, 10}, &lit, 1},
      {"behind", {0, 0, -10}, &lit, 0},
      {"far off to the right", {30, 0, 10}, &lit, 0},
      {"above the view", {0, 30, 10}, &lit, 0},
      {"straddling the left edge", {-3.3f, 0, 10}, &lit, 1},
      {"beyond the far plane", {0, 0, 1005}, &lit, 0},
      {"just outside, its outline reaching in", {0, 7.6f, 10}, &outlined, 1},
      {"just outside without an outline", {0, 7.6f, 10}, &lit, 0},
  };
  // Visibility is reported in the order of submission, so entry i of the result belongs to case i.
  for (const auto& c : cases) list.AddMesh(box, *c.material, glm::translate(glm::mat4(1.0f), c.position));
  backend.Render(list, 540, 960);
  // The size is asserted first because the loop below indexes the result by case.
  ASSERT_EQ(backend.MeshVisibility().size(), std::size(cases));
  int seen = 0;
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(backend.MeshVisibility()[i], cases[i].visible) << cases[i].name;
    seen += cases[i].visible;
  }
  EXPECT_EQ(backend.LastFrame().visibleMeshes, seen);
}
