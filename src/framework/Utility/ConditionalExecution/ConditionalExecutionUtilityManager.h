// Drives the conditional execution utility: its Update list once per frame, its PhysicsStep list
// once per physics step. Only the first manager created drives; a later one fails its creation.
#pragma once
#include "engine/core/Component.h"

namespace vantry::Commons::Utility::ConditionalExecution {

class ConditionalExecutionUtilityManager : public engine::Component {
 public:
  template <class F>
  static void Describe(F&) {}

  // Throws std::runtime_error "Warning, another ConditionalExecutionUtilityManager is detected.
  // ..." naming its object when a manager registered before (the loop logs it).
  void OnCreated() override;
  void OnFrame() override;
  void OnPhysicsStep() override;

  bool IsValid() const { return isValid; }

 private:
  bool isValid = false;
};

}  // namespace vantry::Commons::Utility::ConditionalExecution
