/*
 * Drives a bar whose marker and label follow one percentage. SetPercentage does the placing and
 * does not call percentageCallback, so the owner can move the bar without hearing its own change
 * back. A tap goes through OnClickSection, which places the bar first and then reports the
 * section. Initialize supplies the callback, sounds and translations that these paths use.
 */
#include "store/UI/TabSlider.h"

#include <algorithm>

#include "engine/ui/UiMethods.h"

namespace vantry::Commons::Store::UI {

ENGINE_REGISTER_COMPONENT(TabSlider, "vantry.Commons.Store.UI.TabSlider");

namespace {
// The variable exists for its initializer, which registers the tap handler by name during static
// initialization.
[[maybe_unused]] const bool g_methods = [] {
  engine::UiMethods::Register<TabSlider>("OnClickSection", &TabSlider::OnClickSection);
  return true;
}();

float RootX(const engine::Ref<engine::RectTransform>& root) {
  const engine::RectTransform* rect = root.Get();
  return rect != nullptr ? rect->anchoredPosition.x : 0.0f;
}
}  // namespace

void TabSlider::Initialize(engine::CameraComponent* camera, PercentageCallback onPercentageCallback,
                           UI::Interfaces::IStoreFxProvider* fx, Store::Interfaces::IStoreLocalizationProvider* localization) {
  mainCam.Reset(camera);
  percentageCallback = std::move(onPercentageCallback);
  fxProvider = fx;
  storeLocalization = localization;
  if (!horizontalContentLockingRoots.empty()) {
    // The roots are read in list order, so the first and last entries must be the two ends of the
    // bar.
    attractionDistance = (RootX(horizontalContentLockingRoots.back()) - RootX(horizontalContentLockingRoots.front())) * 0.25f;
  }
  for (size_t i = 0; i < tabSlideLabels.size() && i < skinContentLabels.size(); ++i) {
    if (engine::Text* label = tabSlideLabels[i].Get()) label->SetText(Translate(skinContentLabels[i]));
  }
}

float TabSlider::Step() const {
  const int sections = SectionCount();
  return sections > 1 ? 1.0f / static_cast<float>(sections - 1) : 1.0f;
}

std::string TabSlider::Translate(const std::string& id) const {
  return storeLocalization != nullptr ? storeLocalization->GetTranslationText(id) : id;
}

void TabSlider::SetPercentage(float perc) {
  currentPercentage = perc;
  if (!horizontalContentLockingRoots.empty()) {
    const engine::RectTransform* first = horizontalContentLockingRoots.front().Get();
    const engine::RectTransform* last = horizontalContentLockingRoots.back().Get();
    engine::RectTransform* marker = contentMovementSliderRoot.Get();
    if (first != nullptr && last != nullptr && marker != nullptr) {
      const float t = std::clamp(perc, 0.0f, 1.0f);
      marker->anchoredPosition = first->anchoredPosition + (last->anchoredPosition - first->anchoredPosition) * t;
    }
  }
  if (skinContentLabels.empty()) return;
  const float step = Step();
  // Each section owns the range up to halfway to the next. With three sections the step is 0.5 and
  // the borders are 0.25 and 0.75, so 0.6 names section 1.
  size_t i = 0;
  while (i < skinContentLabels.size() && currentPercentage > step * (static_cast<float>(i) + 0.5f)) ++i;
  if (i >= skinContentLabels.size()) return;
  // The label changes only when the section does, so a coasting strip builds no text per frame.
  if (static_cast<int>(i) == shownLabel) return;
  if (engine::Text* label = buttonLabel.Get()) {
    label->SetText(Translate(skinContentLabels[i]));
    // Recorded only once a label has been written, so a label that was absent is still filled on a
    // later call.
    shownLabel = static_cast<int>(i);
  }
}

void TabSlider::MoveToDefault(int defaultProductClass) {
  prev.reset();
  currentVelocity = 0.0f;
  SetPercentage(std::clamp(static_cast<float>(defaultProductClass) * Step(), 0.0f, 1.0f));
}

void TabSlider::OnClickSection(int lockNr) {
  if (!isInteractable) return;
  if (fxProvider != nullptr) fxProvider->TriggerButtonClicked();
  // One section: every tap means that section, at the start of the bar.
  const float perc = SectionCount() > 1 ? static_cast<float>(lockNr) * Step() : 0.0f;
  SetPercentage(perc);
  // The reported fraction is mirrored: of three sections, section 0 reports 1.0 and section 2
  // reports 0.0.
  if (percentageCallback) percentageCallback(1.0f - perc, lockNr);
}

}  // namespace vantry::Commons::Store::UI
