#include "framework/Data/PersistenceController.h"

#include "framework/Data/Persistence.h"

namespace vantry::Commons::Data {

void PersistenceController::Awake() { Persistence::Instance(); }

void PersistenceController::OnApplicationPause(bool paused) {
  if (paused) Persistence::Instance().Save();
}

}  // namespace vantry::Commons::Data
