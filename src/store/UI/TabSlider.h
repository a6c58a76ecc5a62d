// The store's tab bar above the glider: a marker that slides between its sections and a label
// naming the current tab; tapping a section sends the glider there. Positions are the sections'
// anchored positions (siblings under one parent), so the bar looks the same at every screen size.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/scene/CameraComponent.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "store/Interfaces/IStoreLocalizationProvider.h"
#include "store/UI/Interfaces/IStoreFxProvider.h"


namespace vantry::Commons::Store::UI {

class TabSlider : public engine::Component,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler,
                  public engine::IEndDragHandler {
 public:
  template <class F>
  static void Describe(F& f) {
    f.Field("horizontalContentLockingRoots", &TabSlider::horizontalContentLockingRoots);
    f.Field("contentMovementSliderRoot", &TabSlider::contentMovementSliderRoot);
    f.Field("buttonLabel", &TabSlider::buttonLabel);
    f.Field("tabSlideLabels", &TabSlider::tabSlideLabels);
    f.Field("skinContentLabels", &TabSlider::skinContentLabels);
  }

  // (fraction of the glider's strip, section index)
  using PercentageCallback = std::function<void(float, int)>;

  void Initialize(engine::CameraComponent* mainCam, PercentageCallback onPercentageCallback,
                  UI::Interfaces::IStoreFxProvider* fxProvider,
                  Store::Interfaces::IStoreLocalizationProvider* storeLocalization);
  // Moves the marker to perc (clamped) of the way from the first to the last section and names
  // the section nearest to it on the label.
  void SetPercentage(float perc);
  void MoveToDefault(int defaultProductClass);
  // Bound to the section buttons.
  void OnClickSection(int lockNr);
  void SetInteractionTo(bool isEnabled) { isInteractable = isEnabled; }

  // Drags on the bar do nothing but end.
  void OnBeginDrag(engine::PointerEventData&) override {}
  void OnDrag(engine::PointerEventData&) override {}
  void OnEndDrag(engine::PointerEventData&) override { prev.reset(); }

  float CurrentPercentage() const { return currentPercentage; }
  bool IsInteractable() const { return isInteractable; }
  int SectionCount() const { return static_cast<int>(horizontalContentLockingRoots.size()); }

  std::vector<engine::Ref<engine::RectTransform>> horizontalContentLockingRoots;
  engine::Ref<engine::RectTransform> contentMovementSliderRoot;
  engine::Ref<engine::Text> buttonLabel;
  std::vector<engine::Ref<engine::Text>> tabSlideLabels;
  std::vector<std::string> skinContentLabels;

 private:
  // 1 / (sections - 1), or 1 with a single section (so every index maps to a real place).
  float Step() const;
  std::string Translate(const std::string& id) const;

  engine::Ref<engine::CameraComponent> mainCam;
  std::optional<glm::vec2> prev;
  float currentVelocity = 0.0f;
  float currentPercentage = 0.0f;
  std::optional<float> target;
  PercentageCallback percentageCallback;
  float attractionDistance = 0.0f;
  bool isInteractable = true;
  int shownLabel = -1;
  UI::Interfaces::IStoreFxProvider* fxProvider = nullptr;
  Store::Interfaces::IStoreLocalizationProvider* storeLocalization = nullptr;
};

}  // namespace vantry::Commons::Store::UI
