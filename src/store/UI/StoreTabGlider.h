// Moves the store's strip of tabs sideways: a fling coasts with friction, is pulled towards the
// nearest tab's lock position and snaps onto it, and the glider reports the tab it settled on;
// it also glides to a given tab when the store opens. Lock positions and the strip are
// RectTransforms under one parent and are compared by their anchored x, in canvas units, so the
// feel is the same at every window size. The store panel initialises and drives it.
#pragma once
#include <functional>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/scene/CameraComponent.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "store/Interfaces/IStoreLocalizationProvider.h"
#include "store/UI/Interfaces/IStoreFxProvider.h"
#include "store/UI/TabSlider.h"


namespace vantry::Commons::Store::UI {

class IconHolder;

class StoreTabGlider : public engine::Component,
                       public engine::IBeginDragHandler,
                       public engine::IDragHandler,
                       public engine::IEndDragHandler {
 public:
  // Canvas units (per second for speeds).
  static constexpr float MIN_FREE_SPEED = 200.0f;
  static constexpr float MAX_FREE_SPEED = 8000.0f;
  static constexpr float ATTRACTION_FORCE_FOR_SLOTS = 400000.0f;
  static constexpr float ATTRACTION_BIAS = 1.4f;
  static constexpr float LIMIT_BREAKING_RATE = 275.0f;
  static constexpr float DRAG_SPEED = 8000.0f;
  // Within this of a lock position the strip is on that tab.
  static constexpr float LOCK_DISTANCE = 5.0f;
  // Within this of a lock position the magnetism snaps the strip onto it.
  static constexpr float SNAP_DISTANCE = 25.0f;
  // Within this of its target a glide hands over to the magnetism.
  static constexpr float TARGET_REACHED_DISTANCE = 20.0f;

  template <class F>
  static void Describe(F& f) {
    f.Field("horizontalContentLockingRoots", &StoreTabGlider::horizontalContentLockingRoots);
    f.Field("contentMovementSliderRoot", &StoreTabGlider::contentMovementSliderRoot);
    f.Field("controlSlider", &StoreTabGlider::controlSlider);
    f.Field("scrolls", &StoreTabGlider::scrolls);
  }

  using TabChangeCallback = std::function<void(int)>;
  using OnTheMoveCallback = std::function<void()>;

  void Initialize(TabChangeCallback tabChangeCallback, OnTheMoveCallback onTheMoveCallback,
                  UI::Interfaces::IStoreFxProvider* fxProvider,
                  Store::Interfaces::IStoreLocalizationProvider* storeLocalization);

  void OnFrame() override;
  // One frame of the strip's motion over deltaTime seconds (the frame callback's body).
  void Tick(float deltaTime);

  void OnDrag(engine::PointerEventData& data) override;
  void OnBeginDrag(engine::PointerEventData& data) override;
  void OnEndDrag(engine::PointerEventData& data) override;
  virtual void MoveToDefault(int defaultProductClass);
  virtual void SetInteractionTo(bool isEnabled);
  virtual void SetTabChange();
  virtual void InitSliders();
  virtual void SetControlSliderPercentage(float perc);

  // Scrolls the current tab's list so that holder's row comes to the top; unless forced, only
  // when that moves the list by 250 units or more.
  void LockVerticalScrollOnTo(IconHolder* holder, bool isForced, bool willUseTween);
  // Glides to perc of the way from the leftmost to the rightmost lock position.
  void OnForcingPercentage(float perc, int ind);

  int CurrentType() const { return currentType; }
  float CurrentVelocity() const { return currentVelocity; }
  void SetVelocity(float velocity) { currentVelocity = velocity; }
  std::optional<float> Target() const { return target; }
  bool IsOnTheMove() const { return isOnTheMove; }
  bool IsInteractable() const { return isInteractable; }
  bool IsDragging() const { return prev.has_value(); }
  float StripX() const;
  int LockCount() const { return static_cast<int>(horizontalContentLockingRoots.size()); }

  std::vector<engine::Ref<engine::RectTransform>> horizontalContentLockingRoots;
  engine::Ref<engine::RectTransform> contentMovementSliderRoot;
  engine::Ref<TabSlider> controlSlider;
  std::vector<engine::Ref<engine::ScrollRect>> scrolls;

 protected:
  float RootX(int index) const;
  void SetStripX(float x);
  // The strip's fraction for flat slot k of L: 1 - k / (L - 1), and 1 with a single slot.
  static float SlotFraction(int k, int slots);
  void ResetScrollsToTop();
  glm::vec2 ViewportPoint(glm::vec2 screen) const;

  UI::Interfaces::IStoreFxProvider* fxProvider = nullptr;
  Store::Interfaces::IStoreLocalizationProvider* storeLocalization = nullptr;
  engine::Ref<engine::CameraComponent> mainCam;
  TabChangeCallback tabChangeCallback;
  int currentType = 0;
  OnTheMoveCallback onTheMoveCallback;
  std::optional<glm::vec2> prev;
  float currentVelocity = 0.0f;
  float currentPercentage = 0.0f;
  std::optional<float> target;
  float attractionDistance = 0.0f;
  bool isInteractable = true;
  bool isOnTheMove = false;

 private:
  void SlotMagnetism(float x, float deltaTime);
  int NearestRoot(float x) const;
  engine::Tween scrollTween;
};

}  // namespace vantry::Commons::Store::UI
