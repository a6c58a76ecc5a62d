/*
 * Reads and changes the store's saved state in a shape shared with its holder. The constructor
 * first fills in missing lists, so the other methods can dereference them without checks.
 * Rewarded-video progress is also held in a cache, which lookups read and changes edit before
 * WriteProgress copies it back to the shape. Changes to unlocks, claims, equipped products and the
 * partial-unlock target raise OnSaveRequest after the shape is updated.
 */
#include "store/Data/StoreRecord.h"

#include <algorithm>

#include "framework/Utility/FrameworkError.h"

namespace vantry::Commons::Store::Data {

using Commons::Data::List;
using Commons::Utility::FrameworkError;

std::shared_ptr<StoreRecord::Shape> StoreRecord::NewShape(int productClassCount) {
  auto shape = std::make_shared<Shape>();
  shape->unlockedProducts.emplace();
  shape->unclamedProducts.emplace();
  // A negative count is taken as 0, as the cast would otherwise turn it into a huge size.
  shape->activeProducts.emplace(static_cast<size_t>(std::max(productClassCount, 0)));
  shape->rvStepUnlockProductLevels.emplace();
  return shape;
}

StoreRecord::StoreRecord(std::shared_ptr<Shape> shape_, int productClassCount_)
    : shape(std::move(shape_)), productClassCount(productClassCount_) {
  if (!shape->unlockedProducts) shape->unlockedProducts.emplace();
  if (!shape->unclamedProducts) shape->unclamedProducts.emplace();
  if (!shape->activeProducts) shape->activeProducts.emplace();
  // Widen dereferences the array, so this has to follow the check that creates it.
  Widen(static_cast<size_t>(std::max(productClassCount, 0)));
  if (!shape->rvStepUnlockProductLevels) shape->rvStepUnlockProductLevels.emplace();
  for (const Shape::ProductUnlockLevel& level : *shape->rvStepUnlockProductLevels) {
    // A level without an id cannot be looked up; it stays out of the cache and leaves the shape at
    // the next WriteProgress.
    if (!level.id) continue;
    auto it = std::find_if(rvStepUnlockProductCache.begin(), rvStepUnlockProductCache.end(),
                           [&](const auto& entry) { return entry.first == *level.id; });
    if (it != rvStepUnlockProductCache.end()) {
      it->second = level.level;  // a damaged file's duplicate: the last one holds
    } else {
      rvStepUnlockProductCache.emplace_back(*level.id, level.level);
    }
  }
}

void StoreRecord::Widen(size_t length) {
  if (shape->activeProducts->size() < length) shape->activeProducts->resize(length);
}

bool StoreRecord::IsUnlocked(const std::string& name) const { return shape->unlockedProducts->Contains(Text(name)); }

// No value means the product is not unlocked at all, while false means it is unlocked with no
// claim waiting.
std::optional<bool> StoreRecord::IsUnclaimed(const std::string& name) {
  if (!IsUnlocked(name)) return std::nullopt;
  return shape->unclamedProducts->Contains(Text(name));
}

StoreRecord::Text StoreRecord::GetActiveSkin(int productClass) {
  if (productClass < 0) return std::nullopt;
  // Asking for class 3 of a two-entry array makes it four long and returns none, without asking
  // for a save.
  Widen(static_cast<size_t>(productClass) + 1);
  return (*shape->activeProducts)[static_cast<size_t>(productClass)];
}

int StoreRecord::GetProductRvPartialUnlockStatus(const std::string& productId) const {
  for (const auto& [id, level] : rvStepUnlockProductCache) {
    if (id == productId) return level;
  }
  // -1 sets a product with no progress apart from one with a stored level.
  return -1;
}

void StoreRecord::AddToUnlockedProducts(const std::string& id, bool willBeUnclamed) {
  shape->unlockedProducts->Add(Text(id));
  if (willBeUnclamed) shape->unclamedProducts->Add(Text(id));
  OnSaveRequest.Raise();
}

void StoreRecord::ClaimProduct(const std::string& name) {
  // Remove doubles as the check: when it removes nothing, the method throws before a save is
  // requested.
  if (!shape->unclamedProducts->Remove(Text(name))) {
    throw FrameworkError(FrameworkError::Kind::Application, "Cannot claim skin as it is not unclamed. Name: " + name);
  }
  OnSaveRequest.Raise();
}

void StoreRecord::SetDefaultActiveProducts(std::vector<Text> defaultProducts) {
  // Replaces the whole array, whatever its length; a short one is widened again when a class
  // beyond it is read or set.
  shape->activeProducts = std::move(defaultProducts);
  OnSaveRequest.Raise();
}

void StoreRecord::SetActiveProduct(const std::string& id, int productClass) {
  if (productClass < 0) {
    throw FrameworkError(FrameworkError::Kind::ArgumentOutOfRange, "Index was outside the bounds of the array.",
                         "productClass");
  }
  Widen(static_cast<size_t>(productClass) + 1);
  (*shape->activeProducts)[static_cast<size_t>(productClass)] = id;
  OnSaveRequest.Raise();
}

void StoreRecord::SetCurrentPartialUnlockProductTo(const Text& skinName) {
  shape->currentPartialUnlockProduct = skinName;
  OnSaveRequest.Raise();
}

void StoreRecord::ElevateProductRvPartialUnlockStatus(const std::string& productId) {
  auto it = std::find_if(rvStepUnlockProductCache.begin(), rvStepUnlockProductCache.end(),
                         [&](const auto& entry) { return entry.first == productId; });
  // The first step stores 1, so the status goes from -1 to 1 and then to 2.
  if (it != rvStepUnlockProductCache.end()) {
    ++it->second;
  } else {
    rvStepUnlockProductCache.emplace_back(productId, 1);
  }
  WriteProgress();
}

void StoreRecord::RemoveRvPartialUnlockStatus(const std::string& productName) {
  std::erase_if(rvStepUnlockProductCache, [&](const auto& entry) { return entry.first == productName; });
  WriteProgress();
}

std::vector<std::string> StoreRecord::UnlockedSkins() const {
  std::vector<std::string> names;
  // An entry without text becomes an empty string, so the result keeps the list's length and
  // order.
  for (const Text& name : *shape->unlockedProducts) names.push_back(name.value_or(""));
  return names;
}

void StoreRecord::WriteProgress() {
  // Rebuilds the whole array from the cache, so a removed product disappears from the shape too.
  std::vector<Shape::ProductUnlockLevel> levels;
  levels.reserve(rvStepUnlockProductCache.size());
  for (const auto& [id, level] : rvStepUnlockProductCache) levels.push_back({id, level});
  shape->rvStepUnlockProductLevels = std::move(levels);
}

}  // namespace vantry::Commons::Store::Data
