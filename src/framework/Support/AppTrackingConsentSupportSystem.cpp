/*
 * Completes the tracking-consent step without a prompt. The system finds the scene's
 * ContextScreenManager and hands it a callback, which the manager calls before its Initialize
 * returns, so the callback given to Init has run by the time Init returns.
 */
#include "framework/Support/AppTrackingConsentSupportSystem.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

namespace vantry::commons::att::Support::iOSATT {

ENGINE_REGISTER_TYPE(AppTrackingConsentSupportSystem, "vantry.commons.att.Support.iOSATT.AppTrackingConsentSupportSystem");
ENGINE_REGISTER_COMPONENT(ContextScreenManager, "vantry.commons.att.Support.iOSATT.ContextScreenManager");
ENGINE_REGISTER_COMPONENT(ContextScreenView, "vantry.commons.att.Support.iOSATT.ContextScreenView");

void ContextScreenView::OnEnabled() {
  promptHeaderDisplay = "Ad tracking prompt next!";
  promptDisplay = "Want more relevant ads? \n If so, please allow the following prompt for personalized ads.";
  promptOkButtonDisplay = "Continue";
}

void ContextScreenView::RequestAuthorization() {
  engine::Log::Warning("Tried to request iOS App Tracking Transparency native dialog, but the current platform is not iOS.");
}

void ContextScreenManager::Initialize(std::function<void()> callback) {
  onDone = std::move(callback);
  engine::Log::Info("App Tracking Transparency status not checked, because the platform is not iOS.");
  if (onDone) onDone();
}

void ContextScreenManager::OnTrackingSent() {
  if (auto* view = contextScreen.Get()) engine::Destroy(&view->GetGameObject());
  isWaitingForConsentResult = true;
}

void ContextScreenManager::OnAppFocus(bool focused) {
  // Regained focus counts as an answer only after OnTrackingSent has set the flag; clearing it
  // means later focus changes report nothing.
  if (!focused || !isWaitingForConsentResult) return;
  isWaitingForConsentResult = false;
  if (onDone) onDone();
}

void AppTrackingConsentSupportSystem::Init(std::function<void(ISystem*)> done) {
  onDone = std::move(done);
  auto* manager = engine::FindFirstObjectOfType<ContextScreenManager>();
  // A scene without the manager ends the step with an exception, and done is not called.
  if (manager == nullptr) throw std::runtime_error("Consent manager object is missing. Cannot continue");
  manager->Initialize([this] {
    // Moved out and cleared before the call, so a second report from the manager finds nothing to
    // call and done runs at most once for each Init.
    auto callback = std::move(onDone);
    onDone = nullptr;
    if (callback) callback(this);
  });
}

}  // namespace vantry::commons::att::Support::iOSATT
