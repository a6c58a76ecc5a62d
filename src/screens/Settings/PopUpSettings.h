// The settings pop-up: haptics and sound switches and, where privacy rules apply, the publisher
// SDK's privacy settings. PopUpViewBase is the publisher's single-instance pop-up view: one
// instance, initialised once, shown and hidden.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Ombrel::Visual::UI {


class PopUpViewBase : public engine::Component {
 public:
  // The first view becomes the instance; Init runs once.
  void OnCreated() override;
  void OnDestroyed() override;
  virtual void Init();
  // Activates the view, refreshing every settings handler inside it.
  virtual void Show();
  virtual void Hide();
  bool IsShown() const { return GetGameObject().ActiveSelf(); }

 protected:
  bool initialised = false;
  bool shown = false;  // by Show: the hide that follows is traced
};

class PopUpSettings : public PopUpViewBase {
 public:
  template <class F>
  static void Describe(F& f) {
    f.Field("settingsTxt", &PopUpSettings::settingsTxt);
    f.Field("hapticTxt", &PopUpSettings::hapticTxt);
    f.Field("soundTxt", &PopUpSettings::soundTxt);
  }

  static PopUpSettings* Instance() { return instance.Get(); }
  void OnCreated() override;
  void OnDestroyed() override;
  // Initialises the handlers, then the texts "Settings", "Haptic" and "Sound".
  void Init() override;

  engine::Ref<engine::Text> settingsTxt;
  engine::Ref<engine::Text> hapticTxt;
  engine::Ref<engine::Text> soundTxt;

  static void ResetForTests() { instance.Reset(); }

 private:
  static inline engine::Ref<PopUpSettings> instance;
};

}  // namespace Ombrel::Visual::UI
