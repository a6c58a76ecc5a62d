// Base of the game's pop-ups: small windows over the screens that scale in after a delay and scale
// out when closed. A pop-up sits inactive in its screen's template and is never on the panel stack;
// its screen opens and closes it. Subclasses extend Open and Close and call the base first.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "framework/Events/Event.h"

namespace vantry::Game::UI {

class PopupPanel : public engine::Component {
 public:
  template <class F>
  static void Describe(F& f) {
    f.Field("openAnimDuration", &PopupPanel::openAnimDuration);
    f.Field("closeAnimDuration", &PopupPanel::closeAnimDuration);
  }

  // Does nothing while open. Otherwise, after delay seconds of real time (the time scale does not
  // hold it back) and unless it opened meanwhile: the open sound, active, scale 0 tweened to 1 over
  // openAnimDuration, then OnPanelStateChanged(true). A close before the delay runs out does not
  // cancel it.
  virtual void Open(float delay);
  // Does nothing while closed. Animated: scales to 0 over closeAnimDuration, then
  // OnCloseAnimationEnded; otherwise inactive at once. Then closed, OnPanelStateChanged(false) and
  // the close sound. A scale tween still running from an earlier open or close is dropped first,
  // so a reopen right after a close stays open.
  virtual void Close(bool isAnimated);
  virtual void OnOpenAnimationEnded() {}
  // Deactivates the pop-up's object.
  virtual void OnCloseAnimationEnded();

  bool IsOpen() const { return isOpen; }
  // Bound to a template's close button (argument 1: animated).
  void CloseFromButton(int isAnimated) { Close(isAnimated != 0); }

  void OnDestroyed() override;

  // true on open, false on close.
  Commons::Events::Event<bool> OnPanelStateChanged;

  float openAnimDuration = 0.6f;
  float closeAnimDuration = 0.25f;

 protected:
  PopupPanel() = default;

  // The result a subclass reports on the "popup" trace line of its next close ("watched",
  // "no thanks", ...); cleared by the close.
  void SetCloseResult(std::string result) { closeResult = std::move(result); }
  // The pop-up's type name as the trace lines give it.
  std::string PopupName() const;

  bool isOpen = false;

 private:
  void OpenNow();

  engine::Tween scaleTween;
  std::string closeResult;
};

}  // namespace vantry::Game::UI
