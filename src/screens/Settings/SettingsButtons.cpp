/*
 * Opens and closes the one settings pop-up. SettingsButton finds or creates it at start and keeps
 * a reference for its clicks, while the close and privacy buttons reach it through
 * PopUpSettings::Instance. The click counter is static, so it carries over from one settings
 * button to the next.
 */
#include "screens/Settings/SettingsButtons.h"

#include "engine/assets/SceneFile.h"
#include "engine/platform/Log.h"
#include "engine/services/PublisherSdk.h"
#include "screens/Results/LevelResultSeams.h"

ENGINE_REGISTER_COMPONENT(Ombrel::Visual::UI::CloseSettingsButton, "Ombrel.Visual.UI.CloseSettingsButton");
ENGINE_REGISTER_COMPONENT(Ombrel::Visual::UI::SettingsButton, "Ombrel.Visual.UI.SettingsButton");
ENGINE_REGISTER_COMPONENT(Ombrel::Visual::UI::WithdrawConsentButton, "Ombrel.Visual.UI.WithdrawConsentButton");

namespace Ombrel::Visual::UI {

namespace {

void HidePopUp() {
  if (PopUpSettings* popup = PopUpSettings::Instance()) popup->Hide();
}

}  // namespace

void CloseSettingsButton::OnButtonClicked() { HidePopUp(); }

void SettingsButton::OnStart() {
  // The canvas is kept across scene loads, so a later scene's button finds it here instead of
  // creating a second one.
  if (PopUpSettings* existing = PopUpSettings::Instance()) {
    m_PopUpSettings.Reset(existing);
  } else if (!m_SettingsCanvasTemplate.empty()) {
    try {
      engine::GameObject* canvas = engine::InstantiateTemplate(m_SettingsCanvasTemplate);
      if (canvas != nullptr) {
        engine::KeepAcrossLoads(*canvas);
        m_PopUpSettings.Reset(canvas->GetComponentInChildren<PopUpSettings>(true));
      }
    } catch (const std::exception& error) {
      engine::Log::Error("[SettingsButton] the settings canvas '" + m_SettingsCanvasTemplate + "' could not be created: " + error.what());
    }
    // A new canvas must stay out of sight until the first click. As it was never shown, this Hide
    // writes no "closed" trace.
    if (PopUpSettings* popup = m_PopUpSettings.Get()) popup->Hide();
  }
  // The counter may already be past the limit from an earlier button, in which case this panel
  // shows without another click.
  ShowFpsPanelAfterEnoughClicks();
}

void SettingsButton::OnButtonClicked() {
  ++fpsDebugClickCounter;
  if (PopUpSettings* popup = m_PopUpSettings.Get()) popup->Show();
  vantry::Game::UI::LevelResults::InvokeFx(vantry::Game::Gameplay::Fx::FxEventTypes::UINextButton);
  vantry::Game::UI::LevelResults::HapticImpactMedium();
  ShowFpsPanelAfterEnoughClicks();
}

void SettingsButton::ShowFpsPanelAfterEnoughClicks() {
  if (engine::GameObject* panel = fpsDebugPanelObject.Get(); panel != nullptr && fpsDebugClickCounter > 20) panel->SetActive(true);
}

// Replaces ButtonHandler's Refresh, which would make the list element active in every case.
void WithdrawConsentButton::Refresh() { IsActive(engine::PublisherSdk::PrivacySettingsApply()); }

void WithdrawConsentButton::OnButtonClicked() {
  engine::PublisherSdk::ShowPrivacySettings();
  HidePopUp();
}

}  // namespace Ombrel::Visual::UI
