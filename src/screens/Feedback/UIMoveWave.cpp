/*
 * Derives every position from the one stored at creation, not from the previous frame, so no drift
 * builds up and other changes to the local position are overwritten.
 */
#include "screens/Feedback/UIMoveWave.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

ENGINE_REGISTER_COMPONENT(vantry::Game::UI::UIMoveWave, "vantry.Game.UI.UIMoveWave");

namespace vantry::Game::UI {

void UIMoveWave::OnCreated() { _initialPosition = GetTransform().LocalPosition(); }

void UIMoveWave::OnFrame() {
  const float wave = std::sin(static_cast<float>(engine::Time::TimeSinceStart()) * _speed);
  GetTransform().SetLocalPosition(_initialPosition + _offset * wave);
}

}  // namespace vantry::Game::UI
