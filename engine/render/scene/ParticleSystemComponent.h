// A particle effect in the scene: the authored settings, a CPU particle system that follows the
// object's world pose, and the material its billboards use. It simulates in OnLateFrame with the
// scaled frame time (after the frame's moves, so new particles start where the object is drawn)
// and the scene renderer draws every live one. Deactivating the object stops it and clears its
// particles; reactivating plays it again when playOnAwake is set.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/Component.h"
#include "engine/reflect/FieldCodecs.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/scene/MaterialAsset.h"

namespace engine {

inline std::span<const EnumName<ParticleShape>> EnumNames(ParticleShape) {
  static const EnumName<ParticleShape> names[] = {
      {ParticleShape::Point, "Point"}, {ParticleShape::Sphere, "Sphere"}, {ParticleShape::Cone, "Cone"}};
  return names;
}

class ParticleSystemComponent : public Component {
 public:
  struct Burst {
    float time = 0.0f;
    int count = 10;
    template <class F>
    static void Describe(F& f) {
      f.Field("time", &Burst::time);
      f.Field("count", &Burst::count);
    }
  };

  // Authored settings, copied into the system when the component is created (see ParticleSettings).
  float duration = 5.0f;
  bool looping = true;
  float startLifetime = 5.0f;
  float startSpeed = 5.0f;
  float startSize = 1.0f;
  glm::vec4 startColor{1.0f};
  float gravityModifier = 0.0f;
  int maxParticles = 1000;
  float rateOverTime = 10.0f;
  std::vector<Burst> bursts;
  ParticleShape shape = ParticleShape::Cone;
  float shapeRadius = 0.0f;
  float coneAngle = 25.0f;
  float endSizeMultiplier = 1.0f;
  float endAlphaMultiplier = 1.0f;
  bool playOnAwake = true;
  AssetRef<MaterialAsset> material;  // a "Palomir/Particle" material; a plain additive one when null

  template <class F>
  static void Describe(F& f) {
    f.Field("duration", &ParticleSystemComponent::duration);
    f.Field("looping", &ParticleSystemComponent::looping);
    f.Field("startLifetime", &ParticleSystemComponent::startLifetime);
    f.Field("startSpeed", &ParticleSystemComponent::startSpeed);
    f.Field("startSize", &ParticleSystemComponent::startSize);
    f.Field("startColor", &ParticleSystemComponent::startColor);
    f.Field("gravityModifier", &ParticleSystemComponent::gravityModifier);
    f.Field("maxParticles", &ParticleSystemComponent::maxParticles).Range(0, 100000);  // reserved up front
    f.Field("rateOverTime", &ParticleSystemComponent::rateOverTime);
    f.Field("bursts", &ParticleSystemComponent::bursts);
    f.Field("shape", &ParticleSystemComponent::shape);
    f.Field("shapeRadius", &ParticleSystemComponent::shapeRadius);
    f.Field("coneAngle", &ParticleSystemComponent::coneAngle);
    f.Field("endSizeMultiplier", &ParticleSystemComponent::endSizeMultiplier);
    f.Field("endAlphaMultiplier", &ParticleSystemComponent::endAlphaMultiplier);
    f.Field("playOnAwake", &ParticleSystemComponent::playOnAwake);
    f.Field("material", &ParticleSystemComponent::material);
  }

  ~ParticleSystemComponent() override;
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnLateFrame() override;

  // The running system: play, stop, clear, counts; its settings may be changed at run time.
  ParticleSystem& System() { return system_; }
  const ParticleSystem& System() const { return system_; }
  void Play();
  void Stop(ParticleStop how = ParticleStop::StopEmitting) { system_.Stop(how); }
  void Clear() { system_.Clear(); }
  bool IsPlaying() const { return system_.IsPlaying(); }

  const Material& BillboardMaterial() const;

 private:
  ParticleSystem system_;
  std::shared_ptr<Material> material_;
  int32_t live_ = -1;
  void FollowTransform();
};

}  // namespace engine
