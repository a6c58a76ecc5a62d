/*
 * Builds a system from a settings object in one step, copying one float out of the settings so
 * that the system keeps no pointer to them.
 */
#include "framework/Init/SimpleSystem.h"

#include "engine/reflect/TypeRegistry.h"
#include "framework/Init/SimpleSystemParameters.h"
#include "framework/Utility/FrameworkError.h"

ENGINE_REGISTER_TYPE(vantry::Commons::Init::SimpleSystemParameters, "vantry.Commons.Init.SimpleSystemParameters");

namespace vantry::Commons::Init {

std::unique_ptr<SimpleSystem> SimpleSystem::Create(Data::ISystemParameters* parameters) {
  auto* settings = dynamic_cast<SimpleSystemParameters*>(parameters);
  // The cast gives null for a null pointer and for settings of another type alike, so both raise
  // the same error.
  if (settings == nullptr) {
    throw Utility::FrameworkError(Utility::FrameworkError::Kind::ArgumentNull, "Value cannot be null.", "parameters");
  }
  auto system = std::make_unique<SimpleSystem>();
  system->Initialize(settings->dummyParam);
  return system;
}

void SimpleSystem::Initialize(float value) { dummyParam = value; }

}  // namespace vantry::Commons::Init
