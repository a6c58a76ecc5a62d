/*
 * Exercises an animation object that builds a tween through a factory function and then replays it
 * with Play, Rewind, Restart and PlayBackwards. A test makes the animation over the fixture's
 * scale field, calls Create, moves time by hand with Step and compares the scale it finds. The
 * builds counter separates a replay of the kept tween from a fresh build by the factory.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/tween/TweenAnimation.h"
#include "engine/tween/Tweens.h"
#include "tween/TweenFixture.h"

namespace {

using engine::Ease;
using engine::Tween;
using engine::TweenAnimation;
using engine::TweenAnimationSettings;
using engine::Tweens;

class TweenAnimationTest : public TweenFixture {
 protected:
  float scale = 0.0f;
  int builds = 0;

  // A scale pop to 1, as a banner's authored animation would be set up.
  std::unique_ptr<TweenAnimation> Make(TweenAnimationSettings settings) {
    // Overrides any ease the caller set. With the default length of one second, scale then equals
    // the elapsed seconds.
    settings.ease = Ease::Linear;
    return std::make_unique<TweenAnimation>(settings, [this](float duration) {
      ++builds;
      return Tweens::To<float>([this] { return scale; }, [this](const float& v) { scale = v; }, 1.0f, duration);
    });
  }
};

TEST_F(TweenAnimationTest, AutoPlayStartsAtCreationAndStaysAfterTheEnd) {
  auto anim = Make({});
  anim->Create();
  Step(0.5f);
  EXPECT_FLOAT_EQ(scale, 0.5f);
  Step(1.0f);
  EXPECT_FLOAT_EQ(scale, 1.0f);
  EXPECT_FALSE(anim->IsPlaying());
  EXPECT_TRUE(anim->GetTween().IsActive());  // kept for replays
}

TEST_F(TweenAnimationTest, WithoutAutoPlayWaitsForPlay) {
  TweenAnimationSettings settings;
  settings.autoPlay = false;
  auto anim = Make(settings);
  anim->Create();
  Step(0.5f);
  EXPECT_FLOAT_EQ(scale, 0.0f);
  anim->Play();
  Step(0.5f);
  EXPECT_FLOAT_EQ(scale, 0.5f);
}

TEST_F(TweenAnimationTest, RestartRewindAndPlayBackwards) {
  auto anim = Make({});
  anim->Create();
  // Runs to 1 first, so 0.25 s backwards gives 0.75. Restart must drop both that position and the
  // backward direction.
  Step(1.0f);
  anim->PlayBackwards();  // a banner hiding
  Step(0.25f);
  EXPECT_FLOAT_EQ(scale, 0.75f);
  anim->Restart();  // shown again before it was hidden
  EXPECT_FLOAT_EQ(scale, 0.0f);
  Step(0.5f);
  EXPECT_FLOAT_EQ(scale, 0.5f);
  anim->Rewind();
  EXPECT_FLOAT_EQ(scale, 0.0f);
  EXPECT_FALSE(anim->IsPlaying());
  Step(0.5f);
  EXPECT_FLOAT_EQ(scale, 0.0f);
  anim->Play();  // rewind then play
  Step(0.25f);
  EXPECT_FLOAT_EQ(scale, 0.25f);
  // All the replays above reuse one tween; the factory ran only inside the first build.
  EXPECT_EQ(builds, 1);
}

TEST_F(TweenAnimationTest, FromRunsFromTheAuthoredValueToTheCurrentOne) {
  TweenAnimationSettings settings;
  settings.isFrom = true;
  scale = 0.2f;
  auto anim = Make(settings);
  anim->Create();
  // No Step has run yet: Create itself writes the authored 1, then the tween heads for the 0.2
  // read from scale.
  EXPECT_FLOAT_EQ(scale, 1.0f);
  Step(1.0f);
  EXPECT_FLOAT_EQ(scale, 0.2f);
  anim->Rewind();
  EXPECT_FLOAT_EQ(scale, 1.0f);
}

TEST_F(TweenAnimationTest, EasesWithItsCurveWhenAsked) {
  TweenAnimationSettings settings;
  settings.useCurve = true;
  settings.curve = engine::Curve({{0, 0, 0, 0}, {1, 1, 0, 0}});  // smoothstep
  auto anim = Make(settings);
  anim->Create();
  Step(0.25f);
  // Smoothstep is 3t² - 2t³, so at 0.25 it gives 0.1875 - 0.03125 = 0.15625. The linear ease from
  // Make would give 0.25.
  EXPECT_NEAR(scale, 0.15625f, 1e-5f);
}

TEST_F(TweenAnimationTest, RebuildsAKilledTweenWhenPlayedAgain) {
  auto anim = Make({});
  anim->Create();
  Step(0.5f);
  anim->Kill();
  EXPECT_FALSE(anim->GetTween().IsActive());
  // The rebuilt tween reads its start from scale. Left at 0.5, it would be at 0.75 after the half
  // second.
  scale = 0.0f;
  anim->Restart();
  Step(0.5f);
  EXPECT_FLOAT_EQ(scale, 0.5f);
  EXPECT_EQ(builds, 2);
}

TEST_F(TweenAnimationTest, DestroyingTheAnimationKillsItsTween) {
  auto anim = Make({});
  anim->Create();
  // Copies the handle, because the animation can't be asked once it is destroyed.
  const Tween tween = anim->GetTween();
  anim.reset();
  EXPECT_FALSE(tween.IsActive());
  Step(0.5f);
  EXPECT_FLOAT_EQ(scale, 0.0f);
}

TEST_F(TweenAnimationTest, DelayAndLoopsComeFromTheSettings) {
  TweenAnimationSettings settings;
  settings.delay = 0.5f;
  settings.loops = 2;
  settings.loopType = engine::LoopType::Yoyo;
  auto anim = Make(settings);
  anim->Create();
  Step(0.5f);
  EXPECT_FLOAT_EQ(scale, 0.0f);
  // The delay is used up, so 1.5 s covers the whole forward leg and half of the way back.
  Step(1.5f);
  EXPECT_FLOAT_EQ(scale, 0.5f);
  Step(0.5f);
  EXPECT_FLOAT_EQ(scale, 0.0f);
  EXPECT_FALSE(anim->IsPlaying());
}

}  // namespace
