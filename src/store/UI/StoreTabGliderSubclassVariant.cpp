/*
 * Ties two tab bars, one for classes and one for subclasses, to a strip of flat slots.
 * SetSubvariantData fills the slot fractions that taps glide to and strip movement is matched
 * against, so it has to run before either. Control runs both ways: a tap on a bar changes
 * typeIndex or subTypeIndex and sends the strip to that slot, while strip movement and locking
 * change the same two indices and move the bars.
 */
#include "store/UI/StoreTabGliderSubclassVariant.h"

#include <algorithm>
#include <cmath>

#include "store/UI/SubclassTabs.h"

namespace vantry::Commons::Store::UI {

ENGINE_REGISTER_COMPONENT(StoreTabGliderSubclassVariant, "vantry.Commons.Store.UI.StoreTabGliderSubclassVariant");

// Slots are numbered straight through the classes, so k is not reset per class: counts {2, 3} give
// class 0 the slots 0 and 1, and class 1 the slots 2 to 4.
void StoreTabGliderSubclassVariant::SetSubvariantData(const std::vector<int>& counts) {
  subclassCountPerProductType = counts;
  const int slots = SubclassTabs::Total(counts);
  keyPointPercs.assign(counts.size(), {});
  int k = 0;
  for (size_t c = 0; c < counts.size(); ++c) {
    for (int s = 0; s < SubclassTabs::Count(counts, static_cast<int>(c)); ++s) keyPointPercs[c].push_back(SlotFraction(k++, slots));
  }
  ClampIndices();
}

float StoreTabGliderSubclassVariant::KeyPointPerc(int productClass, int productSubclass) const {
  if (productClass < 0 || productClass >= static_cast<int>(keyPointPercs.size())) return 1.0f;
  const std::vector<float>& percs = keyPointPercs[static_cast<size_t>(productClass)];
  if (productSubclass < 0 || productSubclass >= static_cast<int>(percs.size())) return 1.0f;
  return percs[static_cast<size_t>(productSubclass)];
}

float StoreTabGliderSubclassVariant::SectionFraction(int index, int count) {
  return count > 1 ? std::clamp(static_cast<float>(index) / static_cast<float>(count - 1), 0.0f, 1.0f) : 0.0f;
}

void StoreTabGliderSubclassVariant::ClampIndices() {
  typeIndex = std::clamp(typeIndex, 0, std::max(ClassCount() - 1, 0));
  // The class is settled first because it decides the limit here. The inner max keeps the upper
  // bound at 0 for an empty class, as std::clamp needs a low bound no greater than the high one.
  subTypeIndex = std::clamp(subTypeIndex, 0, std::max(SubclassTabs::Count(subclassCountPerProductType, typeIndex) - 1, 0));
}

void StoreTabGliderSubclassVariant::InitSliders() {
  engine::Ref<StoreTabGliderSubclassVariant> self(this);
  if (TabSlider* slider = controlSlider.Get()) {
    slider->Initialize(mainCam.Get(), [self](float perc, int ind) {
                         if (StoreTabGliderSubclassVariant* alive = self.Get()) alive->OnForcingTypePercentage(perc, ind);
                       }, fxProvider, storeLocalization);
  }
  typeIndex = 0;
  UpdateBasePerc();
  subTypeIndex = 0;
  UpdateBasePerc();
  if (TabSlider* slider = controlSlider.Get()) slider->SetPercentage(0.0f);
  if (TabSlider* slider = subclassSlider.Get()) {
    slider->Initialize(mainCam.Get(), [self](float perc, int ind) {
                         if (StoreTabGliderSubclassVariant* alive = self.Get()) alive->OnForcingSubclassPercentage(perc, ind);
                       }, fxProvider, storeLocalization);
    slider->SetPercentage(0.0f);
  }
  if (tabChangeCallback) tabChangeCallback(0);
  currentType = 0;
}

void StoreTabGliderSubclassVariant::UpdateBasePerc() {
  ClampIndices();
  if (keyPointPercs.empty()) return;
  OnForcingPercentage(KeyPointPerc(typeIndex, subTypeIndex), 0);
}

// The section index picks the target, not the bar's fraction, which counts sections rather than
// slots. The subclass is kept where it exists: with counts {3, 1}, tapping class 1 from (0, 2)
// ends on (1, 0).
void StoreTabGliderSubclassVariant::OnForcingTypePercentage(float /*perc*/, int ind) {
  typeIndex = ind;
  UpdateBasePerc();
}

void StoreTabGliderSubclassVariant::OnForcingSubclassPercentage(float /*perc*/, int ind) {
  subTypeIndex = ind;
  UpdateBasePerc();
}

void StoreTabGliderSubclassVariant::SetControlSliderPercentage(float perc) {
  // The incoming value runs opposite to the slot fractions: 0.97 becomes 0.03, which is within
  // reach of a slot at 0. The first slot in range wins, and between slots the bars and indices
  // stay as they were.
  const float fraction = 1.0f - perc;
  for (int c = 0; c < static_cast<int>(keyPointPercs.size()); ++c) {
    const std::vector<float>& percs = keyPointPercs[static_cast<size_t>(c)];
    for (int s = 0; s < static_cast<int>(percs.size()); ++s) {
      if (std::abs(percs[static_cast<size_t>(s)] - fraction) > PERC_ATTRACTION_DISTANCE) continue;
      typeIndex = c;
      subTypeIndex = s;
      if (TabSlider* slider = controlSlider.Get()) slider->SetPercentage(SectionFraction(c, ClassCount()));
      if (TabSlider* slider = subclassSlider.Get()) {
        slider->SetPercentage(SectionFraction(s, SubclassTabs::Count(subclassCountPerProductType, c)));
      }
      return;
    }
  }
}

void StoreTabGliderSubclassVariant::SetTabChange() {
  // The slot the strip locked on names the tab, whichever way the strip got there.
  if (currentType < SubclassTabs::Total(subclassCountPerProductType)) {
    // With counts {2, 3}, flat slot 3 splits into class 1, subclass 1. The class bar then goes to
    // 1 / 1 = 1.0 and the subclass bar to 1 / 2 = 0.5.
    const auto [productClass, productSubclass] = SubclassTabs::Split(subclassCountPerProductType, currentType);
    typeIndex = productClass;
    subTypeIndex = productSubclass;
  }
  ClampIndices();
  if (TabSlider* slider = controlSlider.Get()) slider->SetPercentage(SectionFraction(typeIndex, ClassCount()));
  if (TabSlider* slider = subclassSlider.Get()) {
    slider->SetPercentage(SectionFraction(subTypeIndex, SubclassTabs::Count(subclassCountPerProductType, typeIndex)));
  }
  if (tabChangeCallback) tabChangeCallback(currentType);
}

void StoreTabGliderSubclassVariant::MoveToDefault(int defaultProductClass, int defaultProductSubclass) {
  typeIndex = defaultProductClass;
  subTypeIndex = defaultProductSubclass;
  ClampIndices();
  // Clamping comes before this sum, so an index too large for its class cannot spill into the next
  // class's slots.
  const int k = SubclassTabs::Offset(subclassCountPerProductType, typeIndex) + subTypeIndex;
  currentType = k;
  OnForcingPercentage(SlotFraction(k, LockCount()), 0);
  ResetScrollsToTop();
  if (TabSlider* slider = controlSlider.Get()) slider->MoveToDefault(typeIndex);
  if (TabSlider* slider = subclassSlider.Get()) slider->MoveToDefault(subTypeIndex);
}

void StoreTabGliderSubclassVariant::SetInteractionTo(bool isEnabled) {
  StoreTabGlider::SetInteractionTo(isEnabled);
  if (TabSlider* slider = subclassSlider.Get()) slider->SetInteractionTo(isEnabled);
}

}  // namespace vantry::Commons::Store::UI
