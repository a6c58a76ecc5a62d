// The store map's bookkeeping, which the file records: bucket counts grown as the platform's
// dictionary grows them, and modification counts that wrap instead of overflowing.
#include "framework/Data/PersistenceEntries.h"

#include <gtest/gtest.h>

#include <climits>

#include "framework/Data/Nrbf/StoreReader.h"
#include "framework/Data/Nrbf/StoreWriter.h"

namespace {

using namespace vantry::Commons::Data;
using vantry::Commons::Data::Nrbf::StoreReader;
using vantry::Commons::Data::Nrbf::StoreWriter;

TEST(PersistenceEntries, BucketCountGrowsAsThePlatformsDictionaryDoes) {
  // count reached -> bucket count after the add
  const std::vector<std::pair<int, int32_t>> table = {{1, 3}, {3, 3}, {4, 7}, {7, 7}, {8, 17}, {17, 17}, {18, 37}, {38, 89}};
  // The rows sit on both sides of each step: 3 entries still fit 3 buckets and the fourth grows
  // them to 7, the eighth to 17 and the eighteenth to 37.
  for (const auto& [count, hashSize] : table) {
    PersistenceEntries entries;
    for (int i = 0; i < count; ++i) entries.Set(i, i);
    EXPECT_EQ(entries.HashSize(), hashSize) << count << " entries";
    // Key 0 is in every map built here, as the loop starts at 0 and no count is below 1.
    entries.Set(0, -1);  // replacing grows nothing
    EXPECT_EQ(entries.HashSize(), hashSize) << count << " entries";
  }
}

TEST(PersistenceEntries, MapReadFromAFileKeepsItsBucketCountAndGrowsFromThere) {
  PersistenceEntries entries = PersistenceEntries::FromFile(5, 11, {{1, 1}, {2, 2}});
  EXPECT_EQ(entries.HashSize(), 11);
  // Ten new keys join the two from the file. The twelfth entry no longer fits 11 buckets, which
  // grows them to 23, and ten changes take the version from 5 to 15.
  for (int i = 3; i <= 12; ++i) entries.Set(i, i);
  EXPECT_EQ(entries.HashSize(), 23);
  EXPECT_EQ(entries.Version(), 15);
}

TEST(PersistenceEntries, ModificationCountsAtTheirLimitWrapWhenChangedAgain) {
  using vantry::Commons::Store::Data::StorePersistence;
  PersistenceEntries file;
  auto store = std::make_shared<StorePersistence>();
  store->unlockedProducts = List<Text>({"Skin_0"}, 4, INT32_MAX);
  file.Set(200, store);
  // Both counts start at INT32_MAX, the map's here and the list's above, so one change each must
  // give INT32_MIN without signed overflow.
  PersistenceEntries entries = PersistenceEntries::FromFile(INT32_MAX, 3, {file.Entries().begin(), file.Entries().end()});
  entries.Set(1, true);
  EXPECT_EQ(entries.Version(), INT32_MIN);
  auto& read = std::get<std::shared_ptr<StorePersistence>>(*entries.Find(200));
  read->unlockedProducts->Add("Skin_1");
  EXPECT_EQ(read->unlockedProducts->Version(), INT32_MIN);
  // A negative version also has to survive being written and read.
  EXPECT_EQ(StoreReader::Read(StoreWriter::Write(entries)).Version(), INT32_MIN);
}

}  // namespace
