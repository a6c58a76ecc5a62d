/*
 * Creates the registry on the first registration and forwards frame and physics ticks to it.
 * isInitialized gates both, so a tick before registration returns without touching the empty
 * registry pointer.
 */
#include "framework/Utility/ConditionalExecution/ConditionalExecutionUtility.h"

namespace vantry::Commons::Utility::ConditionalExecution {

bool ConditionalExecutionUtility::RegisterManager() {
  if (isInitialized) return false;
  isInitialized = true;
  registry = std::make_unique<ConditionalExecutionRegistry>();
  return true;
}

void ConditionalExecutionUtility::UpdateFrame() {
  if (isInitialized) registry->UpdateFrame();
}

void ConditionalExecutionUtility::UpdateFixedFrame() {
  if (isInitialized) registry->UpdateFixFrame();
}

}  // namespace vantry::Commons::Utility::ConditionalExecution
