/*
 * Answers questions about the catalogue by name, class and video-claim category. The two authored
 * lists are the source, and the private maps are derived from them by the Check...Cache methods,
 * which lookups call before touching a map. Once built, a map is not rebuilt, so the lists must
 * not change after the first lookup. Check is separate: it validates the loaded asset without
 * building any map.
 */
#include "store/Data/ProductDataHolder.h"

#include <algorithm>
#include <set>

#include "engine/reflect/Fields.h"
#include "framework/Utility/FrameworkError.h"

namespace vantry::Commons::Store::Data {

using Commons::Utility::FrameworkError;

// Stores indexes and not pointers, so the map stays valid if the holder is copied or moved. It is
// filled in a local and moved in at the end; a duplicate name therefore leaves the cache unset,
// and the next call throws again instead of using half a map.
void ProductDataHolder::CheckProductIdCache() {
  if (productDataCache) return;
  std::map<std::string, size_t> cache;
  for (size_t i = 0; i < productRecord.size(); ++i) {
    if (!cache.emplace(productRecord[i].Name(), i).second) {
      throw FrameworkError(FrameworkError::Kind::Argument,
                           "An item with the same key has already been added. Key: " + productRecord[i].Name());
    }
  }
  productDataCache = std::move(cache);
}

void ProductDataHolder::CheckProductTypeMapCache() {
  if (productClassMap) return;
  std::map<int, std::vector<std::string>> map;
  // Walking the record in order keeps each class's names in authored order.
  for (const ProductData& product : productRecord) map[product.ProductClass()].push_back(product.Name());
  productClassMap = std::move(map);
}

// Builds two maps together: category to its entry, and product name to its video count. Both are
// assigned at the end, so a duplicate category leaves neither behind.
void ProductDataHolder::CheckRVClaimableClassCache() {
  if (rvClaimableClassMap && productRVMap) return;
  std::map<std::pair<int, int>, size_t> classes;
  for (size_t i = 0; i < rvClaimableProductDatas.size(); ++i) {
    const RVClaimableProductData& entry = rvClaimableProductDatas[i];
    if (!classes.emplace(std::pair(entry.productClass, entry.productSubclass), i).second) {
      throw FrameworkError(FrameworkError::Kind::Application,
                           "Duplicate RV Product Class-Subclass pair detected in Product Registry Holder asset. Please "
                           "remove the redundant one.");
    }
  }
  std::map<std::string, int> counts;
  for (const ProductData& product : productRecord) {
    auto it = classes.find({product.ProductClass(), product.ProductSubclass()});
    // Products outside the listed categories get no count at all, which is how
    // IsProductRVClaimable tells them apart.
    if (it == classes.end()) continue;
    const RVClaimableProductData& entry = rvClaimableProductDatas[it->second];
    // The category's count applies unless an override names the product. With a count of 3 and an
    // override of 5 for "Gold", "Gold" needs 5 videos and its neighbours 3. An override for a
    // product of another category has no effect.
    int count = entry.unlockRVCount;
    if (entry.exceptionalProductRVCounts) {
      const auto& overrides = *entry.exceptionalProductRVCounts;
      auto match = std::find_if(overrides.begin(), overrides.end(),
                                [&](const IdToRvUnlockCountData& o) { return o.productId == product.Name(); });
      if (match != overrides.end()) count = match->rvUnlockCount;
    }
    counts[product.Name()] = count;
  }
  rvClaimableClassMap = std::move(classes);
  productRVMap = std::move(counts);
}

// The reference points into productRecord and is valid only while that vector is unchanged.
const ProductData& ProductDataHolder::GetProductData(const std::string& id) {
  CheckProductIdCache();
  auto it = productDataCache->find(id);
  if (it == productDataCache->end()) {
    throw FrameworkError(FrameworkError::Kind::KeyNotFound, "The given key '" + id + "' was not present in the dictionary.");
  }
  return productRecord[it->second];
}

bool ProductDataHolder::DoesProductExist(const std::string& productId) {
  CheckProductIdCache();
  return productDataCache->contains(productId);
}

int ProductDataHolder::GetProductClass(const std::string& productName) {
  CheckProductIdCache();
  auto it = productDataCache->find(productName);
  if (it == productDataCache->end()) {
    throw FrameworkError(FrameworkError::Kind::Argument,
                         "This product name " + productName + " does not belong to product record");
  }
  return productRecord[it->second].ProductClass();
}

std::vector<std::string> ProductDataHolder::GetAllSkinNames() {
  // The names come from the record, in authored order; this call adds the check that throws on
  // duplicates.
  CheckProductIdCache();
  std::vector<std::string> names;
  names.reserve(productRecord.size());
  for (const ProductData& product : productRecord) names.push_back(product.Name());
  return names;
}

// Counts the distinct classes that have products. For a catalogue that passes Check, the valid
// classes are 0 to this count minus 1.
int ProductDataHolder::ProductClassCount() {
  CheckProductTypeMapCache();
  return static_cast<int>(productClassMap->size());
}

std::vector<std::string> ProductDataHolder::GetProductNamesOfClass(int productClass, std::optional<int> subclass) {
  CheckProductIdCache();
  CheckProductTypeMapCache();
  auto it = productClassMap->find(productClass);
  if (it == productClassMap->end()) {
    throw FrameworkError(FrameworkError::Kind::KeyNotFound,
                         "The given key '" + std::to_string(productClass) + "' was not present in the dictionary.");
  }
  if (!subclass) return it->second;
  std::vector<std::string> names;
  for (const std::string& name : it->second) {
    // A known class with no product of the wanted subclass gives an empty list, whereas an unknown
    // class has already thrown above.
    if (GetProductData(name).ProductSubclass() == *subclass) names.push_back(name);
  }
  return names;
}

void ProductDataHolder::TryAddProductBackToMap(const std::string& id) {
  CheckProductTypeMapCache();
  // An unknown id throws in GetProductClass before the map is indexed, so no empty class is
  // created. A name that is added goes to the end, not to its authored place.
  std::vector<std::string>& names = (*productClassMap)[GetProductClass(id)];
  if (std::find(names.begin(), names.end(), id) == names.end()) names.push_back(id);
}

// The return value decides, not rvCount: a category may ask for 0 videos and still be claimable,
// while a product that is not claimable also sets rvCount to 0.
bool ProductDataHolder::IsProductRVClaimable(const std::string& productId, int& rvCount) {
  CheckRVClaimableClassCache();
  auto it = productRVMap->find(productId);
  rvCount = it == productRVMap->end() ? 0 : it->second;
  return it != productRVMap->end();
}

bool ProductDataHolder::IsClassRVClaimable(int productClass, int productSubclass, const RVClaimableProductData*& data) {
  CheckRVClaimableClassCache();
  auto it = rvClaimableClassMap->find({productClass, productSubclass});
  // Points into rvClaimableProductDatas, so the caller must not keep it past a change of that
  // list.
  data = it == rvClaimableClassMap->end() ? nullptr : &rvClaimableProductDatas[it->second];
  return data != nullptr;
}

// Returns copies in authored order and uses no cache, so it can be const.
std::vector<ProductData> ProductDataHolder::QueryProducts(const SystemTypes::ProductQuery& query) const {
  std::vector<ProductData> result;
  for (const ProductData& product : productRecord) {
    if (query.Validate(product)) result.push_back(product);
  }
  return result;
}

void ProductDataHolder::Check(const std::string& file) const {
  engine::LoadContext ctx(file);
  std::set<std::string> names;
  std::set<int> classes;
  for (size_t i = 0; i < productRecord.size(); ++i) {
    const ProductData& product = productRecord[i];
    const std::string where = "productRecord[" + std::to_string(i) + "]";
    if (product.Name().empty()) {
      // The path is pushed just before failing, so the error names the exact field; Fail throws,
      // so nothing needs popping.
      ctx.Push(where + ".name");
      ctx.Fail("a product needs a name");
    }
    if (!names.insert(product.Name()).second) {
      ctx.Push(where + ".name");
      ctx.Fail("the name \"" + product.Name() + "\" stands twice");
    }
    if (product.ProductClass() < 0) {
      ctx.Push(where + ".productClass");
      ctx.Fail("a class is 0 or more");
    }
    // The set drops repeats and sorts. With negatives refused above, classes have no gap exactly
    // when the largest equals the count minus 1: 0 and 1 pass, while 0 and 2 fail because 2 is not
    // 1. An empty catalogue passes.
    classes.insert(product.ProductClass());
  }
  // The record's active array is indexed by class and sized by the class count.
  if (!classes.empty() && *classes.rbegin() != static_cast<int>(classes.size()) - 1) {
    ctx.Push("productRecord");
    ctx.Fail("product classes must run from 0 without a gap");
  }
}

}  // namespace vantry::Commons::Store::Data
