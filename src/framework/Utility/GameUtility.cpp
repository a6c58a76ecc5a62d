/*
 * Passes a fixed target frame rate to the engine on creation if the component's flag is set.
 */
#include "framework/Utility/GameUtility.h"

#include "engine/core/Time.h"

namespace vantry::Commons::Utility {

ENGINE_REGISTER_COMPONENT(GameUtility, "vantry.Commons.Utility.GameUtility");

void GameUtility::OnCreated() {
  if (target60Fps) engine::Time::SetTargetFrameRate(TargetFrameRate);
}

}  // namespace vantry::Commons::Utility
