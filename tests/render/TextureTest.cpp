/*
 * Checks textures, fog and the sky gradient through the values they return, without a fixture. The
 * PNG tests go through files in the temporary directory, while the fog and sky tests compare
 * computed results with numbers worked out by hand.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/RenderEnvironment.h"
#include "engine/render/SkyGradient.h"
#include "engine/render/Texture.h"

TEST(Texture, PngRoundTripKeepsEveryPixelAndRowsRunFromTheTop) {
  // Width and height differ so that swapping them would show. The two marked pixels sit in
  // opposite corners, and the alpha of 128 checks that partial transparency survives the file.
  engine::Texture t = engine::Texture::Solid(3, 2, {0, 0, 1, 1});
  t.SetPixel(0, 0, {255, 0, 0, 255});
  t.SetPixel(2, 1, {0, 255, 0, 128});
  const auto file = std::filesystem::temp_directory_path() / "palomir_texture_test.png";
  t.WritePng(file);
  const engine::Texture back = engine::Texture::LoadPng(file);
  std::filesystem::remove(file);
  ASSERT_EQ(back.Width(), 3);
  ASSERT_EQ(back.Height(), 2);
  EXPECT_EQ(back.Pixels(), t.Pixels());
  EXPECT_EQ(back.Pixel(0, 0), glm::u8vec4(255, 0, 0, 255));
  EXPECT_EQ(back.Pixel(5, 5), glm::u8vec4(0)) << "outside reads as transparent";
}

TEST(Texture, BadFilesAndSizesAreReportedByName) {
  const auto bad = std::filesystem::temp_directory_path() / "palomir_not_an_image.png";
  std::ofstream(bad) << "not a png";
  // One file exists but is no PNG, the other does not exist; both errors must contain the path.
  for (const auto& path : {bad, std::filesystem::temp_directory_path() / "palomir_missing.png"}) {
    try {
      engine::Texture::LoadPng(path);
      ADD_FAILURE() << "no error for " << path;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
    }
  }
  std::filesystem::remove(bad);
  // 2 x 2 pixels of four bytes need 16 bytes, so 15 is one short.
  EXPECT_THROW(engine::Texture(2, 2, std::vector<uint8_t>(15)), std::invalid_argument);
  EXPECT_THROW(engine::Texture().WritePng(std::filesystem::temp_directory_path() / "palomir_empty.png"), std::runtime_error);
}

TEST(FogSettings, VisibilityFollowsTheModeAndIsFullWhenOff) {
  struct Case {
    engine::FogMode mode;
    bool enabled;
    float distance;
    float expected;
  };
  // Linear fog runs from 10 to 50: at 30 it gives (50 - 30) / 40 = 0.5, and it is clamped to 1
  // before the start and 0 past the end. The exponential modes use density * distance: 0.01 * 200
  // = 2, squared 4, hence exp(-4).
  const Case cases[] = {
      {engine::FogMode::Linear, true, 5, 1.0f},    {engine::FogMode::Linear, true, 30, 0.5f},
      {engine::FogMode::Linear, true, 80, 0.0f},   {engine::FogMode::Linear, false, 80, 1.0f},
      {engine::FogMode::Exponential, true, 100, std::exp(-1.0f)},
      {engine::FogMode::ExponentialSquared, true, 100, std::exp(-1.0f)},
      {engine::FogMode::ExponentialSquared, true, 200, std::exp(-4.0f)},
  };
  for (const auto& c : cases) {
    engine::FogSettings fog;
    fog.enabled = c.enabled;
    fog.mode = c.mode;
    fog.start = 10;
    fog.end = 50;
    fog.density = 0.01f;
    EXPECT_NEAR(fog.Visibility(c.distance), c.expected, 1e-5f) << static_cast<int>(c.mode) << " at " << c.distance;
  }
}

TEST(SkyGradient, GoesFromGroundThroughHorizonToTop) {
  const glm::vec4 top(0, 0, 1, 1), horizon(1, 1, 1, 1), ground(0, 1, 0, 1);
  // The direction need not have unit length: (0, 5, 0) still gives exactly the top colour.
  EXPECT_EQ(engine::SkyGradient::Evaluate(top, horizon, ground, {0, 5, 0}), top);
  EXPECT_EQ(engine::SkyGradient::Evaluate(top, horizon, ground, {1, 0, 0}), horizon);
  EXPECT_EQ(engine::SkyGradient::Evaluate(top, horizon, ground, {0, -1, 0}), ground);
  // Halfway up, white blends towards blue, so blue stays at 1 while red drops.
  const glm::vec4 up45 = engine::SkyGradient::Evaluate(top, horizon, ground, {1, 1, 0});
  EXPECT_GT(up45.b, up45.r);
}
