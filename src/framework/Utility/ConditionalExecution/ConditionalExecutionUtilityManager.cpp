/*
 * Claims the process-wide registry when the component is created, then passes its frame and
 * physics callbacks on to it. isValid records whether this component won the claim, and both
 * callbacks test it first.
 */
#include "framework/Utility/ConditionalExecution/ConditionalExecutionUtilityManager.h"

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "framework/Utility/ConditionalExecution/ConditionalExecutionUtility.h"

namespace vantry::Commons::Utility::ConditionalExecution {

ENGINE_REGISTER_COMPONENT(ConditionalExecutionUtilityManager,
                          "vantry.Commons.Utility.ConditionalExecution.ConditionalExecutionUtilityManager");

void ConditionalExecutionUtilityManager::OnCreated() {
  if (!ConditionalExecutionUtility::Instance().RegisterManager()) {
    throw std::runtime_error(
        "Warning, another ConditionalExecutionUtilityManager is detected. The game should only contain a single one. "
        "Invalid manager containing object name:" +
        GetGameObject().Name());
  }
  // Reached only when RegisterManager returned true. The throw above leaves the flag false, so a
  // duplicate cannot check the lists a second time per tick.
  isValid = true;
}

void ConditionalExecutionUtilityManager::OnFrame() {
  if (isValid) ConditionalExecutionUtility::Instance().UpdateFrame();
}

void ConditionalExecutionUtilityManager::OnPhysicsStep() {
  if (isValid) ConditionalExecutionUtility::Instance().UpdateFixedFrame();
}

}  // namespace vantry::Commons::Utility::ConditionalExecution
