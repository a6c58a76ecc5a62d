/*
 * Stands in for a level by logging instead of acting. The overrides hand their own text to
 * Complain, which writes a fixed error about the unset implementation and then that text as a
 * warning; no state is kept, so no call depends on another.
 */
#include "framework/Levels/NoopLevel.h"

#include "engine/platform/Log.h"

ENGINE_REGISTER_TYPE(vantry::Commons::Levels::NoopLevel, "vantry.Commons.Levels.NoopLevel");

namespace vantry::Commons::Levels {

void NoopLevel::Complain(const char* warning) {
  engine::Log::Error(
      "A game-specific ILevel implementation has not been set on Init (scene) > Initializers > Utility > GameInitializer");
  engine::Log::Warning(warning);
}

void NoopLevel::Create(int, float, float, bool, const engine::TypeInfo*, ILevelWorldParameters*) {
  Complain("Calling empty ILevel.Create method");
}

void NoopLevel::Clear(bool) { Complain("Calling empty ILevel.Clear method"); }

void NoopLevel::Start() { Complain("Calling empty ILevel.Start method"); }

// Returns false without writing the value, so the caller's variable keeps its previous content.
bool NoopLevel::TryGetLevelPropertyValue(std::string_view, Utility::FieldValue::Value&) {
  Complain("Calling empty ILevel.GetLevelProperty method");
  return false;
}

}  // namespace vantry::Commons::Levels
