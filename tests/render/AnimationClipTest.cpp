#include <gtest/gtest.h>

#include "engine/assets/SceneFile.h"
#include "engine/core/GameObject.h"
#include "engine/math/MathHelpers.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/scene/AnimatorComponent.h"
#include "fakes/EngineFixture.h"
#include "fakes/LogCapture.h"

using engine::AnimationClip;

TEST(AnimationClip, KeysArePassedThroughAndTheEndsHold) {
  const std::vector<glm::vec4> keys = {{0, 0, 0, 0}, {1, 10, 0, 0}, {2, 0, 0, 0}, {3, -10, 5, 0}};
  struct Case {
    float t;
    float x;
  } cases[] = {{-1, 0}, {0, 0}, {1, 10}, {2, 0}, {3, -10}, {9, -10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    EXPECT_NEAR(AnimationClip::SampleKeys(keys, c.t).x, c.x, 1e-5f);
  }
  const float between = AnimationClip::SampleKeys(keys, 0.5f).x;
  EXPECT_GT(between, 5.0f) << "the spline bulges towards the peak rather than cutting the corner";
  EXPECT_LT(between, 10.0f);
  EXPECT_EQ(AnimationClip::SampleKeys({{0, 1, 2, 3}}, 5.0f), glm::vec3(1, 2, 3)) << "one key is a constant";
}

TEST(AnimationClip, ClipTimeWrapsALoopAndClampsAOneShot) {
  AnimationClip clip;
  clip.length = 2.0f;
  struct Case {
    bool loop;
    float stateTime, expected;
  } cases[] = {{true, 0.5f, 0.5f}, {true, 2.5f, 0.5f}, {true, 4.0f, 0.0f},
               {false, 0.5f, 0.5f}, {false, 2.5f, 2.0f}, {false, -1.0f, 0.0f}};
  for (const Case& c : cases) {
    clip.loop = c.loop;
    EXPECT_NEAR(clip.ClipTime(c.stateTime), c.expected, 1e-6f) << c.loop << " " << c.stateTime;
  }
}

TEST(AnimationClip, ProblemNamesTheFaultyCurve) {
  struct Case {
    const char* name;
    AnimationClip clip;
    const char* expected;
  } cases[] = {
      {"fine", {1.0f, true, {{"Arm", {{0, 0, 0, 0}, {1, 0, 1, 0}}, {}}}}, ""},
      {"zero length", {0.0f, true, {}}, "length"},
      {"keys backwards", {1.0f, true, {{"Arm", {}, {{0.5f, 0, 0, 0}, {0.2f, 0, 0, 0}}}}},
       "curves[0].rotation: keys out of time order at key 1"},
      {"two keys at once", {1.0f, true, {{"Arm", {{0, 0, 0, 0}, {0, 1, 0, 0}}, {}}}},
       "curves[0].position: keys out of time order"},
      {"no path", {1.0f, true, {{"", {}, {}}}}, "curves[0].path"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string problem = c.clip.Problem();
    if (std::string(c.expected).empty()) {
      EXPECT_EQ(problem, "");
    } else {
      EXPECT_NE(problem.find(c.expected), std::string::npos) << problem;
    }
  }
}

namespace {

// "Swing" turns Arm about z from 0 to 90 degrees over a second; "Lift" raises it to y = 2.
constexpr const char* kTemplate = R"({"objects": [
  {"id": 1, "name": "Figure", "components": [{"id": 10, "type": "engine.render.Animator", "fields": {
    "crossFade": 0.5,
    "states": [{"name": "Swing", "clip": "clips/Swing"}, {"name": "Lift", "clip": "clips/Lift"},
               {"name": "Broken", "clip": "clips/Missing"}],
    "transitions": [{"trigger": "Lift", "to": "Lift"}, {"trigger": "Broken", "to": "Broken"}]}}]},
  {"id": 2, "name": "Body", "parent": 1, "components": []},
  {"id": 3, "name": "Arm", "parent": 2, "position": [1, 0, 0], "components": []}
]})";

class AnimatorClipTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    WriteAsset("clips/Swing.json", R"({"length": 1, "loop": false, "curves": [
      {"path": "Body/Arm", "rotation": [[0, 0, 0, 0], [1, 0, 0, 90]]}]})");
    WriteAsset("clips/Lift.json", R"({"length": 1, "curves": [
      {"path": "Body/Arm", "position": [[0, 1, 2, 0], [1, 1, 2, 0]], "rotation": [[0, 0, 0, 0], [1, 0, 0, 0]]}]})");
    WriteAsset("clips/Missing.json", R"({"length": 1, "curves": [
      {"path": "Body/Leg", "position": [[0, 5, 5, 5]]}, {"path": "Body/Arm", "position": [[0, 7, 0, 0]]}]})");
    WriteAsset("templates/Figure.json", kTemplate);
    figure = engine::InstantiateTemplate("Figure");
    animator = figure->GetComponent<engine::AnimatorComponent>();
    arm = &figure->GetTransform().Find("Body/Arm")->Owner();
  }
  float ArmAngle() const { return glm::degrees(glm::angle(arm->GetTransform().LocalRotation())); }

  engine::GameObject* figure = nullptr;
  engine::AnimatorComponent* animator = nullptr;
  engine::GameObject* arm = nullptr;
};

}  // namespace

TEST_F(AnimatorClipTest, AStatePlaysItsClipOnTheObjectsItNames) {
  Frames(30);  // half a second
  EXPECT_NEAR(ArmAngle(), 45.0f, 3.0f);
  Frames(60);
  EXPECT_NEAR(ArmAngle(), 90.0f, 0.5f) << "a one-shot clip holds its last pose";
  EXPECT_EQ(arm->GetTransform().LocalPosition(), glm::vec3(1, 0, 0)) << "no position curve, position untouched";
}

TEST_F(AnimatorClipTest, ANewStateFadesInFromThePoseTheOldOneWasPlaying) {
  Frames(90);
  ASSERT_NEAR(ArmAngle(), 90.0f, 0.5f);
  animator->SetTrigger("Lift");
  Frames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Lift");
  EXPECT_GT(ArmAngle(), 80.0f) << "the first frame of the fade is still the old pose";
  EXPECT_LT(arm->GetTransform().LocalPosition().y, 0.2f);
  Frames(15);
  EXPECT_GT(ArmAngle(), 20.0f) << "mid-fade";
  EXPECT_LT(ArmAngle(), 80.0f);
  Frames(30);
  EXPECT_NEAR(ArmAngle(), 0.0f, 0.5f);
  EXPECT_NEAR(arm->GetTransform().LocalPosition().y, 2.0f, 1e-4f);
}

TEST_F(AnimatorClipTest, ACurveNamingNoObjectIsReportedAndTheOthersStillPlay) {
  fakes::LogCapture log;
  WriteAsset("templates/Figure2.json", kTemplate);
  engine::GameObject* second = engine::InstantiateTemplate("Figure2");
  bool reported = false;
  for (const auto& line : log.Lines())
    reported = reported || (line.text.find("clips/Missing") != std::string::npos &&
                            line.text.find("Body/Leg") != std::string::npos);
  EXPECT_TRUE(reported);
  second->GetComponent<engine::AnimatorComponent>()->SetTrigger("Broken");
  Frames(40);
  EXPECT_NEAR(second->GetTransform().Find("Body/Arm")->LocalPosition().x, 7.0f, 1e-4f);
}

TEST_F(AnimatorClipTest, ADisabledAnimatorHoldsThePose) {
  Frames(30);
  const float held = ArmAngle();
  animator->SetEnabled(false);
  Frames(30);
  EXPECT_NEAR(ArmAngle(), held, 1e-3f);
}
