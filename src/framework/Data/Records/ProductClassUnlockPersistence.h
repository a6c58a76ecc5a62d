// Save record 201: how many products each product class has unlocked, for the price curves. The
// price dispenser owns its meaning; this is the serialized shape.
#pragma once
#include <memory>
#include <optional>

#include "framework/Data/List.h"

namespace vantry::ProjectInitializer::Store {

struct ProductClassUnlockedProductCount {
  int32_t productClass = 0;
  int32_t unlockedProductCount = 0;
  bool operator==(const ProductClassUnlockedProductCount&) const = default;
};

struct ProductClassUnlockPersistence {
  std::optional<vantry::Commons::Data::List<std::shared_ptr<ProductClassUnlockedProductCount>>>
      productClassUnlockedProductCountList;
};

}  // namespace vantry::ProjectInitializer::Store
