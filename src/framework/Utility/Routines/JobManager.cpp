/*
 * Keeps one handle to the component that jobs run on; each read checks that handle first, and
 * finds or makes a replacement when it is empty or its object is being destroyed.
 */
#include "framework/Utility/Routines/JobManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace vantry::Commons::Utility::Routines {

namespace {
engine::Ref<JobManager>& TheInstance() {
  static engine::Ref<JobManager> instance;
  return instance;
}
}  // namespace

ENGINE_REGISTER_COMPONENT(JobManager, "vantry.Commons.Utility.Routines.JobManager");

JobManager& JobManager::Instance() {
  JobManager* current = TheInstance().Get();
  if (current == nullptr || current->GetGameObject().IsDestroyPending()) {
    current = engine::FindFirstObjectOfType<JobManager>();
    if (current == nullptr) current = engine::GameObject::Create("JobManaber")->AddComponent<JobManager>();
    TheInstance().Reset(current);
  }
  return *current;
}

void JobManager::OnDestroyed() {
  // Only the registered component clears the handle, so destroying a spare one leaves the
  // registration alone.
  if (TheInstance().Get() == this) TheInstance().Reset();
}

}  // namespace vantry::Commons::Utility::Routines
