/*
 * Scaling by frame time keeps the turning rate independent of the frame rate; speed 0 holds the
 * object still.
 */
#include "screens/Feedback/Rotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

ENGINE_REGISTER_COMPONENT(vantry::Game::UI::Rotate, "vantry.Game.UI.Rotate");

namespace vantry::Game::UI {

void Rotate::OnFrame() { GetTransform().Rotate(eulerAngles * speed * engine::Time::DeltaTime()); }

}  // namespace vantry::Game::UI
