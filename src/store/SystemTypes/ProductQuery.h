// A filter over the catalogue: class, subclass, lock and claim state, and exclusions. The store
// fills in the record it reads (Build) before it runs the query.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "store/Data/IQueryPersistence.h"
#include "store/Data/ProductData.h"

namespace vantry::Commons::Store::SystemTypes {

enum class LockedStats { Locked = 0, Unlocked = 1 };
enum class ClaimedStats { Claimed = 0, Unclaimed = 1 };

struct ProductQuery {
  Data::IQueryPersistence* persistence = nullptr;
  std::optional<int> Class;
  std::optional<int> Subclass;
  // Accepts an item when all four tests mismatch and nothing excludes it (or none mismatches).
  bool Inverted = false;
  std::optional<LockedStats> LockedStatus;
  // Tested only for unlocked products.
  std::optional<ClaimedStats> ClaimedStatus;
  bool ExcludeActive = false;
  bool ExcludeCurrentPartial = false;
  std::optional<std::vector<std::string>> ExclusionList;

  // A copy reading `record`; this query reads it too from now on.
  ProductQuery Build(Data::IQueryPersistence* record);
  // Needs a record (Build) unless no test reads one.
  bool Validate(const Data::ProductData& item) const;
};

}  // namespace vantry::Commons::Store::SystemTypes
