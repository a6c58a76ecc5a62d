// A chest-room key on the track: shown only while the keys manager wants a key at this level
// index (one per level index), collected by the rider's touch or through the magnet, once.
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/scene/AnimatorComponent.h"
#include "engine/render/scene/ParticleSystemComponent.h"
#include "engine/tween/Tween.h"
#include "gameplay/Collectibles/PickupBase.h"

namespace vantry::Game::Gameplay {

class KeyCollectible : public PickupBase {
 public:
  static constexpr const char* COLLECT_TRIGGER = "Collect";

  template <class F>
  static void Describe(F& f) {
    DescribeBase<KeyCollectible>(f);
    f.Field("collectVfx", &KeyCollectible::collectVfx);
    f.Field("glowVfx", &KeyCollectible::glowVfx);
    f.Field("animator", &KeyCollectible::animator);
    f.Field("model", &KeyCollectible::model);
  }

  // Hidden unless the manager wants a key at this level index; caches the transform.
  void OnStart() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnDisabled() override;
  void OnDestroyed() override { shrink.Kill(); }

  void Collect() override;
  bool isCollected() const { return collected; }

  engine::Ref<engine::GameObject> collectVfx;
  engine::Ref<engine::ParticleSystemComponent> glowVfx;
  engine::Ref<engine::AnimatorComponent> animator;
  // The key's mesh, shrunk away as it is collected.
  engine::Ref<engine::GameObject> model;

 private:
  bool collected = false;
  engine::Tween shrink;
};

}  // namespace vantry::Game::Gameplay
