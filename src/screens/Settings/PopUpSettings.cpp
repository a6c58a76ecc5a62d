/*
 * Keeps one settings pop-up and drives the handlers beneath it. The first PopUpSettings created
 * claims the shared instance and runs Init; from then on Show and Hide switch its object, and
 * handlers are searched for anew on each Init and Show.
 */
#include "screens/Settings/PopUpSettings.h"

#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/platform/Trace.h"
#include "screens/Settings/SettingsHandler.h"

ENGINE_REGISTER_COMPONENT(Ombrel::Visual::UI::PopUpSettings, "Ombrel.Visual.UI.PopUpSettings");

namespace Ombrel::Visual::UI {

namespace {

// Runs during static initialisation, so an engine reset also clears the shared instance.
[[maybe_unused]] const bool kJoinsEngineReset = [] {
  engine::AddEngineReset(&PopUpSettings::ResetForTests);
  return true;
}();

}  // namespace

void PopUpViewBase::OnCreated() {
  if (!initialised) Init();
}

void PopUpViewBase::OnDestroyed() {}

// Has no guard of its own: the once-only check is in OnCreated, so a direct call initialises the
// handlers again.
void PopUpViewBase::Init() {
  initialised = true;
  for (SettingsHandler* handler : GetGameObject().GetComponentsInChildren<SettingsHandler>(true)) handler->Initialize();
}

void PopUpViewBase::Show() {
  // Must precede the refresh, because AudioToggle starts its poll only while active in the
  // hierarchy.
  GetGameObject().SetActive(true);
  shown = true;
  for (SettingsHandler* handler : GetGameObject().GetComponentsInChildren<SettingsHandler>(true)) handler->Refresh();
  engine::Trace::Line("popup", GetGameObject().Name() + " opened");
}

void PopUpViewBase::Hide() {
  GetGameObject().SetActive(false);
  if (!shown) return;
  shown = false;
  engine::Trace::Line("popup", GetGameObject().Name() + " closed");
}

void PopUpSettings::OnCreated() {
  // A second pop-up stops here and is never initialised by this path.
  if (PopUpSettings* existing = instance.Get(); existing != nullptr && existing != this) return;
  instance.Reset(this);
  PopUpViewBase::OnCreated();
}

void PopUpSettings::OnDestroyed() {
  // Destroying a duplicate must not clear the real instance.
  if (instance.Get() == this) instance.Reset();
}

void PopUpSettings::Init() {
  PopUpViewBase::Init();
  if (engine::Text* text = settingsTxt.Get()) text->SetText("Settings");
  if (engine::Text* text = hapticTxt.Get()) text->SetText("Haptic");
  if (engine::Text* text = soundTxt.Get()) text->SetText("Sound");
}

}  // namespace Ombrel::Visual::UI
