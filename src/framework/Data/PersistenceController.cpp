#include "framework/Data/PersistenceController.h"

#include "framework/Data/Persistence.h"

namespace vantry::Commons::Data {

ENGINE_REGISTER_COMPONENT(PersistenceController, "vantry.Commons.Data.PersistenceController");

void PersistenceController::OnCreated() { Persistence::Instance(); }

void PersistenceController::OnAppPaused(bool paused) {
  if (paused) Persistence::Instance().Save();
}

}  // namespace vantry::Commons::Data
