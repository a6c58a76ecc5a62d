#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/ImageFill.h"

using engine::FillMethod;
using engine::FillOrigin;
using engine::ImageFill;
using engine::ScreenRect;

TEST(ImageFill, CutsTheRectangleAndTheTextureFromTheChosenEdge) {
  struct Case {
    std::string name;
    FillMethod method;
    FillOrigin origin;
    float amount;
    ScreenRect rect;
    glm::vec2 uvMin, uvMax;
  };
  const ScreenRect r{10, 20, 200, 50};
  // A sprite that uses the middle of its atlas: uv (0.2, 0.4) to (0.6, 0.8).
  const std::vector<Case> cases = {
      {"left quarter", FillMethod::Horizontal, FillOrigin::Start, 0.25f, {10, 20, 50, 50}, {0.2f, 0.4f}, {0.3f, 0.8f}},
      {"right quarter", FillMethod::Horizontal, FillOrigin::End, 0.25f, {160, 20, 50, 50}, {0.5f, 0.4f}, {0.6f, 0.8f}},
      {"bottom half", FillMethod::Vertical, FillOrigin::Start, 0.5f, {10, 20, 200, 25}, {0.2f, 0.4f}, {0.6f, 0.6f}},
      {"top half", FillMethod::Vertical, FillOrigin::End, 0.5f, {10, 45, 200, 25}, {0.2f, 0.6f}, {0.6f, 0.8f}},
      {"empty", FillMethod::Horizontal, FillOrigin::Start, 0.0f, {10, 20, 0, 50}, {0.2f, 0.4f}, {0.2f, 0.8f}},
      {"over full is full", FillMethod::Horizontal, FillOrigin::End, 1.7f, r, {0.2f, 0.4f}, {0.6f, 0.8f}},
      {"negative is empty", FillMethod::Vertical, FillOrigin::End, -1.0f, {10, 70, 200, 0}, {0.2f, 0.8f}, {0.6f, 0.8f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto got = ImageFill::Apply(r, {0.2f, 0.4f}, {0.6f, 0.8f}, c.method, c.origin, c.amount);
    EXPECT_FLOAT_EQ(got.rect.x, c.rect.x);
    EXPECT_FLOAT_EQ(got.rect.y, c.rect.y);
    EXPECT_FLOAT_EQ(got.rect.width, c.rect.width);
    EXPECT_FLOAT_EQ(got.rect.height, c.rect.height);
    EXPECT_NEAR(got.uvMin.x, c.uvMin.x, 1e-6f);
    EXPECT_NEAR(got.uvMin.y, c.uvMin.y, 1e-6f);
    EXPECT_NEAR(got.uvMax.x, c.uvMax.x, 1e-6f);
    EXPECT_NEAR(got.uvMax.y, c.uvMax.y, 1e-6f);
  }
}
