// The process's conditional execution: the registry users schedule on, checked by the one
// ConditionalExecutionUtilityManager in the scenes. Reach it as Instance().Registry().
#pragma once
#include <memory>

#include "framework/Utility/ConditionalExecution/ConditionalExecutionRegistry.h"
#include "framework/Utility/Singleton/GenericSingleton.h"

namespace vantry::Commons::Utility::ConditionalExecution {

class ConditionalExecutionUtility : public Singleton::GenericSingleton<ConditionalExecutionUtility> {
 public:
  // True on the first call (which creates the registry), false on every later one.
  bool RegisterManager();
  void UpdateFrame();
  void UpdateFixedFrame();
  // Empty until a manager registered.
  ConditionalExecutionRegistry* Registry() const { return registry.get(); }

 private:
  bool isInitialized = false;
  std::unique_ptr<ConditionalExecutionRegistry> registry;
};

}  // namespace vantry::Commons::Utility::ConditionalExecution
