/*
 * Turns widget events into OnButtonClicked calls on the handler, and switches the handler's part
 * of the list.
 */
#include "screens/Settings/SettingsHandler.h"

#include "engine/core/GameObject.h"

ENGINE_REGISTER_COMPONENT(Ombrel::Visual::UI::ListSubElement, "Ombrel.Visual.UI.ListSubElement");

namespace Ombrel::Visual::UI {

void SettingsHandler::IsActive(bool active) {
  // The flag is kept even when no list element is bound.
  m_IsActive = active;
  if (ListSubElement* element = m_SubElement.Get()) element->GetGameObject().SetActive(active);
}

void ButtonHandler::Initialize() {
  engine::Button* button = m_Button.Get();
  if (button == nullptr || listening) return;
  // Set only once a button exists, so a later Initialize can still succeed.
  listening = true;
  // The listener holds a Ref, not a bare pointer, so a click after the handler is destroyed does
  // nothing.
  button->onClick.AddListener([self = engine::Ref<ButtonHandler>(this)] {
    if (ButtonHandler* handler = self.Get()) handler->OnButtonClicked();
  });
}

void ToggleHandler::Initialize() {
  // A bound toggle also means the listener is already added.
  if (m_Toggle.Get() != nullptr) return;
  engine::Toggle* toggle = GetGameObject().GetComponent<engine::Toggle>();
  if (toggle == nullptr) return;
  m_Toggle.Reset(toggle);
  toggle->onValueChanged.AddListener([self = engine::Ref<ToggleHandler>(this)](bool value) {
    if (ToggleHandler* handler = self.Get()) handler->OnButtonClicked(value);
  });
}

}  // namespace Ombrel::Visual::UI
