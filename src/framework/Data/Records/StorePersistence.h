// Save record 200: what the store has unlocked, equipped and still owes. The store owns its
// meaning and its run-time caches; this is the serialized shape, members in file order.
#pragma once
#include <optional>
#include <vector>

#include "framework/Data/List.h"
#include "framework/Data/Text.h"

namespace vantry::Commons::Store::Data {

struct StorePersistence {
  // A value type in the file: written inline in its array, never shared.
  struct ProductUnlockLevel {
    vantry::Commons::Data::Text id;
    int32_t level = 0;
    bool operator==(const ProductUnlockLevel&) const = default;
  };

  std::optional<vantry::Commons::Data::List<vantry::Commons::Data::Text>> unlockedProducts;
  std::optional<std::vector<vantry::Commons::Data::Text>> activeProducts;
  std::optional<vantry::Commons::Data::List<vantry::Commons::Data::Text>> unclamedProducts;
  vantry::Commons::Data::Text currentPartialUnlockProduct;
  // Absent in files written before it existed; reads as null then.
  std::optional<std::vector<ProductUnlockLevel>> rvStepUnlockProductLevels;
};

}  // namespace vantry::Commons::Store::Data
