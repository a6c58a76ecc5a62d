// Base fixture of the tween suites: a clean runner per test and a manual frame clock.
#pragma once
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"

class TweenFixture : public ::testing::Test {
 protected:
  void SetUp() override { engine::Tweens::Reset(); }
  void TearDown() override { engine::Tweens::Reset(); }
  // `frames` frames of dt seconds, scaled and unscaled alike.
  static void Step(float dt, int frames = 1) {
    for (int i = 0; i < frames; ++i) engine::Tweens::Update(dt, dt);
  }
};
