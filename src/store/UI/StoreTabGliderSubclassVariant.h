// The glider of the subclass store: one lock position per class and subclass (flat slots in
// class, then subclass order) and two tab bars, one for the class and one for the subclass.
// Coasting past a slot only moves the bars; the tab is reported when the strip locks on a slot,
// as the plain glider does, so the panel never takes a passing slot for a chosen one.
#pragma once
#include <vector>

#include "store/UI/StoreTabGlider.h"

namespace vantry::Commons::Store::UI {

class StoreTabGliderSubclassVariant : public StoreTabGlider {
 public:
  // A coasting strip within this fraction of a slot shows that slot on the bars.
  static constexpr float PERC_ATTRACTION_DISTANCE = 0.05f;

  template <class F>
  static void Describe(F& f) {
    StoreTabGlider::Describe(f);
    f.Field("subclassSlider", &StoreTabGliderSubclassVariant::subclassSlider);
    f.Field("subclassCountPerProductType", &StoreTabGliderSubclassVariant::subclassCountPerProductType);
  }

  // The number of subclasses of each class, in class order; before Initialize.
  void SetSubvariantData(const std::vector<int>& counts);
  // The one-argument form cannot name a slot: the panel calls the two-argument one.
  void MoveToDefault(int /*defaultProductClass*/) override {}
  void MoveToDefault(int defaultProductClass, int defaultProductSubclass);
  void SetInteractionTo(bool isEnabled) override;
  void SetTabChange() override;
  void InitSliders() override;
  void SetControlSliderPercentage(float perc) override;

  // The class bar's and the subclass bar's section taps.
  void OnForcingTypePercentage(float perc, int ind);
  void OnForcingSubclassPercentage(float perc, int ind);
  // Glides to the slot of (typeIndex, subTypeIndex).
  void UpdateBasePerc();

  int TypeIndex() const { return typeIndex; }
  int SubTypeIndex() const { return subTypeIndex; }
  // The strip fraction of the slot of (class, subclass).
  float KeyPointPerc(int productClass, int productSubclass) const;

  engine::Ref<TabSlider> subclassSlider;
  std::vector<int> subclassCountPerProductType;

 private:
  int ClassCount() const { return static_cast<int>(subclassCountPerProductType.size()); }
  // Keeps both indices on a slot that exists (a class with fewer subclasses than the last one).
  void ClampIndices();
  // index / (count - 1), 0 for a single section.
  static float SectionFraction(int index, int count);

  std::vector<std::vector<float>> keyPointPercs;
  int typeIndex = 0;
  int subTypeIndex = 0;
};

}  // namespace vantry::Commons::Store::UI
