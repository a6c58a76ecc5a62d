/*
 * Ages, moves and emits particles on a cycle clock. Simulate updates living particles first and
 * emits afterwards, so a new one is drawn at its spawn point before it moves. EmitOver turns a
 * stretch of the cycle into counts, and Emit creates that many within the limit. playing_ can
 * outlast emitting_, which lets remaining particles finish their lives.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {

// The seed is read from the member because s has been moved from. Zero is replaced by 1, since
// xorshift would return zero forever.
ParticleSystem::ParticleSystem(ParticleSettings s) : settings(std::move(s)), random_(settings.seed ? settings.seed : 1) {
  particles_.reserve(static_cast<size_t>(std::max(settings.maxParticles, 0)));
}

float ParticleSystem::Random01() {
  // xorshift32: cheap, and the same sequence on every machine.
  random_ ^= random_ << 13;
  random_ ^= random_ >> 17;
  random_ ^= random_ << 5;
  // The top 24 bits fit a float exactly, so the result is at least 0 and strictly below 1.
  return static_cast<float>(random_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Play() {
  if (playing_) return;
  playing_ = emitting_ = true;
  time_ = 0.0f;
  rateCarry_ = 0.0f;
  // Bursts at time 0 go out with the first Simulate, like any other burst.
  freshCycle_ = true;
}

void ParticleSystem::Stop(ParticleStop how) {
  emitting_ = false;
  if (how == ParticleStop::StopEmittingAndClear) {
    particles_.clear();
    playing_ = false;
  } else if (particles_.empty()) {
    playing_ = false;
  }
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
  const int room = std::max(settings.maxParticles, 0) - static_cast<int>(particles_.size());
  // Particles beyond the limit are dropped, not postponed: with 990 alive of 1000, a burst of 30
  // adds 10. If the limit was lowered below the living count, room is negative and nothing is
  // added.
  count = std::min(count, room);
  for (int i = 0; i < count; ++i) {
    glm::vec3 dir(0.0f, 0.0f, 1.0f), offset(0.0f);
    // Drawn even for Point, which ignores it. Adding, removing or reordering draws changes what a
    // given seed produces.
    const float phi = glm::two_pi<float>() * Random01();
    if (settings.shape == ParticleShape::Sphere) {
      const float z = 2.0f * Random01() - 1.0f, r = std::sqrt(std::max(0.0f, 1.0f - z * z));
      dir = {r * std::cos(phi), r * std::sin(phi), z};
      // The cube root spreads spawn points evenly through the ball; a plain random radius would
      // crowd the centre.
      offset = dir * settings.shapeRadius * std::cbrt(Random01());
    } else if (settings.shape == ParticleShape::Cone) {
      const float maxCos = std::cos(glm::radians(std::clamp(settings.coneAngle, 0.0f, 90.0f)));
      // Picking z evenly between the cone's edge and 1 covers the cap evenly. At 25 degrees z lies
      // between about 0.906 and 1.
      const float z = 1.0f - Random01() * (1.0f - maxCos), r = std::sqrt(std::max(0.0f, 1.0f - z * z));
      dir = {r * std::cos(phi), r * std::sin(phi), z};
      const float rr = settings.shapeRadius * std::sqrt(Random01());
      offset = {rr * std::cos(phi), rr * std::sin(phi), 0.0f};
    }
    Particle p;
    p.position = position + rotation * offset;
    p.velocity = rotation * dir * settings.startSpeed;
    p.age = 0.0f;
    p.lifetime = std::max(settings.startLifetime, 1e-4f);
    p.size = settings.startSize;
    p.color = settings.startColor;
    particles_.push_back(p);
  }
}

// Emits what falls due in the cycle interval (from, to]; bursts at time 0 fire when from < 0.
void ParticleSystem::EmitOver(float from, float to) {
  for (const ParticleBurst& b : settings.bursts)
    if (b.time > from && b.time <= to) Emit(b.count);
  rateCarry_ += std::max(settings.rateOverTime, 0.0f) * (to - std::max(from, 0.0f));
  // Only whole particles go out and the fraction is carried: at rate 10, steps of 0.25 s give 2
  // with 0.5 left over, then 3.
  const int n = static_cast<int>(rateCarry_);
  rateCarry_ -= static_cast<float>(n);
  Emit(n);
}

void ParticleSystem::Simulate(float dt, glm::vec3 gravity) {
  if (dt < 0.0f) dt = 0.0f;
  const glm::vec3 g = gravity * settings.gravityModifier;
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle fills the gap, so order is not kept; i stays put because the moved
      // particle has not been updated yet.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity += g * dt;
    p.position += p.velocity * dt;
    // Below 1, as expired particles were removed above. An endSizeMultiplier of 3 at t = 0.5 gives
    // twice the start size.
    const float t = p.age / p.lifetime;
    p.size = settings.startSize * (1.0f + (settings.endSizeMultiplier - 1.0f) * t);
    p.color.a = settings.startColor.a * (1.0f + (settings.endAlphaMultiplier - 1.0f) * t);
    ++i;
  }
  if (!playing_) return;
  if (emitting_) {
    // The minimum makes each pass of a looping system use up time, so the loop ends even for a
    // zero duration.
    const float duration = std::max(settings.duration, 1e-3f);
    float remaining = dt;
    for (;;) {
      // A fresh cycle counts from just before 0, so its bursts at time 0 fire exactly once.
      const float start = freshCycle_ ? 0.0f : time_;
      // A step is cut at the cycle's end. With duration 5, time 4.9 and dt 0.3, the first pass
      // covers up to 5 and the second runs from 0 to about 0.2.
      const float to = std::min(start + remaining, duration);
      if (emissionEnabled) EmitOver(freshCycle_ ? -1.0f : time_, to);
      freshCycle_ = false;
      remaining -= to - start;
      time_ = to;
      if (to < duration) break;
      if (!settings.looping) {
        emitting_ = false;
        break;
      }
      time_ = 0.0f;
      freshCycle_ = true;
      if (remaining <= 0.0f) break;
    }
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
}

}  // namespace engine
