/*
 * Copies the authored fields into a particle system at creation, then drives it from the
 * component's callbacks. Enabling joins the live set and may start play, each late frame moves the
 * emitter and simulates, and disabling leaves the set and clears the particles. Creation has to
 * come before enabling, because it replaces the whole system.
 */
#include "engine/render/scene/ParticleSystemComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/scene/LiveSet.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ParticleSystemComponent, "engine.render.ParticleSystem");

namespace {
std::shared_ptr<Material> DefaultParticleMaterial() {
  // Built on first use and shared by all effects without a material of their own, so a change to
  // it shows on all of them.
  static const std::shared_ptr<Material> material = [] {
    auto m = std::make_shared<Material>(Shader::Get(ShaderKind::Particle), "Default-Particle");
    m->blend = BlendMode::Additive;
    return m;
  }();
  return material;
}
}  // namespace

ParticleSystemComponent::~ParticleSystemComponent() { LiveSet<ParticleSystemComponent>::Remove(live_); }

void ParticleSystemComponent::OnCreated() {
  ParticleSettings s;
  s.duration = duration;
  s.looping = looping;
  s.startLifetime = startLifetime;
  s.startSpeed = startSpeed;
  s.startSize = startSize;
  s.startColor = startColor;
  s.gravityModifier = gravityModifier;
  s.maxParticles = maxParticles;
  s.rateOverTime = rateOverTime;
  s.bursts.clear();
  // Changing the component's fields after this copy has no effect on the running system; go
  // through System() instead.
  for (const Burst& b : bursts) s.bursts.push_back({b.time, b.count});
  s.shape = shape;
  s.shapeRadius = shapeRadius;
  s.coneAngle = coneAngle;
  s.endSizeMultiplier = endSizeMultiplier;
  s.endAlphaMultiplier = endAlphaMultiplier;
  // Each effect its own sequence, the same on every run.
  s.seed = static_cast<uint32_t>(InstanceId());
  system_ = ParticleSystem(s);
  material_ = material ? material->Shared() : DefaultParticleMaterial();
}

void ParticleSystemComponent::OnEnabled() {
  LiveSet<ParticleSystemComponent>::Add(this, live_);
  if (playOnAwake) Play();
}

void ParticleSystemComponent::OnDisabled() {
  LiveSet<ParticleSystemComponent>::Remove(live_);
  system_.Stop(ParticleStop::StopEmittingAndClear);
}

void ParticleSystemComponent::Play() {
  // The pose comes first so that play starts from where the object is now, not from its last late
  // frame.
  FollowTransform();
  system_.Play();
}

void ParticleSystemComponent::OnLateFrame() {
  FollowTransform();
  system_.Simulate(Time::DeltaTime());
}

void ParticleSystemComponent::FollowTransform() {
  const Transform& t = GetTransform();
  system_.position = t.Position();
  system_.rotation = t.Rotation();
}

// Valid only after OnCreated, which sets the pointer dereferenced here.
const Material& ParticleSystemComponent::BillboardMaterial() const { return *material_; }

}  // namespace engine
