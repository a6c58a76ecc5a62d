/*
 * Holds the single shared set of slots and registers its reset with the engine.
 */
#include "screens/UI/ScreenSeams.h"

#include "engine/core/Loop.h"

namespace vantry::ProjectInitializer::UI {

namespace {
[[maybe_unused]] const bool g_reset = [] {
  engine::AddEngineReset(&ScreenSeams::ResetForTests);
  return true;
}();
}  // namespace

ScreenSeams& ScreenSeams::Get() {
  static ScreenSeams seams;
  return seams;
}

void ScreenSeams::ResetForTests() {
  // Assigning a fresh object empties every slot; the static events live outside it and are cleared
  // separately.
  Get() = ScreenSeams{};
  StorePanelEvents::OnStorePanelStateUpdated.Clear();
  DeveloperMenuEvents::OnDeveloperMenuActiveStateChanged.Clear();
}

}  // namespace vantry::ProjectInitializer::UI
