/*
 * Init keeps the callback and registers a one-second countdown that passes this service to it. The
 * countdown captures the service by pointer, so the service must stay alive until it ends.
 */
#include "framework/Support/StubSupportSystem.h"

#include "engine/reflect/TypeRegistry.h"
#include "framework/Utility/Timer/TimerUtility.h"

namespace vantry::Commons::Support::StubSystem {

ENGINE_REGISTER_TYPE(StubSupportSystem, "vantry.Commons.Support.StubSystem.StubSupportSystem");

void StubSupportSystem::Init(std::function<void(ISystem*)> done) {
  onDone = std::move(done);
  Utility::Timer::TimerUtility::RequiredInstance().RegisterTimer(
      1.0f, Utility::Timer::CountdownScope::Game, [this](const std::string&) {
        if (onDone) onDone(this);
      });
}

}  // namespace vantry::Commons::Support::StubSystem
