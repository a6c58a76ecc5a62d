/*
 * Starts the chest's opening through the effects bus, the animator and the particle effect,
 * skipping whichever of them is missing.
 */
#include "gameplay/LevelEnd/LevelEndChest.h"

#include "framework/Gameplay/Fx/FxSystem.h"

namespace vantry::Game::Gameplay {

ENGINE_REGISTER_COMPONENT(LevelEndChest, "vantry.Game.Gameplay.LevelEndChest");

void LevelEndChest::OpenChest() {
  if (Fx::FxSystem* fx = bus.Get("LevelEndChest", *this)) fx->Invoke(Fx::FxEventTypes::UI_Chest_Opening);
  if (auto* a = animator.Get()) a->SetTrigger("Open");
  if (auto* vfx = openVfx.Get()) vfx->Play();
}

}  // namespace vantry::Game::Gameplay
