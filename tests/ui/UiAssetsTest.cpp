// Sprites and fonts named by UI files.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/Assets.h"
#include "engine/assets/SceneFile.h"
#include "engine/render/DrawList.h"
#include "engine/render/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMetrics.h"
#include "engine/ui/UiAssets.h"
#include "engine/ui/UiRenderer.h"
#include "ui/UiFixture.h"
#include "PalomirBuildInfo.h"

namespace {

class UiAssetsTest : public testing_support::UiFixture {
 protected:
  // The base SetUp comes first, as the canvas is needed by Instantiate. The dot is 8x4 so that its
  // width can be recognised after loading. The font is a real one copied in, since text can only
  // be measured with real glyphs; copy_file throws if the source is absent.
  void SetUp() override {
    UiFixture::SetUp();
    std::filesystem::create_directories(root_ / "sprites");
    engine::Texture::Solid(8, 4, glm::vec4(1, 0, 0, 1)).WritePng(root_ / "sprites" / "dot.png");
    std::filesystem::create_directories(root_ / "fonts");
    std::filesystem::copy_file(std::filesystem::path(PALOMIR_ASSETS_DIR) / "fonts" / "DejaVuSans.ttf",
                               root_ / "fonts" / "DejaVuSans.ttf");
  }
  // Takes one or more component objects as JSON, separated by commas, and puts them on a single
  // object under the root canvas. Each call overwrites the same template file, so the tests rely
  // on the new text being read every time.
  engine::GameObject* Instantiate(const std::string& components) {
    WriteAsset("templates/Widget.json", R"({"objects": [{"id": 1, "name": "Widget", "components": [)" + components +
                                            "]}]}");
    return engine::InstantiateTemplate("Widget", canvasObject_);
  }
};

TEST_F(UiAssetsTest, ImagesNameTheirSpriteByPathAndShareTheTexture) {
  engine::GameObject* a = Instantiate(R"({"type": "engine.ui.Image", "fields": {"sprite": "sprites/dot"}})");
  engine::GameObject* b = Instantiate(R"({"type": "engine.ui.Image", "fields": {"sprite": "sprites/dot"}})");
  const engine::Sprite& sa = a->GetComponent<engine::Image>()->sprite;
  ASSERT_NE(sa.texture, nullptr);
  EXPECT_EQ(sa.texture->Width(), 8);
  // Compares pointers, not pixels: both images must hold the very same texture object.
  EXPECT_EQ(sa.texture, b->GetComponent<engine::Image>()->sprite.texture);
}

TEST_F(UiAssetsTest, ReleasingUnusedAssetsDropsImagesAndFontsNothingHolds) {
  engine::Texture::Solid(2, 2, glm::vec4(0, 0, 1, 1)).WritePng(root_ / "sprites" / "ring.png");
  engine::GameObject* gone = Instantiate(R"({"type": "engine.ui.Image", "fields": {"sprite": "sprites/dot"}})");
  engine::GameObject* stays = Instantiate(R"({"type": "engine.ui.Image", "fields": {"sprite": "sprites/ring"}})");
  // Weak pointers let the test watch the dot and the font without keeping them alive. For the ring
  // a raw pointer serves as its identity, because a shared one would hold the texture itself and
  // defeat the final check.
  const std::weak_ptr<const engine::Texture> dot = gone->GetComponent<engine::Image>()->sprite.texture;
  const engine::Texture* ring = stays->GetComponent<engine::Image>()->sprite.texture.get();
  // The returned font is dropped at the end of this statement, so from here on no object in the
  // test holds it.
  const std::weak_ptr<const engine::Font> font = engine::UiAssets::LoadFont("fonts/DejaVuSans");
  // The image has to be gone before the release, since its sprite holds a reference to the dot.
  engine::DestroyImmediate(gone);
  engine::Assets::ReleaseUnused();
  EXPECT_TRUE(dot.expired());
  EXPECT_TRUE(font.expired());
  // The same address shows that the ring survived the release and was not loaded a second time.
  EXPECT_EQ(engine::UiAssets::LoadSprite("sprites/ring").texture.get(), ring) << "still held by an image";
}

TEST_F(UiAssetsTest, ABadSpriteOrFontPathIsALoadErrorNamingTheFileAndField) {
  // Covers a missing sprite, a path that climbs out of the asset folder, a value of the wrong type
  // and a missing font. For missing files the message must include the extension the loader adds.
  const struct {
    const char* component;
    const char* mentions;
  } cases[] = {
      {R"({"type": "engine.ui.Image", "fields": {"sprite": "sprites/missing"}})", "sprites/missing.png"},
      {R"({"type": "engine.ui.Image", "fields": {"sprite": "../secret"}})", "sprite"},
      {R"({"type": "engine.ui.Image", "fields": {"sprite": 3}})", "sprite"},
      {R"({"type": "engine.ui.Text", "fields": {"font": "fonts/Nope"}})", "fonts/Nope.ttf"},
  };
  for (const auto& c : cases) {
    try {
      Instantiate(c.component);
      // Reached only if nothing was thrown. The failure is not fatal, so the remaining cases still
      // run.
      ADD_FAILURE() << "accepted " << c.component;
    } catch (const engine::LoadError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find("templates/Widget"), std::string::npos) << what;
      EXPECT_NE(what.find(c.mentions), std::string::npos) << what;
    }
  }
}

TEST_F(UiAssetsTest, TextWithAFontIsMeasuredByThatFont) {
  // The rect starts at the canvas's left edge, so the x of a text run equals the width of the text
  // before it.
  engine::GameObject* o = Instantiate(R"({"type": "engine.ui.RectTransform",
      "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [800, 100]}},
    {"type": "engine.ui.Text", "fields": {"font": "fonts/DejaVuSans", "fontSize": 40,
      "text": "Wide <color=#ff0000>WWW</color> i"}})");
  auto* text = o->GetComponent<engine::Text>();
  ASSERT_NE(text->UsedFont(), nullptr);
  engine::DrawList list;
  engine::UiRenderer::Draw(list);
  // The colour tags split the line into three runs: "Wide ", "WWW" and " i". The check is fatal
  // because the lines below index the second run.
  ASSERT_EQ(list.Ui().size(), 3u);
  // The trailing space counts towards the width, as the coloured run starts after it.
  const float expected = text->UsedFont()->LineWidth("Wide ", 40.0f);
  EXPECT_FLOAT_EQ(list.Ui()[1].rect.x, expected);
  EXPECT_EQ(list.Ui()[1].style.font, text->UsedFont());
}

}  // namespace
