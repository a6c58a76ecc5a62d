// An on/off switch: a click flips it and tells onValueChanged the new value. The graphic (the
// check mark) is enabled while the toggle is on. SetIsOnWithoutNotify changes the value without
// calling listeners, for screens that show a stored setting.
#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiAction.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Ref<Graphic> graphic;
  // Hears the new value after it is set and shown; from a click (the event system's frame
  // callback) or SetIsOn.
  UiAction<bool> onValueChanged;

  template <class F>
  static void Describe(F& f) {
    Selectable::Describe(f);
    f.Field("isOn", &Toggle::isOn_);
    f.Field("graphic", &Toggle::graphic);
  }

  void OnCreated() override { ShowGraphic(); }

  bool IsOn() const { return isOn_; }
  // Listeners hear only real changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void OnPointerClick(PointerEventData& data) override;

 private:
  void ShowGraphic();
  bool isOn_ = true;
};

}  // namespace engine
