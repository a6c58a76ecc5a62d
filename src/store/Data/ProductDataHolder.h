// The store's catalogue (settings asset): every product in authored order and the categories
// whose locked products are claimed by watching rewarded videos. Look-up maps are built on first
// use and live with the asset; the asset file never holds them.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "store/Data/ProductData.h"
#include "store/SystemTypes/ProductQuery.h"

namespace vantry::Commons::Store::Data {

class ProductDataHolder {
 public:
  struct IdToRvUnlockCountData {
    std::string productId;
    int rvUnlockCount = 0;
    template <class F>
    static void Describe(F& f) {
      f.Field("productId", &IdToRvUnlockCountData::productId);
      f.Field("rvUnlockCount", &IdToRvUnlockCountData::rvUnlockCount);
    }
  };
  struct RVClaimableProductData {
    int productClass = 0;
    int productSubclass = 0;
    int unlockRVCount = 0;  // videos per product of the category
    std::optional<std::vector<IdToRvUnlockCountData>> exceptionalProductRVCounts;  // first match wins
    template <class F>
    static void Describe(F& f) {
      f.Field("productClass", &RVClaimableProductData::productClass);
      f.Field("productSubclass", &RVClaimableProductData::productSubclass);
      f.Field("unlockRVCount", &RVClaimableProductData::unlockRVCount);
      f.Field("exceptionalProductRVCounts", &RVClaimableProductData::exceptionalProductRVCounts);
    }
  };

  std::vector<ProductData> productRecord;  // names unique
  std::vector<RVClaimableProductData> rvClaimableProductDatas;

  template <class F>
  static void Describe(F& f) {
    f.Field("productRecord", &ProductDataHolder::productRecord);
    f.Field("rvClaimableProductDatas", &ProductDataHolder::rvClaimableProductDatas);
  }

  const std::vector<ProductData>& Record() const { return productRecord; }
  // A name not in the catalogue is a key-not-found error.
  const ProductData& GetProductData(const std::string& id);
  bool DoesProductExist(const std::string& productId);
  // A name not in the catalogue is an argument error.
  int GetProductClass(const std::string& productName);
  std::vector<std::string> GetAllSkinNames();
  int ProductClassCount();
  // The class's names (all, or those of one subclass); a class without products is key-not-found.
  std::vector<std::string> GetProductNamesOfClass(int productClass, std::optional<int> subclass = std::nullopt);
  void TryAddProductBackToMap(const std::string& id);
  bool IsProductRVClaimable(const std::string& productId, int& rvCount);
  bool IsClassRVClaimable(int productClass, int productSubclass, const RVClaimableProductData*& data);
  std::vector<ProductData> QueryProducts(const SystemTypes::ProductQuery& query) const;

  // Content checks for the loaded asset: unique names, classes 0..count-1 without gaps (the
  // record's active array is indexed by class). Throws a load error naming the file and field.
  void Check(const std::string& file) const;

 private:
  void CheckProductIdCache();
  void CheckProductTypeMapCache();
  void CheckRVClaimableClassCache();

  std::optional<std::map<std::string, size_t>> productDataCache;  // name -> index into productRecord
  std::optional<std::map<int, std::vector<std::string>>> productClassMap;
  std::optional<std::map<std::pair<int, int>, size_t>> rvClaimableClassMap;  // -> index into rvClaimableProductDatas
  std::optional<std::map<std::string, int>> productRVMap;
};

}  // namespace vantry::Commons::Store::Data
