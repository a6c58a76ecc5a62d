/*
 * Connects changers and the skin system through two static events, one carrying a registry to the
 * enabled changers, the other a changer to its listeners.
 */
#include "store/SkinSystem/Controllers/SkinChangerBase.h"

namespace vantry::Commons::Skins {

void SkinChangerBase::RequestSkinChangerInitialization(ISkinChangerRegistry* registry) {
  OnChangerInitializationRequest.Raise(registry);
}

void SkinChangerBase::ManualSkinChangerInitialization(SkinChangerBase* changer) {
  OnSkinChangerInitialization.Raise(changer);
}

void SkinChangerBase::OnEnabled() {
  OnChangerInitializationRequest.Subscribe<&SkinChangerBase::OnInitializationRequest>(this);
}

// The event outlives the component, so an override must call this or a destroyed changer could
// still be called.
void SkinChangerBase::OnDisabled() {
  OnChangerInitializationRequest.Unsubscribe<&SkinChangerBase::OnInitializationRequest>(this);
}

void SkinChangerBase::ResetForTests() {
  OnChangerInitializationRequest.Clear();
  OnSkinChangerInitialization.Clear();
}

}  // namespace vantry::Commons::Skins
