// The app-tracking consent step. This platform has no app-tracking consent prompt, so the step
// reports back at once through the start-up scene's ContextScreenManager.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/Events/Event.h"
#include "framework/Support/SupportSystem.h"

namespace vantry::commons::att::Support::iOSATT {

// The explanation screen shown before the system's consent dialog (iOS only).
class ContextScreenView : public engine::Component {
 public:
  std::string promptDisplay;
  std::string promptHeaderDisplay;
  std::string promptOkButtonDisplay;
  Commons::Events::Event<> OnSentTrackingAuthorizationRequest;

  template <class F>
  static void Describe(F&) {}

  void OnEnabled() override;
  // Asks for the native dialog; only iOS has one.
  void RequestAuthorization();
};

class ContextScreenManager : public engine::Component {
 public:
  engine::Ref<ContextScreenView> contextScreenTemplate;

  template <class F>
  static void Describe(F& f) {
    f.Field("contextScreenTemplate", &ContextScreenManager::contextScreenTemplate);
  }

  void Initialize(std::function<void()> callback);
  void OnAppFocus(bool focused) override;

 private:
  void OnTrackingSent();

  engine::Ref<ContextScreenView> contextScreen;
  bool isWaitingForConsentResult = false;
  std::function<void()> onDone;
};

class AppTrackingConsentSupportSystem : public engine::Reflected, public vantry::Commons::Support::SupportSystem::ISystem {
 public:
  static constexpr const char* name = "ATTConsent";
  std::string Name() const override { return name; }
  void Init(std::function<void(ISystem*)> done) override;

 private:
  std::function<void(ISystem*)> onDone;
};

}  // namespace vantry::commons::att::Support::iOSATT
