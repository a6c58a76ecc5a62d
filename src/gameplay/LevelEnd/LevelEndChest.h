// The chest on a chest zone of the level-end road (instance of the zone's chest template).
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/scene/AnimatorComponent.h"
#include "engine/render/scene/ParticleSystemComponent.h"
#include "framework/Gameplay/Fx/FxBusLink.h"

namespace vantry::Game::Gameplay {

class LevelEndChest : public engine::Component {
 public:
  engine::Ref<engine::AnimatorComponent> animator;
  engine::Ref<engine::ParticleSystemComponent> openVfx;

  template <class F>
  static void Describe(F& f) {
    f.Field("animator", &LevelEndChest::animator);
    f.Field("openVfx", &LevelEndChest::openVfx);
  }

  // "UI_Chest_Opening" on the effects bus, animator trigger "Open", then the open effect.
  void OpenChest();

 private:
  Fx::FxBusLink bus;
};

}  // namespace vantry::Game::Gameplay
