/*
 * Decides whether one catalogue item passes a filter. Validate turns the criteria into separate
 * mismatch flags, gathers the exclusions on their own, and combines the two at the end. An unset
 * optional never mismatches, so a query with nothing set accepts every item.
 */
#include "store/SystemTypes/ProductQuery.h"

#include <algorithm>

namespace vantry::Commons::Store::SystemTypes {

ProductQuery ProductQuery::Build(Data::IQueryPersistence* record) {
  persistence = record;
  return *this;
}

bool ProductQuery::Validate(const Data::ProductData& item) const {
  const std::string& name = item.Name();
  const bool classMismatch = Class && item.ProductClass() != *Class;
  const bool subclassMismatch = Subclass && item.ProductSubclass() != *Subclass;
  // The record is read only by the tests that need it, so a record-free query runs without one.
  const bool needsLock = LockedStatus || ClaimedStatus;
  const bool unlocked = needsLock && persistence->IsUnlocked(name);
  const bool lockMismatch =
      LockedStatus && ((*LockedStatus == LockedStats::Locked && unlocked) || (*LockedStatus == LockedStats::Unlocked && !unlocked));
  bool claimMismatch = false;
  if (ClaimedStatus && unlocked) {
    const std::optional<bool> unclaimed = persistence->IsUnclaimed(name);
    // An empty optional equals neither true nor false, so an unlocked product for which the record
    // gives no claim answer passes both settings.
    claimMismatch = (*ClaimedStatus == ClaimedStats::Claimed && unclaimed == true) ||
                    (*ClaimedStatus == ClaimedStats::Unclaimed && unclaimed == false);
  }
  bool excluded = false;
  if (ExcludeActive) {
    const auto& active = persistence->ActiveProducts();
    excluded = std::find(active.begin(), active.end(), Commons::Data::Text(name)) != active.end();
  }
  if (ExcludeCurrentPartial) {
    const Commons::Data::Text& target = persistence->CurrentPartialUnlockProduct();
    excluded = excluded || (target && !target->empty() && *target == name);
  }
  if (ExclusionList) excluded = excluded || std::find(ExclusionList->begin(), ExclusionList->end(), name) != ExclusionList->end();

  // All four can mismatch only if all four criteria are set and the item is unlocked. For example,
  // an inverted query for class 1, subclass 0, Locked, Claimed accepts an unlocked, unclaimed item
  // of class 2, subclass 3.
  const bool allMismatch = classMismatch && subclassMismatch && lockMismatch && claimMismatch;
  const bool noneMismatch = !classMismatch && !subclassMismatch && !lockMismatch && !claimMismatch;
  if (Inverted && allMismatch && !excluded) return true;
  return noneMismatch && !excluded;
}

}  // namespace vantry::Commons::Store::SystemTypes
