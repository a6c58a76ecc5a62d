// The settings list's elements: a handler shows or hides its part of the list (ListSubElement),
// and is initialised once and refreshed each time the pop-up shows (PopUpSettings does both).
// ButtonHandler and ToggleHandler tie a handler to its button or toggle.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

namespace Ombrel::Visual::UI {

// The part of the settings list a handler shows or hides.
class ListSubElement : public engine::Component {
 public:
  template <class F>
  static void Describe(F&) {}
};

class SettingsHandler : public engine::Component {
 public:
  template <class F>
  static void Describe(F& f) {
    f.Field("m_SubElement", &SettingsHandler::m_SubElement);
    f.Field("m_IsActive", &SettingsHandler::m_IsActive);
  }

  bool IsActive() const { return m_IsActive; }
  void IsActive(bool active);
  virtual void Initialize() {}
  virtual void Refresh() {}

  engine::Ref<ListSubElement> m_SubElement;
  bool m_IsActive = true;
};

class ButtonHandler : public SettingsHandler {
 public:
  template <class F>
  static void Describe(F& f) {
    SettingsHandler::Describe(f);
    f.Field("m_Button", &ButtonHandler::m_Button);
  }

  // Listens to the button's clicks (once).
  void Initialize() override;
  void Refresh() override { IsActive(true); }
  virtual void OnButtonClicked() {}

  engine::Ref<engine::Button> m_Button;

 private:
  bool listening = false;
};

class ToggleHandler : public SettingsHandler {
 public:
  template <class F>
  static void Describe(F& f) {
    SettingsHandler::Describe(f);
  }

  // Takes the toggle of its own object and calls OnButtonClicked with every new value.
  void Initialize() override;
  void Refresh() override { IsActive(true); }
  virtual void OnButtonClicked(bool isSelected) = 0;

  engine::Toggle* Toggle() const { return m_Toggle.Get(); }

 protected:
  engine::Ref<engine::Toggle> m_Toggle;
};

}  // namespace Ombrel::Visual::UI
