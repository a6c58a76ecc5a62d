/*
 * Drives particle systems through fixed time steps and checks the resulting counts, motion and
 * playing state. Settings are built first, then Play starts the clock and repeated Simulate calls
 * advance it. Most expectations come from frames times step length, so a step count just below or
 * at a burst time decides the result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/ParticleSystem.h"

using engine::ParticleSettings;
using engine::ParticleSystem;

namespace {

// With no continuous emission and a lifetime of 100 seconds, the particle count equals the sum of
// the bursts fired so far.
ParticleSettings Bursts(std::vector<engine::ParticleBurst> bursts, float duration = 2.0f, bool looping = false) {
  ParticleSettings s;
  s.rateOverTime = 0.0f;
  s.bursts = std::move(bursts);
  s.duration = duration;
  s.looping = looping;
  s.startLifetime = 100.0f;
  return s;
}

void Simulate(ParticleSystem& ps, int frames, float dt) {
  for (int i = 0; i < frames; ++i) ps.Simulate(dt);
}

}  // namespace

TEST(ParticleSystem, BurstsFireWhenTheirTimeIsReached) {
  struct Case {
    std::string name;
    ParticleSettings settings;
    int frames;
    float dt;
    int expected;
  };
  // The frame counts sit on the boundaries: 24 steps of 0.02 reach 0.48 s and miss the burst at
  // 0.5, and the 25th reaches it. The looping case runs 3 s over a 1 s cycle, so both bursts fire
  // three times, 6 + 3 = 9.
  const std::vector<Case> cases = {
      {"burst at 0 on the first frame", Bursts({{0.0f, 7}}), 1, 0.02f, 7},
      {"not before its time", Bursts({{0.5f, 7}}), 24, 0.02f, 0},
      {"on the frame that reaches it", Bursts({{0.5f, 7}}), 25, 0.02f, 7},
      {"each burst once per cycle", Bursts({{0.0f, 2}, {1.0f, 3}}), 99, 0.02f, 5},
      {"again every loop", Bursts({{0.0f, 2}, {0.5f, 1}}, 1.0f, true), 150, 0.02f, 3 * 2 + 3 * 1},
      {"not again after a single cycle", Bursts({{0.0f, 2}}, 1.0f, false), 150, 0.02f, 2},
      {"a long frame fires every burst it spans", Bursts({{0.1f, 1}, {0.2f, 1}, {0.3f, 1}}), 1, 1.0f, 3},
      {"capped by maxParticles", [] { auto s = Bursts({{0.0f, 50}}); s.maxParticles = 20; return s; }(), 1, 0.02f, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ParticleSystem ps(c.settings);
    ps.Play();
    Simulate(ps, c.frames, c.dt);
    EXPECT_EQ(ps.ParticleCount(), c.expected);
  }
}

TEST(ParticleSystem, EmitsAtItsRateWhatEverTheFrameLength) {
  for (float dt : {0.005f, 1.0f / 60.0f, 0.1f}) {
    SCOPED_TRACE(dt);
    ParticleSettings s;
    s.rateOverTime = 30.0f;
    s.duration = 10.0f;
    s.startLifetime = 100.0f;
    ParticleSystem ps(s);
    ps.Play();
    // Rounding gives 400, 120 and 20 frames, each set covering 2 s. At 30 per second that is 60
    // particles, with one either way for the fraction still pending.
    Simulate(ps, static_cast<int>(std::lround(2.0f / dt)), dt);
    EXPECT_NEAR(ps.ParticleCount(), 60, 1);
  }
}

TEST(ParticleSystem, ParticlesFallWithTheGravityModifierAndDieAtTheirLifetime) {
  ParticleSettings s = Bursts({{0.0f, 1}}, 1.0f);
  s.startSpeed = 0.0f;
  s.gravityModifier = 0.5f;
  s.startLifetime = 1.0f;
  ParticleSystem ps(s);
  ps.position = {1, 2, 3};
  ps.Play();
  // A step of zero length still fires the burst at time 0, so the particle exists before any
  // motion is measured.
  ps.Simulate(0.0f);
  ASSERT_EQ(ps.ParticleCount(), 1);
  Simulate(ps, 10, 0.05f);
  // Ten steps make 0.5 s, so the speed is 9.81 * 0.5 * 0.5 = 2.4525 downward.
  EXPECT_NEAR(ps.Particles()[0].velocity.y, -9.81f * 0.5f * 0.5f, 1e-4f);
  EXPECT_LT(ps.Particles()[0].position.y, 2.0f);
  // This reaches 0.95 s, and the two steps after it reach 1.05 s. The exact moment of 1.0 s, where
  // rounding would decide, is stepped over.
  Simulate(ps, 9, 0.05f);
  EXPECT_EQ(ps.ParticleCount(), 1);
  Simulate(ps, 2, 0.05f);
  EXPECT_EQ(ps.ParticleCount(), 0);
  EXPECT_FALSE(ps.IsPlaying()) << "a finished single cycle with no particles left stops playing";
}

TEST(ParticleSystem, StopLetsParticlesLiveOutAndClearRemovesThem) {
  ParticleSettings s = Bursts({{0.0f, 5}}, 5.0f, true);
  s.startLifetime = 0.5f;
  s.rateOverTime = 20.0f;
  ParticleSystem ps(s);
  ps.Play();
  Simulate(ps, 5, 0.02f);
  // The count is taken just before Stop and compared after one more step, which is too short for a
  // particle to reach its 0.5 s lifetime.
  const int alive = ps.ParticleCount();
  ps.Stop();
  EXPECT_TRUE(ps.IsPlaying());
  EXPECT_FALSE(ps.IsEmitting());
  ps.Simulate(0.02f);
  EXPECT_EQ(ps.ParticleCount(), alive) << "no new particles after Stop";
  // Another 0.6 s outlasts the lifetime, so the last particle dies and playing ends with it.
  Simulate(ps, 30, 0.02f);
  EXPECT_EQ(ps.ParticleCount(), 0);
  EXPECT_FALSE(ps.IsPlaying());

  ps.Play();
  ps.Simulate(0.02f);
  EXPECT_GE(ps.ParticleCount(), 5) << "playing again starts a new cycle with its burst";
  ps.Clear();
  EXPECT_EQ(ps.ParticleCount(), 0);
  EXPECT_TRUE(ps.IsPlaying()) << "Clear leaves the system playing";
  ps.Stop(engine::ParticleStop::StopEmittingAndClear);
  EXPECT_FALSE(ps.IsPlaying());
}

TEST(ParticleSystem, DisabledEmissionKeepsTheClockRunningWithoutParticles) {
  ParticleSystem ps(Bursts({{0.0f, 3}, {1.3f, 4}}, 2.0f, false));
  ps.emissionEnabled = false;
  ps.Play();
  // The clock stands at 1.2 s here: the burst at 0 has passed unseen and the one at 1.3 is still
  // ahead.
  Simulate(ps, 60, 0.02f);
  EXPECT_EQ(ps.ParticleCount(), 0);
  ps.emissionEnabled = true;
  Simulate(ps, 11, 0.02f);  // to 1.42 s
  EXPECT_EQ(ps.ParticleCount(), 4) << "only the burst still ahead in the cycle fires";
}

TEST(ParticleSystem, TheSameSeedGivesTheSameParticles) {
  ParticleSettings s = Bursts({{0.0f, 20}});
  s.shape = engine::ParticleShape::Sphere;
  s.shapeRadius = 2.0f;
  ParticleSystem a(s), b(s);
  a.Play();
  b.Play();
  Simulate(a, 10, 0.02f);
  Simulate(b, 10, 0.02f);
  ASSERT_EQ(a.ParticleCount(), b.ParticleCount());
  // Positions are compared exactly, since equal settings must give the same random sequence and
  // the same arithmetic.
  for (int i = 0; i < a.ParticleCount(); ++i) EXPECT_EQ(a.Particles()[i].position, b.Particles()[i].position);
}
