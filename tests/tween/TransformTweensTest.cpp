// Tween shortcuts on transforms and the authored tween component, run through the frame loop.
#include <gtest/gtest.h>

#include <ostream>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenAnimationComponent.h"
#include "engine/tween/Tweens.h"
#include "fakes/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::TransformTweens;

// Fixture with an object under a parent that sits at x = 10, so world and local positions differ
// by 10 and a shortcut that used the wrong space is caught.
class TransformTweensTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Tweens::Update is what advances the tweens; the hook ties it to the frame loop, so that
    // Frames moves them.
    engine::Loop::AddFrameHook([](float scaled, float unscaled) { engine::Tweens::Update(scaled, unscaled); },
                               engine::Loop::kTweensHook);
    parent_ = GameObject::Create("Parent");
    parent_->GetTransform().SetPosition({10, 0, 0});
    object_ = GameObject::CreateChild(*parent_, "Object");
  }
  Transform& T() { return object_->GetTransform(); }

  GameObject* parent_ = nullptr;
  GameObject* object_ = nullptr;
};

bool Near(glm::vec3 a, glm::vec3 b) { return glm::length(a - b) < 1e-3f; }

struct ShortcutCase {
  const char* name;
  std::function<engine::Tween(Transform&)> start;  // one second long
  std::function<glm::vec3(const Transform&)> read;
  glm::vec3 expected;
};
// googletest finds this overload by the argument's type and prints the case name instead of the
// object's raw bytes.
void PrintTo(const ShortcutCase& c, std::ostream* os) { *os << c.name; }


class Shortcut : public TransformTweensTest, public ::testing::WithParamInterface<ShortcutCase> {};

TEST_P(Shortcut, ReachesItsEndValueOnTheRightSpace) {
  const ShortcutCase& c = GetParam();
  c.start(T());
  // A frame is 1/60 s, so 60 frames fill the second and one more takes up rounding. By then the
  // finished tween has been killed, which the last check needs.
  Frames(61);
  EXPECT_TRUE(Near(c.read(T()), c.expected)) << c.read(T()).x << ", " << c.read(T()).y << ", " << c.read(T()).z;
  EXPECT_FALSE(engine::Tweens::IsTweening(&T())) << "done and killed";
}

// Rotations are compared by the direction they give, because q and -q are the same rotation with
// different numbers. A quarter turn about y takes forward from (0, 0, 1) to (1, 0, 0).
glm::vec3 Forward(const Transform& t) { return t.Forward(); }

INSTANTIATE_TEST_SUITE_P(
    Transform, Shortcut,
    ::testing::Values(
        ShortcutCase{"MoveToIsWorld", [](Transform& t) { return TransformTweens::MoveTo(t, {12, 3, 0}, 1); },
                     [](const Transform& t) { return t.LocalPosition(); }, {2, 3, 0}},
        ShortcutCase{"LocalMoveToIsLocal", [](Transform& t) { return TransformTweens::LocalMoveTo(t, {0, 3, 0}, 1); },
                     [](const Transform& t) { return t.Position(); }, {10, 3, 0}},
        ShortcutCase{"MoveAxisLeavesTheOtherAxes", [](Transform& t) {
                       t.SetLocalPosition({1, 2, 3});
                       return TransformTweens::LocalMoveAxisTo(t, 1, 9, 1);
                     },
                     [](const Transform& t) { return t.LocalPosition(); }, {1, 9, 3}},
        ShortcutCase{"ScaleTo", [](Transform& t) { return TransformTweens::ScaleTo(t, 2.0f, 1); },
                     [](const Transform& t) { return t.LocalScale(); }, {2, 2, 2}},
        ShortcutCase{"RotateToQuaternion", [](Transform& t) {
                       return TransformTweens::RotateTo(t, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)), 1);
                     },
                     Forward, {1, 0, 0}},
        ShortcutCase{"RotateToEulerTakesTheShortWay", [](Transform& t) {
                       // 350 degrees points the same way as -10, so the expected direction is (sin
                       // -10, 0, cos -10), about (-0.174, 0, 0.985).
                       t.SetEulerAngles({0, 10, 0});
                       return TransformTweens::RotateTo(t, glm::vec3(0, 350, 0), 1);
                     },
                     Forward, glm::vec3(std::sin(glm::radians(-10.0f)), 0, std::cos(glm::radians(-10.0f)))},
        ShortcutCase{"PunchScaleSpringsBack", [](Transform& t) {
                       // The vector is a passing offset and not an end value, hence the expected
                       // scale of 1.
                       return TransformTweens::PunchScale(t, glm::vec3(0.5f), 1);
                     },
                     [](const Transform& t) { return t.LocalScale(); }, {1, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformTweensTest, HalfwayTheWorldMoveIsBetweenStartAndEnd) {
  TransformTweens::MoveTo(T(), {20, 0, 0}, 1).SetEase(engine::Ease::Linear);
  Frames(30);
  // Half of the way from world x 10 to 20 is 15. One frame is worth 10 / 60 = 0.17, so the
  // tolerance allows for being a frame off.
  EXPECT_NEAR(T().Position().x, 15.0f, 0.2f);
}

TEST_F(TransformTweensTest, TheTransformIsTheTargetForKillAndIsTweening) {
  TransformTweens::ScaleTo(T(), 3.0f, 1);
  TransformTweens::LocalMoveTo(T(), {0, 1, 0}, 1);
  Frames(1);
  EXPECT_TRUE(engine::Tweens::IsTweening(&T()));
  // Returns the number of tweens killed; `complete` takes each to its end value first, which after
  // a single frame they could not have reached by themselves.
  EXPECT_EQ(engine::Tweens::Kill(&T(), /*complete=*/true), 2);
  EXPECT_TRUE(Near(T().LocalScale(), glm::vec3(3)));
  EXPECT_TRUE(Near(T().LocalPosition(), glm::vec3(0, 1, 0)));
}

TEST_F(TransformTweensTest, ADestroyedObjectEndsItsTweenSilently) {
  bool completed = false;
  engine::Tween tween = TransformTweens::MoveTo(T(), {0, 5, 0}, 1).OnComplete([&] { completed = true; });
  Frames(5);
  engine::Destroy(object_);
  // Twice the tween's length, so a tween that had outlived its object would have completed and set
  // the flag.
  Frames(120);  // under the address sanitizer, a write to the freed transform would fail here
  EXPECT_FALSE(tween.IsActive());
  EXPECT_FALSE(completed);
}

class TweenAnimationComponentTest : public TransformTweensTest {
 protected:
  // Puts `fields`, the text of a JSON object, into a scene with one object and loads it, so the
  // component is built from authored data. The object starts at x = 1, the value the tests come
  // back to. A bad field makes this throw engine::LoadError.
  engine::TweenAnimationComponent* Load(const std::string& fields) {
    WriteAsset("scenes/S.json", R"({"objects": [{"id": 1, "name": "Mover", "position": [1, 0, 0], "components": [
        {"type": "engine.tween.TweenAnimation", "fields": )" + fields + "}]}]}");
    engine::SceneManager::LoadNow("S");
    return GameObject::Find("Mover")->GetComponent<engine::TweenAnimationComponent>();
  }
  float X() { return GameObject::Find("Mover")->GetTransform().Position().x; }
};

TEST_F(TweenAnimationComponentTest, AutoPlayRunsFromStartAndTheTweenStaysForReplay) {
  auto* anim = Load(R"({"animationType": "Move", "endValue": [5, 0, 0], "duration": 0.5, "ease": "Linear"})");
  // 0.5 s is 30 frames, so 40 leave ten to spare. The tween has to survive its own end, as the
  // calls below play the same one again.
  Frames(40);
  EXPECT_NEAR(X(), 5.0f, 1e-4f);
  EXPECT_TRUE(anim->GetTween().IsActive()) << "not auto-killed";
  anim->PlayBackwards();
  Frames(40);
  EXPECT_NEAR(X(), 1.0f, 1e-4f);
  anim->Restart();
  Frames(15);
  EXPECT_NEAR(X(), 1.0f + 4.0f * 15.0f / 30.0f, 0.2f);
  anim->Rewind();
  EXPECT_NEAR(X(), 1.0f, 1e-4f);
  Frames(10);
  EXPECT_NEAR(X(), 1.0f, 1e-4f) << "rewound tweens stay paused";
}

TEST_F(TweenAnimationComponentTest, WithoutAutoPlayItWaitsForPlay) {
  auto* anim = Load(R"({"animationType": "Move", "endValue": [5, 0, 0], "duration": 0.5, "autoPlay": false})");
  Frames(40);
  EXPECT_NEAR(X(), 1.0f, 1e-4f);
  anim->Play();
  Frames(40);
  EXPECT_NEAR(X(), 5.0f, 1e-4f);
}

TEST_F(TweenAnimationComponentTest, RelativeYoyoLoopsComeBack) {
  Load(R"({"animationType": "LocalMove", "endValue": [2, 0, 0], "isRelative": true, "duration": 0.5,
           "loops": 2, "loopType": "Yoyo"})");
  // The end is relative, 1 + 2 = 3, and is reached after the first loop's 30 frames. The second
  // loop runs back and is over by frame 60 of the 70.
  Frames(30);
  EXPECT_NEAR(X(), 3.0f, 0.01f);
  Frames(40);
  EXPECT_NEAR(X(), 1.0f, 1e-4f);
}

TEST_F(TweenAnimationComponentTest, DestroyingTheComponentKillsItsTween) {
  auto* anim = Load(R"({"animationType": "Scale", "endValue": [2, 2, 2], "duration": 1})");
  Frames(2);
  // The handle is copied out first, because `anim` must not be used after Destroy.
  const engine::Tween tween = anim->GetTween();
  ASSERT_TRUE(tween.IsActive());
  engine::Destroy(anim);
  Frames(1);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenAnimationComponentTest, AnUnknownEaseNameIsALoadError) {
  try {
    Load(R"({"ease": "OutWobble"})");
    FAIL() << "loaded";
  } catch (const engine::LoadError& e) {
    // The message has to name both the bad value and the field. "OutWobble" does not contain
    // "ease", so the second check stands on its own.
    EXPECT_NE(std::string(e.what()).find("OutWobble"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("ease"), std::string::npos) << e.what();
  }
}

}  // namespace
