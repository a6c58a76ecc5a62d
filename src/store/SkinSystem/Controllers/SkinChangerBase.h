// Base of the scene components that show one product class (the rider, its stick, the podium's
// figures). While enabled a changer listens for the skin system's registration request (sent on
// the second frame after each level is created); registered, it gets the active skin of its class
// at once and every later change through SetTo.
#pragma once
#include "engine/core/Component.h"
#include "framework/Events/Event.h"

namespace vantry::Commons::Skins::Data {
class SkinData;
}

namespace vantry::Commons::Skins {

class ISkinChangerRegistry;

class SkinChangerBase : public engine::Component {
 public:
  // Raised by the skin system: every enabled changer registers with the registry it carries.
  static inline Events::Event<ISkinChangerRegistry*> OnChangerInitializationRequest;
  // A changer asks to be registered now; the skin system answers with Register.
  static inline Events::Event<SkinChangerBase*> OnSkinChangerInitialization;

  static void RequestSkinChangerInitialization(ISkinChangerRegistry* registry);
  static void ManualSkinChangerInitialization(SkinChangerBase* changer);

  virtual void SetQualityLevel(unsigned int level) = 0;
  void OnEnabled() override;
  void OnDisabled() override;
  // Keeps the registry and registers with it.
  virtual void HandleChangerInitializationRequest(ISkinChangerRegistry* registry) = 0;
  virtual int Class() const = 0;
  // Shows the skin. Called by the skin system on registration and on every change of the class.
  virtual void SetTo(const Data::SkinData& skin) = 0;

  // Tests: the two static events.
  static void ResetForTests();

 private:
  void OnInitializationRequest(ISkinChangerRegistry* registry) { HandleChangerInitializationRequest(registry); }
};

}  // namespace vantry::Commons::Skins
