// The settings list's buttons: the HUD's settings button (creates the settings canvas once and
// shows the pop-up; from the 21st click of a run it also shows the frame-rate panel), the close
// button and the privacy button (shown only where the publisher SDK says privacy rules apply).
#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "screens/Settings/PopUpSettings.h"
#include "screens/Settings/SettingsHandler.h"

namespace Ombrel::Visual::UI {

class CloseSettingsButton : public ButtonHandler {
 public:
  template <class F>
  static void Describe(F& f) {
    ButtonHandler::Describe(f);
  }
  void OnButtonClicked() override;
};

class SettingsButton : public ButtonHandler {
 public:
  template <class F>
  static void Describe(F& f) {
    ButtonHandler::Describe(f);
    f.Field("m_SettingsCanvasTemplate", &SettingsButton::m_SettingsCanvasTemplate);
    f.Field("fpsDebugPanelObject", &SettingsButton::fpsDebugPanelObject);
  }

  // The button is the HUD's own: it listens from its creation.
  void OnCreated() override { Initialize(); }
  void OnStart() override;
  void OnButtonClicked() override;

  std::string m_SettingsCanvasTemplate = "SettingsCanvas";
  engine::Ref<engine::GameObject> fpsDebugPanelObject;
  engine::Ref<PopUpSettings> m_PopUpSettings;
  static inline int fpsDebugClickCounter = 0;

 private:
  void ShowFpsPanelAfterEnoughClicks();
};

class WithdrawConsentButton : public ButtonHandler {
 public:
  template <class F>
  static void Describe(F& f) {
    ButtonHandler::Describe(f);
  }
  void Refresh() override;
  void OnButtonClicked() override;
};

}  // namespace Ombrel::Visual::UI
