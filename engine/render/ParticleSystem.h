// A CPU particle system drawn as camera-facing billboards. The game loop calls Simulate once per
// frame with the scaled frame time; both back ends only draw what it holds, so particle counts
// and timing are the same with or without a window. Particles live in world space.
#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

struct ParticleBurst {
  float time = 0.0f;  // seconds into each cycle
  int count = 10;
};

enum class ParticleShape { Point, Sphere, Cone };

struct ParticleSettings {
  float duration = 5.0f;  // length of one cycle, seconds
  bool looping = true;
  float startLifetime = 5.0f;
  float startSpeed = 5.0f;
  float startSize = 1.0f;
  glm::vec4 startColor{1.0f};
  float gravityModifier = 0.0f;  // multiplies the gravity passed to Simulate
  int maxParticles = 1000;
  float rateOverTime = 10.0f;  // particles per second while emitting
  std::vector<ParticleBurst> bursts;
  ParticleShape shape = ParticleShape::Cone;
  float shapeRadius = 0.0f;  // spawn offset radius
  float coneAngle = 25.0f;   // degrees from the emitter's forward (+z)
  float endSizeMultiplier = 1.0f;   // size at the end of a particle's life, times startSize
  float endAlphaMultiplier = 1.0f;  // alpha at the end of its life, times the start alpha
  uint32_t seed = 1;  // runs with the same seed and frame times give the same particles
};

struct Particle {
  glm::vec3 position;
  glm::vec3 velocity;
  float age;
  float lifetime;
  float size;
  glm::vec4 color;
};

enum class ParticleStop { StopEmitting, StopEmittingAndClear };

class ParticleSystem {
 public:
  explicit ParticleSystem(ParticleSettings settings = {});

  // The settings may be changed at any time; a smaller maxParticles takes effect on the next emit.
  ParticleSettings settings;
  // The emitter's world pose; new particles start from it.
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  // Switches emission (rate and bursts) off without stopping the system's clock.
  bool emissionEnabled = true;

  // Starts emitting from the start of a cycle. Playing an already playing system does nothing.
  void Play();
  void Stop(ParticleStop how = ParticleStop::StopEmitting);
  void Clear();
  // Advances by dt seconds: ages and moves particles, removes dead ones, then emits what is due.
  void Simulate(float dt, glm::vec3 gravity = glm::vec3(0.0f, -9.81f, 0.0f));

  // True from Play until Stop, or until a non-looping system has finished its cycle and its
  // last particle has died.
  bool IsPlaying() const { return playing_; }
  bool IsEmitting() const { return emitting_; }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& Particles() const { return particles_; }
  // Seconds into the current cycle.
  float Time() const { return time_; }

 private:
  std::vector<Particle> particles_;
  bool playing_ = false, emitting_ = false, freshCycle_ = false;
  float time_ = 0.0f;
  float rateCarry_ = 0.0f;
  uint32_t random_;
  float Random01();
  void Emit(int count);
  void EmitOver(float from, float to);
};

}  // namespace engine
