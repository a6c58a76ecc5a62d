/*
 * Moves a pop-up between closed and open with one scale tween and the isOpen flag. Open waits on a
 * timer, if there is a timer service, and then runs OpenNow; Close acts at once. Both raise
 * OnPanelStateChanged after isOpen has changed and without waiting for the animation, whose end
 * calls OnOpenAnimationEnded or OnCloseAnimationEnded.
 */
#include "screens/Popups/PopupPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/platform/Trace.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/UiMethods.h"
#include "framework/Utility/Timer/TimerUtility.h"
#include "screens/Results/LevelResultSeams.h"

namespace vantry::Game::UI {

namespace {

[[maybe_unused]] const bool kMethods = [] {
  engine::UiMethods::Register<PopupPanel>("Close", &PopupPanel::CloseFromButton);
  return true;
}();

using Commons::Utility::Timer::CountdownScope;
using Commons::Utility::Timer::TimerUtility;
using Gameplay::Fx::FxEventTypes;

}  // namespace

// Keeps what follows the last dot: "vantry.Game.UI.PopupSkinOffer" gives "PopupSkinOffer". A name
// without a dot is used whole, and without type info the object's own name is given.
std::string PopupPanel::PopupName() const {
  const engine::TypeInfo* type = Type();
  if (type == nullptr) return GetGameObject().Name();
  const std::string& name = type->name;
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(dot + 1);
}

void PopupPanel::Open(float delay) {
  if (isOpen) return;
  TimerUtility* timers = TimerUtility::Instance();
  if (timers == nullptr) {
    // Without the timer service (a screen shown on its own) there is nothing to wait with.
    OpenNow();
    return;
  }
  // isOpen stays false during the wait, so a second Open arms a second timer; the check in OpenNow
  // makes the later one do nothing while the pop-up is open. The Ref covers a pop-up destroyed
  // meanwhile.
  timers->RegisterScaleIndependentTimer(delay, CountdownScope::Game, [alive = engine::Ref<PopupPanel>(this)](const std::string&) {
    if (PopupPanel* popup = alive.Get()) popup->OpenNow();
  });
}

void PopupPanel::OpenNow() {
  if (isOpen) return;
  LevelResults::InvokeFx(FxEventTypes::UINextButton);
  isOpen = true;
  GetGameObject().SetActive(true);
  // A closing tween left running would deactivate the object on completion, after this open.
  scaleTween.Kill();
  engine::Transform& transform = GetTransform();
  transform.SetLocalScale(glm::vec3(0.0f));
  scaleTween = engine::TransformTweens::ScaleTo(transform, 1.0f, openAnimDuration)
                   .OnComplete([alive = engine::Ref<PopupPanel>(this)] {
                     if (PopupPanel* popup = alive.Get()) popup->OnOpenAnimationEnded();
                   });
  engine::Trace::Line("popup", PopupName() + " opened");
  OnPanelStateChanged.Raise(true);
}

void PopupPanel::Close(bool isAnimated) {
  if (!isOpen) return;
  scaleTween.Kill();
  if (isAnimated) {
    scaleTween = engine::TransformTweens::ScaleTo(GetTransform(), 0.0f, closeAnimDuration)
                     .OnComplete([alive = engine::Ref<PopupPanel>(this)] {
                       if (PopupPanel* popup = alive.Get()) popup->OnCloseAnimationEnded();
                     });
  } else {
    GetGameObject().SetActive(false);
  }
  // Already false while the scale-out runs, so the pop-up can be opened again right away.
  isOpen = false;
  // Gives for example "PopUpBonusLevelRv closed: no thanks", or only the part before the colon
  // when no result was set.
  std::string line = PopupName() + " closed";
  if (!closeResult.empty()) line += ": " + closeResult;
  closeResult.clear();
  engine::Trace::Line("popup", line);
  OnPanelStateChanged.Raise(false);
  LevelResults::InvokeFx(FxEventTypes::UI_CloseWindow);
}

void PopupPanel::OnCloseAnimationEnded() { GetGameObject().SetActive(false); }

void PopupPanel::OnDestroyed() { scaleTween.Kill(); }

}  // namespace vantry::Game::UI
