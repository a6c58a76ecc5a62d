/*
 * Turns drags and requested positions into motion of the tab strip, one Tick per frame. The drag
 * handlers only change the speed and OnForcingPercentage only sets a target; Tick reads both and
 * moves the strip, by an eased glide when the speed is near zero and by coasting otherwise. Tick
 * also compares the strip with the lock positions, keeps currentType and fires the two callbacks
 * on leaving and reaching a tab. Initialize must come first, as it stores the callbacks and
 * measures the attraction distance from the roots.
 */
#include "store/UI/StoreTabGlider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/scene/CameraComponent.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "store/UI/IconHolder.h"

namespace vantry::Commons::Store::UI {

ENGINE_REGISTER_COMPONENT(StoreTabGlider, "vantry.Commons.Store.UI.StoreTabGlider");

void StoreTabGlider::Initialize(TabChangeCallback onTabChange, OnTheMoveCallback onTheMove,
                                UI::Interfaces::IStoreFxProvider* fx,
                                Store::Interfaces::IStoreLocalizationProvider* localization) {
  tabChangeCallback = std::move(onTabChange);
  onTheMoveCallback = std::move(onTheMove);
  fxProvider = fx;
  storeLocalization = localization;
  mainCam.Reset(engine::CameraComponent::Main());
  const int locks = LockCount();
  // The roots must be listed from left to right. Roots at -1000, 0 and 1000 give 2000 / 3, about
  // 667 units.
  attractionDistance = locks > 0 ? (RootX(locks - 1) - RootX(0)) / static_cast<float>(locks) : 0.0f;
  // Last, because it reports tab 0 through the callback stored above.
  InitSliders();
}

void StoreTabGlider::InitSliders() {
  if (TabSlider* slider = controlSlider.Get()) {
    // The slider keeps this callback, so it holds a Ref and does nothing once the glider is gone.
    slider->Initialize(mainCam.Get(), [self = engine::Ref<StoreTabGlider>(this)](float perc, int ind) {
                         if (StoreTabGlider* alive = self.Get()) alive->OnForcingPercentage(perc, ind);
                       }, fxProvider,
                       storeLocalization);
  }
  // Fraction 1 is the rightmost root, where tab 0 rests; the slider runs the opposite way, so its
  // matching value is 0.
  OnForcingPercentage(1.0f, 0);
  if (TabSlider* slider = controlSlider.Get()) slider->SetPercentage(0.0f);
  currentType = 0;
  SetTabChange();
}

float StoreTabGlider::RootX(int index) const {
  const engine::RectTransform* root = horizontalContentLockingRoots[static_cast<size_t>(index)].Get();
  return root != nullptr ? root->anchoredPosition.x : 0.0f;
}

float StoreTabGlider::StripX() const {
  const engine::RectTransform* strip = contentMovementSliderRoot.Get();
  return strip != nullptr ? strip->anchoredPosition.x : 0.0f;
}

void StoreTabGlider::SetStripX(float x) {
  if (engine::RectTransform* strip = contentMovementSliderRoot.Get()) strip->anchoredPosition.x = x;
}

float StoreTabGlider::SlotFraction(int k, int slots) {
  if (slots <= 1) return 1.0f;
  // With 3 slots, tabs 0, 1 and 2 give 1, 0.5 and 0; a k beyond the last slot is held at 0.
  return 1.0f - std::clamp(static_cast<float>(k) / static_cast<float>(slots - 1), 0.0f, 1.0f);
}

void StoreTabGlider::OnForcingPercentage(float perc, int /*ind*/) {
  // Any speed left would keep Tick coasting instead of gliding to the target.
  currentVelocity = 0.0f;
  const int locks = LockCount();
  if (locks == 0) return;
  target = RootX(0) + std::clamp(perc, 0.0f, 1.0f) * (RootX(locks - 1) - RootX(0));
}

void StoreTabGlider::OnFrame() { Tick(engine::Time::DeltaTime()); }

int StoreTabGlider::NearestRoot(float x) const {
  int nearest = 0;
  for (int i = 1; i < LockCount(); ++i) {
    // The strict comparison gives a tie to the lower index.
    if (std::abs(RootX(i) - x) < std::abs(RootX(nearest) - x)) nearest = i;
  }
  return nearest;
}

void StoreTabGlider::Tick(float deltaTime) {
  const int locks = LockCount();
  if (locks == 0 || contentMovementSliderRoot.Get() == nullptr) return;
  float x = StripX();

  // Tab k rests at root L - 1 - k.
  bool locked = false;
  for (int k = 0; k < locks; ++k) {
    if (std::abs(x - RootX(locks - 1 - k)) < LOCK_DISTANCE) {
      locked = true;
      // Catching another tab stops the strip there. The current tab's own window leaves the speed
      // alone, so a fling can get away from it.
      if (k != currentType) {
        if (fxProvider != nullptr) fxProvider->TriggerUIScrollSnap(k);
        currentVelocity = 0.0f;
        currentType = k;
      }
      break;
    }
  }
  // With interaction off the strip stands still, but its speed and target are kept for later.
  if (!isInteractable) return;

  if (locked) {
    // The flag makes each trip report once: one on-the-move call on leaving a lock, one tab change
    // on reaching the next.
    if (isOnTheMove) {
      SetTabChange();
      isOnTheMove = false;
    }
  } else if (!isOnTheMove) {
    isOnTheMove = true;
    if (onTheMoveCallback) onTheMoveCallback();
  }

  if (std::abs(currentVelocity) < 0.01f) {
    // A strip left between tabs with nothing moving it (a drag that began during a glide, or a
    // held drag that lost its speed) would stay there, keeping the store's buttons hidden: it
    // glides to the nearest tab instead.
    if (!target && !prev && !locked) target = RootX(NearestRoot(x));
    if (target) {
      // Covers a share of the remaining gap: at 60 frames a second a sixth, so 600 units become
      // 500. The clamp stops a frame longer than 0.1 s from overshooting.
      x += (*target - x) * std::clamp(10.0f * deltaTime, 0.0f, 1.0f);
      SetStripX(x);
      if (std::abs(x - *target) < TARGET_REACHED_DISTANCE) {
        SlotMagnetism(x, deltaTime);
        target.reset();
      }
    }
    // Drops any pull the magnetism just added, which would otherwise start a coast on the next
    // frame.
    currentVelocity = 0.0f;
    return;
  }

  const float left = RootX(0);
  const float right = RootX(locks - 1);
  // Beyond an end root the strip is put back and an outward speed becomes a small inward one,
  // about 4.6 units per second at 60 frames a second.
  if (x < left) {
    x = left;
    if (currentVelocity < 0.0f) currentVelocity = std::abs(LIMIT_BREAKING_RATE * deltaTime);
  }
  if (x > right) {
    x = right;
    if (currentVelocity > 0.0f) currentVelocity = -std::abs(LIMIT_BREAKING_RATE * deltaTime);
  }
  x += currentVelocity * deltaTime;
  const float span = right - left;
  const float b = span != 0.0f ? std::clamp((x - left) / span, 0.0f, 1.0f) : 0.0f;
  currentPercentage = b;
  SetControlSliderPercentage(1.0f - b);
  SetStripX(x);
  currentVelocity *= 0.97f;

  // A held strip follows the finger alone: the speed limits and the magnetism wait for the
  // release.
  if (prev) return;
  currentVelocity = std::clamp(currentVelocity, -MAX_FREE_SPEED, MAX_FREE_SPEED);
  // Without this floor, friction would leave the strip crawling between tabs.
  if (currentVelocity != 0.0f && std::abs(currentVelocity) < MIN_FREE_SPEED) {
    currentVelocity = currentVelocity > 0.0f ? MIN_FREE_SPEED : -MIN_FREE_SPEED;
  }
  SlotMagnetism(x, deltaTime);
}

void StoreTabGlider::SlotMagnetism(float x, float deltaTime) {
  if (!isOnTheMove) return;
  const float a = attractionDistance;
  for (int i = 0; i < LockCount(); ++i) {
    const float d = RootX(i) - x;
    const float s = d >= 0.0f ? 1.0f : -1.0f;
    const float distance = std::abs(d);
    // The pull grows as the root gets nearer: about 91 units per second squared at 400 units, 240
    // at 200. Inside a quarter of the attraction distance it ends, and the strip coasts until the
    // snap takes it.
    if (distance >= 0.25f * a && distance <= a) {
      currentVelocity += s * ATTRACTION_FORCE_FOR_SLOTS / std::pow(distance, ATTRACTION_BIAS) * deltaTime;
    } else if (distance < SNAP_DISTANCE) {
      SetStripX(RootX(i));
      currentVelocity = 0.0f;
    }
  }
}

glm::vec2 StoreTabGlider::ViewportPoint(glm::vec2 screen) const {
  if (const engine::CameraComponent* camera = mainCam.Get()) return camera->View().ScreenToViewportPoint(screen);
  const glm::vec2 size = engine::Canvas::ScreenSize();
  return size.x > 0.0f && size.y > 0.0f ? screen / size : screen;
}

void StoreTabGlider::OnBeginDrag(engine::PointerEventData& data) {
  if (!isInteractable) return;
  // Starts from the press, so movement made before the drag was recognised counts too.
  if (!prev) prev = ViewportPoint(data.pressPosition);
  target.reset();
}

void StoreTabGlider::OnDrag(engine::PointerEventData& data) {
  if (!isInteractable || !prev) return;
  const glm::vec2 now = ViewportPoint(data.position);
  // Adds speed, not position: a move of a tenth of the viewport's width adds 800 units per second.
  currentVelocity += (now.x - prev->x) * DRAG_SPEED;
  prev = now;
}

// Works with interaction off as well, so a drag cut short by SetInteractionTo still ends.
void StoreTabGlider::OnEndDrag(engine::PointerEventData& /*data*/) { prev.reset(); }

void StoreTabGlider::SetTabChange() {
  if (tabChangeCallback) tabChangeCallback(currentType);
}

void StoreTabGlider::SetControlSliderPercentage(float perc) {
  if (TabSlider* slider = controlSlider.Get()) slider->SetPercentage(perc);
}

void StoreTabGlider::ResetScrollsToTop() {
  for (const auto& scroll : scrolls) {
    if (engine::ScrollRect* view = scroll.Get()) view->SetVerticalNormalizedPosition(1.05f);
  }
}

void StoreTabGlider::MoveToDefault(int defaultProductClass) {
  currentVelocity = 0.0f;
  OnForcingPercentage(SlotFraction(defaultProductClass, LockCount()), 0);
  // Set ahead of the glide, so arrival plays no snap effect unless the strip was caught by another
  // tab on the way.
  currentType = defaultProductClass;
  isOnTheMove = false;
  ResetScrollsToTop();
}

void StoreTabGlider::SetInteractionTo(bool isEnabled) {
  isInteractable = isEnabled;
  if (TabSlider* slider = controlSlider.Get()) slider->SetInteractionTo(isEnabled);
  for (const auto& scroll : scrolls) {
    if (engine::ScrollRect* view = scroll.Get()) view->vertical = isEnabled;
  }
}

void StoreTabGlider::LockVerticalScrollOnTo(IconHolder* holder, bool isForced, bool willUseTween) {
  if (holder == nullptr || currentType < 0 || currentType >= static_cast<int>(scrolls.size())) return;
  engine::ScrollRect* view = scrolls[static_cast<size_t>(currentType)].Get();
  if (view == nullptr) return;
  engine::RectTransform* content = view->content.Get();
  auto* viewRect = view->GetGameObject().GetComponent<engine::RectTransform>();
  if (content == nullptr || viewRect == nullptr) return;
  const glm::vec3 p = content->Position();
  const glm::vec2 y0 = viewRect->ScreenToLocal(glm::vec2(p.x, p.y));
  const glm::vec2 y1 = viewRect->ScreenToLocal(glm::vec2(p.x, holder->Position().y));
  // Both points move with the list, so dy does not depend on the current scroll. With the content
  // at 300 and the tile at -100 it is 400; a list at 100 then moves, while one at 200 stays unless
  // forced.
  const float dy = y0.y - y1.y;
  const float dx = y0.x - y1.x;
  if (!isForced && std::abs(content->anchoredPosition.y - dy) < 250.0f) return;
  // After the distance check, so a skipped call lets a running scroll finish; an instant jump must
  // end it too, or it would pull the list away again.
  scrollTween.Kill();
  const glm::vec2 destination(dx, dy);
  if (!willUseTween) {
    view->StopMovement();
    content->anchoredPosition = destination;
    return;
  }
  // The tween outlives this call, so it reaches the content through a Ref.
  engine::Ref<engine::RectTransform> handle(content);
  scrollTween = engine::Tweens::To<glm::vec2>(
                    [handle] { return handle.Get() != nullptr ? handle.Get()->anchoredPosition : glm::vec2(0.0f); },
                    [handle](const glm::vec2& v) {
                      if (engine::RectTransform* alive = handle.Get()) alive->anchoredPosition = v;
                    },
                    destination, 0.4f)
                    .SetEase(engine::Ease::InSine)
                    .SetTarget(content)
                    .SetLink([handle] { return handle.Get() != nullptr; });
}

}  // namespace vantry::Commons::Store::UI
