#include <gtest/gtest.h>

#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/Camera.h"

namespace {

engine::Camera TiltedCamera() {
  engine::Camera c;
  c.position = {3.0f, 5.0f, -10.0f};
  c.rotation = glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 1, 0)) * glm::angleAxis(glm::radians(15.0f), glm::vec3(1, 0, 0));
  c.fieldOfView = 55.0f;
  c.SetPixelSize(540, 960);
  return c;
}

}  // namespace

TEST(Camera, WorldAndScreenPointsRoundTrip) {
  const engine::Camera c = TiltedCamera();
  const std::vector<glm::vec3> points = {{0, 0, 0}, {3, 5, 20}, {-8, 2, 15}, {10, -4, 40}, {3.5f, 6, -9}};
  for (const auto& p : points) {
    SCOPED_TRACE(testing::Message() << p.x << "," << p.y << "," << p.z);
    const glm::vec3 s = c.WorldToScreenPoint(p);
    const glm::vec3 back = c.ScreenToWorldPoint(s);
    EXPECT_NEAR(glm::distance(back, p), 0.0f, 1e-3f);
  }
}

// The GL back end draws with the matrices; picking uses the screen formulas. They must agree,
// or a tap lands somewhere other than what is drawn under the finger.
TEST(Camera, ScreenPointsMatchWhatTheProjectionMatrixDraws) {
  const engine::Camera c = TiltedCamera();
  const glm::mat4 vp = c.ProjectionMatrix() * c.ViewMatrix();
  for (const glm::vec3 p : {glm::vec3(0, 0, 0), glm::vec3(4, 7, 12), glm::vec3(-3, 1, 30)}) {
    const glm::vec4 clip = vp * glm::vec4(p, 1.0f);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    const glm::vec2 pixel = (ndc + 1.0f) * 0.5f * glm::vec2(540, 960);
    const glm::vec3 s = c.WorldToScreenPoint(p);
    EXPECT_NEAR(s.x, pixel.x, 0.01f);
    EXPECT_NEAR(s.y, pixel.y, 0.01f);
    EXPECT_GT(clip.w, 0.0f);
  }
}

TEST(Camera, LooksAlongPlusZWithXRightAndYUp) {
  engine::Camera c;
  c.SetPixelSize(540, 960);
  EXPECT_NEAR(c.WorldToScreenPoint({0, 0, 10}).x, 270.0f, 1e-3f);
  EXPECT_NEAR(c.WorldToScreenPoint({0, 0, 10}).z, 10.0f, 1e-5f);
  EXPECT_GT(c.WorldToScreenPoint({1, 0, 10}).x, 270.0f);
  EXPECT_GT(c.WorldToScreenPoint({0, 1, 10}).y, 480.0f);
  EXPECT_LT(c.WorldToScreenPoint({0, 0, -10}).z, 0.0f);
  // Top edge of the view is half the field of view above the axis.
  const glm::vec3 top = c.ScreenPointToRay({270.0f, 960.0f}).direction;
  EXPECT_NEAR(glm::degrees(std::asin(top.y)), 30.0f, 1e-3f);
}

TEST(Camera, RayThroughAScreenPointPassesThroughTheWorldPointShownThere) {
  const engine::Camera c = TiltedCamera();
  const glm::vec3 target(6, 2, 25);
  const glm::vec3 s = c.WorldToScreenPoint(target);
  const engine::Camera::Ray ray = c.ScreenPointToRay({s.x, s.y});
  EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
  const glm::vec3 toTarget = target - ray.origin;
  EXPECT_NEAR(glm::length(glm::cross(toTarget, ray.direction)), 0.0f, 1e-3f);
  EXPECT_GT(glm::dot(toTarget, ray.direction), 0.0f);
  // The ray starts on the near plane.
  EXPECT_NEAR(c.WorldToScreenPoint(ray.origin).z, c.nearClip, 1e-4f);
  EXPECT_EQ(c.ScreenToViewportPoint({270, 240}), glm::vec2(0.5f, 0.25f));
}
