// The catalogue's look-ups, its video counts and the query filter over a record.
#include <gtest/gtest.h>

#include "fakes/ContentErrors.h"

#include <optional>
#include <string>
#include <vector>

#include "framework/Utility/FrameworkError.h"
#include "store/Data/ProductDataHolder.h"
#include "store/Data/StoreRecord.h"

namespace {

using vantry::Commons::Store::Data::ProductData;
using vantry::Commons::Store::Data::ProductDataHolder;
using vantry::Commons::Store::Data::StoreRecord;
using vantry::Commons::Store::SystemTypes::ClaimedStats;
using vantry::Commons::Store::SystemTypes::LockedStats;
using vantry::Commons::Store::SystemTypes::ProductQuery;
using vantry::Commons::Utility::FrameworkError;

// Exercises the product catalogue on a small example: two classes of three products, and a video
// category for subclass 1 of each class. Name and class look-ups need the catalogue alone. Video
// counts also use the categories, where an override for a single product goes before the
// category's own count. Queries combine the catalogue with a player's record of what is unlocked,
// unclaimed and active. The holder is returned by value, so a test can spoil its copy without
// touching the others.
ProductDataHolder Catalogue() {
  ProductDataHolder holder;
  holder.productRecord = {{"Default_Rider", "", 0, 0}, {"Rider_A", "", 0, 0}, {"Rider_Gold", "", 0, 1},
                          {"Default_Stick", "", 1, 0}, {"Stick_A", "", 1, 0}, {"Stick_Gold", "", 1, 1}};
  holder.rvClaimableProductDatas = {{0, 1, 3, std::vector<ProductDataHolder::IdToRvUnlockCountData>{{"Other", 9}}},
                                    {1, 1, 3, std::vector<ProductDataHolder::IdToRvUnlockCountData>{{"Stick_Gold", 5}, {"Stick_Gold", 7}}}};
  return holder;
}

// Keeps the order of the result, so comparing the names also checks the order of a query.
std::vector<std::string> Names(const std::vector<ProductData>& products) {
  std::vector<std::string> names;
  for (const auto& p : products) names.push_back(p.Name());
  return names;
}

TEST(StoreCatalogue, LooksUpByNameAndClassAndFailsWithItsMessages) {
  ProductDataHolder holder = Catalogue();
  EXPECT_EQ(holder.ProductClassCount(), 2);
  EXPECT_EQ(holder.GetProductClass("Stick_A"), 1);
  EXPECT_EQ(holder.GetProductNamesOfClass(0), (std::vector<std::string>{"Default_Rider", "Rider_A", "Rider_Gold"}));
  // The second argument narrows the class to one subclass, which leaves only the gold stick.
  EXPECT_EQ(holder.GetProductNamesOfClass(1, 1), (std::vector<std::string>{"Stick_Gold"}));
  EXPECT_TRUE(holder.DoesProductExist("Rider_A"));
  EXPECT_FALSE(holder.DoesProductExist("rider_a"));  // names match exactly
  try {
    holder.GetProductClass("Nope");
    FAIL();
  } catch (const FrameworkError& e) {
    // The same missing name gives a different error kind here than from GetProductData below, so
    // code that tells the kinds apart must know which look-up it called.
    EXPECT_EQ(e.GetKind(), FrameworkError::Kind::Argument);
    EXPECT_STREQ(e.what(), "This product name Nope does not belong to product record");
  }
  try {
    holder.GetProductData("Nope");
    FAIL();
  } catch (const FrameworkError& e) {
    EXPECT_EQ(e.GetKind(), FrameworkError::Kind::KeyNotFound);
  }
  // An unknown class is an error, not an empty list.
  EXPECT_THROW(holder.GetProductNamesOfClass(5), FrameworkError);
}

TEST(StoreCatalogue, VideoCountsComeFromTheFirstMatchingOverrideElseTheCategory) {
  ProductDataHolder holder = Catalogue();
  // "Rider_Gold" has a category whose only override is for "Other", so it takes the category's 3.
  // "Stick_Gold" is listed with 5 and then 7, and the first one counts. The last two are in
  // subclass 0, which has no category, so they give 0.
  const struct {
    const char* name;
    bool claimable;
    int count;
  } cases[] = {{"Rider_Gold", true, 3}, {"Stick_Gold", true, 5}, {"Rider_A", false, 0}, {"Default_Stick", false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts at a value no case expects, so a 0 proves that the call sets the count even when it
    // answers false.
    int count = -1;
    EXPECT_EQ(holder.IsProductRVClaimable(c.name, count), c.claimable);
    EXPECT_EQ(count, c.count);
  }
  const ProductDataHolder::RVClaimableProductData* data = nullptr;
  EXPECT_TRUE(holder.IsClassRVClaimable(1, 1, data));
  // The call before this one set the pointer. A refusal has to clear it, or a caller could go on
  // using the category of another class.
  EXPECT_FALSE(holder.IsClassRVClaimable(0, 0, data));
  EXPECT_EQ(data, nullptr);
}

TEST(StoreCatalogue, ADuplicateVideoCategoryFailsAtTheFirstVideoLookUp) {
  ProductDataHolder holder = Catalogue();
  // Repeats class 0, subclass 1. The pair alone makes it a duplicate; the different count and the
  // absent overrides do not matter.
  holder.rvClaimableProductDatas.push_back({0, 1, 1, std::nullopt});
  EXPECT_EQ(holder.GetProductClass("Rider_A"), 0);  // other look-ups are not affected
  int count = 0;
  try {
    // "Rider_A" is in subclass 0 and belongs to neither of the clashing categories: the failure
    // concerns the whole table, whichever product is asked for.
    holder.IsProductRVClaimable("Rider_A", count);
    FAIL();
  } catch (const FrameworkError& e) {
    EXPECT_EQ(e.GetKind(), FrameworkError::Kind::Application);
    EXPECT_STREQ(e.what(),
                 "Duplicate RV Product Class-Subclass pair detected in Product Registry Holder asset. Please remove the "
                 "redundant one.");
  }
}

TEST(StoreCatalogue, ContentChecksNameTheFieldOfABrokenCatalogue) {
  // For a repeated name the second entry is blamed. A gap, such as classes 0 and 2 without 1,
  // belongs to no single entry, so the field is the record itself with no index.
  const struct {
    const char* label;
    std::vector<ProductData> products;
    const char* field;
  } cases[] = {
      {"a name twice", {{"A", "", 0, 0}, {"A", "", 0, 1}}, "productRecord[1].name"},
      {"no name", {{"", "", 0, 0}}, "productRecord[0].name"},
      {"a gap in the classes", {{"A", "", 0, 0}, {"B", "", 2, 0}}, "productRecord"},
      {"a negative class", {{"A", "", -1, 0}}, "productRecord[0].productClass"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ProductDataHolder holder;
    holder.productRecord = c.products;
    fakes::ExpectContentError([&](const std::string& f) { holder.Check(f); }, "assets/settings/Store/ProductDataHolder.json", c.field);
  }
  // The regular catalogue must pass, or the failures above would prove little. It also shows that
  // the check accepts the doubled "Stick_Gold" override.
  EXPECT_NO_THROW(Catalogue().Check("x"));
}

TEST(StoreQuery, FiltersTheCatalogueInRecordOrder) {
  ProductDataHolder holder = Catalogue();
  // Made for two classes, like the catalogue. Only class 0 is given an active product below, so
  // the entry of class 1 stays null.
  StoreRecord record(StoreRecord::NewShape(2), 2);
  record.AddToUnlockedProducts("Default_Rider", false);
  record.AddToUnlockedProducts("Rider_A", true);  // waits for a claim
  record.AddToUnlockedProducts("Default_Stick", false);
  record.SetActiveProduct("Default_Rider", 0);
  const auto all = std::vector<std::string>{"Default_Rider", "Rider_A", "Rider_Gold", "Default_Stick", "Stick_A", "Stick_Gold"};

  struct Case {
    // The target is the partly unlocked product set on the record before the query; null and the
    // empty string are kept apart as two cases.
    const char* label;
    ProductQuery query;
    std::optional<std::string> target;
    std::vector<std::string> names;
  };
  // Lets a row of the table set just the fields it needs and leave the rest at their defaults.
  auto q = [](auto setup) {
    ProductQuery query;
    setup(query);
    return query;
  };
  // The conditions that are set must hold together. The claim test applies to unlocked products
  // only: "unclaimed" alone drops the two claimed defaults from the six and keeps the three locked
  // products beside "Rider_A". "Unlocked and claimed" starts from three unlocked products and
  // loses "Rider_A", which still waits for its claim.
  const Case cases[] = {
      {"nothing set: the whole catalogue", {}, std::nullopt, all},
      {"class and subclass", q([](ProductQuery& p) { p.Class = 1; p.Subclass = 0; }), std::nullopt, {"Default_Stick", "Stick_A"}},
      {"locked", q([](ProductQuery& p) { p.LockedStatus = LockedStats::Locked; }), std::nullopt, {"Rider_Gold", "Stick_A", "Stick_Gold"}},
      {"locked and unclaimed: the claim test skips locked products",
       q([](ProductQuery& p) { p.LockedStatus = LockedStats::Locked; p.ClaimedStatus = ClaimedStats::Unclaimed; }), std::nullopt,
       {"Rider_Gold", "Stick_A", "Stick_Gold"}},
      {"unlocked and claimed", q([](ProductQuery& p) { p.LockedStatus = LockedStats::Unlocked; p.ClaimedStatus = ClaimedStats::Claimed; }),
       std::nullopt, {"Default_Rider", "Default_Stick"}},
      {"unclaimed", q([](ProductQuery& p) { p.ClaimedStatus = ClaimedStats::Unclaimed; }), std::nullopt,
       {"Rider_A", "Rider_Gold", "Stick_A", "Stick_Gold"}},
      {"active excluded (null entries exclude nothing)", q([](ProductQuery& p) { p.Class = 0; p.ExcludeActive = true; }), std::nullopt,
       {"Rider_A", "Rider_Gold"}},
      {"partial target excluded", q([](ProductQuery& p) { p.Class = 0; p.ExcludeCurrentPartial = true; }), "Rider_Gold",
       {"Default_Rider", "Rider_A"}},
      {"a null partial target excludes nothing", q([](ProductQuery& p) { p.Class = 0; p.ExcludeCurrentPartial = true; }), std::nullopt,
       {"Default_Rider", "Rider_A", "Rider_Gold"}},
      {"an empty partial target excludes nothing", q([](ProductQuery& p) { p.Class = 0; p.ExcludeCurrentPartial = true; }), "",
       {"Default_Rider", "Rider_A", "Rider_Gold"}},
      {"exclusion list", q([](ProductQuery& p) { p.Class = 1; p.ExclusionList = std::vector<std::string>{"Stick_A"}; }), std::nullopt,
       {"Default_Stick", "Stick_Gold"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The record is shared by the cases, so the target is set every time, also to null. Otherwise
    // "Rider_Gold" would stay set for the cases after it.
    record.SetCurrentPartialUnlockProductTo(c.target);
    // The table is const, so Build runs on a copy. It ties the query to the record before the
    // catalogue is filtered.
    ProductQuery query = c.query;
    EXPECT_EQ(Names(holder.QueryProducts(query.Build(&record))), c.names);
  }
}

}  // namespace
