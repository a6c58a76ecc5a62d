// Reading save files: what other writers may produce beyond what the reference writes for our
// graphs, and refusing every file that is not a store, without crashing or over-allocating.
#include "framework/Data/Nrbf/StoreReader.h"

#include <gtest/gtest.h>

#include "framework/Data/Nrbf/HostileFiles.h"
#include "framework/Data/Nrbf/NrbfError.h"
#include "framework/Data/Nrbf/StoreWriter.h"
#include "framework/Data/NrbfBuilder.h"
#include "framework/Data/StoreScenarios.h"
#include "framework/Data/StoreText.h"

namespace {

using namespace vantry::Commons::Data;
using vantry::Commons::Data::Nrbf::NrbfError;
using vantry::Commons::Data::Nrbf::StoreReader;
using vantry::Commons::Data::Nrbf::StoreWriter;
using palomir::test::NrbfBuilder;
using RT = NrbfBuilder::RecordType;
using BT = NrbfBuilder::BinaryType;
using PT = NrbfBuilder::PrimitiveType;
using Names = NrbfBuilder::Names;

// The reference points to what Find returned, so callers keep the entries in a named variable
// while they use it. An entry holding another type makes std::get throw, which fails the test.
template <class T>
const T& Get(const PersistenceEntries& entries, int32_t id) {
  const PersistenceValue* value = entries.Find(id);
  EXPECT_NE(value, nullptr) << "id " << id;
  return std::get<T>(*value);
}

TEST(StoreReader, ResolvesForwardReferencesAndIgnoresBytesAfterTheEnd) {
  NrbfBuilder b;
  // Id 9 is used by the first pair, but its text comes only after the last one, so the value has
  // to be filled in once later records have been read.
  b.Store(2).Pair(10002).Reference(9).Pair(10001).BoxedInt(77).Text(9, "Rider").End();
  std::vector<std::byte> bytes = b.Bytes();
  // These bytes stand behind the end record and form no valid record, so a reader that went on
  // past the end would fail on them.
  for (char c : std::string("old tail of a longer file")) bytes.push_back(static_cast<std::byte>(c));
  const PersistenceEntries entries = StoreReader::Read(bytes);
  EXPECT_EQ(Get<std::string>(entries, 10002), "Rider");
  EXPECT_EQ(Get<int32_t>(entries, 10001), 77);
}

TEST(StoreReader, AcceptsElementsWrittenInlineAsValueTypesAndLibrariesBetweenMembers) {
  NrbfBuilder b;
  // The library record sits between the pair's key and its value, where it must not be taken for
  // the value. Its name is unrelated to the classes that refer to it, and the file must still be
  // read.
  b.Store(1).Pair(100).Library(4, "Some.Other.Library, Version=1.2.3.4").Reference(5);
  b.Class(RT::ClassWithMembersAndTypes, 5, Names::kPowerUpPersistence,
          {{"powerUpPersistenceDataArray", BT::Class, PT::None, std::string(Names::kPowerUpPersistenceData) + "[]", 4}}, 4)
      .Reference(6);
  b.Record(RT::BinaryArray).Int32(6).Byte(0).Int32(1).Int32(3).Byte(static_cast<uint8_t>(BT::Class));
  b.String(Names::kPowerUpPersistenceData).Int32(4);
  // The first element is written in place under a negative id instead of being referenced. It also
  // declares the layout that the third element uses again.
  b.Class(RT::ClassWithMembersAndTypes, -7, Names::kPowerUpPersistenceData,
          {{"guid", BT::String}, {"level", BT::Primitive, PT::Int32}}, 4)
      .Text(8, "speed")
      .Int32(3);
  b.Null();
  // Layout -7 supplies the names and types, so only the values follow: reference 8, which is the
  // text "speed" of the first element, and level 5. With the null before it this makes up the
  // three declared elements.
  b.Record(RT::ClassWithId).Int32(-9).Int32(-7).Reference(8).Int32(5);
  const PersistenceEntries entries = StoreReader::Read(b.End().Bytes());
  const auto& array = *Get<std::shared_ptr<vantry::Game::Persistence::PowerUpPersistence>>(entries, 100)
                           ->powerUpPersistenceDataArray;
  ASSERT_EQ(array.size(), 3u);
  EXPECT_EQ(*array[0], (vantry::Game::Persistence::PowerUpPersistenceData{"speed", 3}));
  EXPECT_EQ(array[1], nullptr);
  EXPECT_EQ(*array[2], (vantry::Game::Persistence::PowerUpPersistenceData{"speed", 5}));
}

TEST(StoreReader, StoreRecordFromBeforeTheProgressFieldReadsItAsAbsentAndSkipsUnknownMembers) {
  NrbfBuilder b;
  b.Store(1).Pair(200).Library(4, Names::kStoreLibrary).Reference(5);
  // Values come in this order and not in that of the fields in our struct, so the reader has to
  // match members by name. Two fields checked below are not declared at all and must come out
  // absent, just like the list that is written as null.
  b.Class(RT::ClassWithMembersAndTypes, 5, Names::kStorePersistence,
          {{"unlockedProducts", BT::SystemClass, PT::None, Names::FullStringList()},
           {"activeProducts", BT::StringArray},
           {"someLaterField", BT::Primitive, PT::Double},
           {"currentPartialUnlockProduct", BT::String}},
          4)
      .Null()
      .Reference(6);
  // A double takes eight bytes. An unknown member still has to be consumed at its exact size, or
  // the text record after it would be read from the wrong offset.
  for (int i = 0; i < 8; ++i) b.Byte(0);  // someLaterField
  b.Text(7, "Skin_3");
  // One reference and a run of two nulls fill the three elements, giving "Skin_3", null, null.
  b.Record(RT::ArraySingleString).Int32(6).Int32(3).Reference(7).Record(RT::ObjectNullMultiple256).Byte(2);
  const PersistenceEntries entries = StoreReader::Read(b.End().Bytes());
  const auto& store = *Get<std::shared_ptr<vantry::Commons::Store::Data::StorePersistence>>(entries, 200);
  EXPECT_FALSE(store.unlockedProducts.has_value());
  EXPECT_FALSE(store.unclamedProducts.has_value());
  EXPECT_FALSE(store.rvStepUnlockProductLevels.has_value());
  EXPECT_EQ(store.currentPartialUnlockProduct, Text("Skin_3"));
  EXPECT_EQ(store.activeProducts, (std::vector<Text>{"Skin_3", std::nullopt, std::nullopt}));
}

TEST(StoreReader, TextArrayWrittenAsAnObjectArrayReadsAsTexts) {
  NrbfBuilder b;
  b.Store(1).Pair(200).Library(4, Names::kStoreLibrary).Reference(5);
  // The member is declared as an object array, and the record below is one too, though its
  // elements are only a null and a text. The reader has to accept this form for a field of texts.
  b.Class(RT::ClassWithMembersAndTypes, 5, Names::kStorePersistence, {{"activeProducts", BT::ObjectArray}}, 4).Reference(6);
  b.Record(RT::ArraySingleObject).Int32(6).Int32(2).Null().Text(7, "Skin_9");
  const PersistenceEntries entries = StoreReader::Read(b.End().Bytes());
  const auto& store = *Get<std::shared_ptr<vantry::Commons::Store::Data::StorePersistence>>(entries, 200);
  EXPECT_EQ(store.activeProducts, (std::vector<Text>{std::nullopt, "Skin_9"}));
}

TEST(StoreReader, RecordStoredUnderTwoIdsStaysOneRecord) {
  NrbfBuilder b;
  b.Store(2).Pair(100).Library(4, Names::kGameLibrary).Reference(5).Pair(1).Reference(5);
  b.Class(RT::ClassWithMembersAndTypes, 5, Names::kPowerUpPersistence, {}, 4).End();
  const PersistenceEntries entries = StoreReader::Read(b.Bytes());
  using Record = std::shared_ptr<vantry::Game::Persistence::PowerUpPersistence>;
  // Comparing shared pointers compares addresses, so two equal copies would fail. Both ids must
  // lead to the same object, as a change made through one has to show through the other.
  EXPECT_EQ(Get<Record>(entries, 100), Get<Record>(entries, 1));
}

TEST(StoreReader, KeepsEveryDateKindBitForBit) {
  using vantry::Game::Gameplay::Systems::DailyLoginReward::DailyLoginRewardPersistence;
  for (uint8_t kind = 0; kind < 4; ++kind) {
    PersistenceEntries entries;
    auto record = std::make_shared<DailyLoginRewardPersistence>();
    // The kind is added to the large number as well, so every round stores a different value in
    // both parts.
    record->lastLoginDate = DateTime{639339264000000000 + kind, kind};
    entries.Set(301, record);
    const std::vector<std::byte> bytes = StoreWriter::Write(entries);
    const PersistenceEntries read = StoreReader::Read(bytes);
    EXPECT_EQ(Get<std::shared_ptr<DailyLoginRewardPersistence>>(read, 301)->lastLoginDate, record->lastLoginDate);
    // Writing the read store again catches a loss that the comparison of dates alone would not
    // show.
    EXPECT_EQ(StoreWriter::Write(read), bytes);
  }
}

TEST(StoreReader, AGraphWithoutAnyObjectHasNoRootAndIsAnEmptyStore) {
  // The header names id 1 as the root in all three cases, but no record carries that id, since
  // nulls have none and a library is not an object.
  const struct {
    const char* label;
    std::vector<std::byte> bytes;
  } cases[] = {
      {"header and end only", NrbfBuilder().Header().End().Bytes()},
      {"a null root", NrbfBuilder().Header().Null().End().Bytes()},
      {"a library but no object", NrbfBuilder().Header().Library(2, Names::kStoreLibrary).End().Bytes()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const PersistenceEntries entries = StoreReader::Read(c.bytes);
    EXPECT_EQ(entries.Count(), 0);
    // A bucket count of 0 is fine without entries. With entries it is refused, as one of the
    // hostile files checks.
    EXPECT_EQ(entries.HashSize(), 0);
  }
  // Objects without the one the header names as the root are a broken file, not an empty store.
  EXPECT_THROW(StoreReader::Read(NrbfBuilder().Header(1).Text(2, "orphan").End().Bytes()), NrbfError);
}

TEST(StoreReader, RefusesHostileFilesNamingWhatWasWrong) {
  for (const auto& file : palomir::test::HostileFiles()) {
    SCOPED_TRACE(file.name);
    try {
      // Only NrbfError is caught below. Any other exception, such as a failed allocation from a
      // huge count, leaves the test and fails it.
      StoreReader::Read(file.bytes);
      // A non-fatal failure, so the loop goes on and one run reports every file that was wrongly
      // accepted.
      ADD_FAILURE() << "read without an error";
    } catch (const NrbfError& error) {
      EXPECT_NE(std::string(error.what()).find(file.error), std::string::npos) << error.what();
    }
  }
}

TEST(StoreReader, RefusesEveryTruncationOfAStore) {
  const std::vector<std::byte> bytes = StoreWriter::Write(palomir::test::BuildScenario("full"));
  // Runs from the empty file to the one lacking only its last byte. That last case holds only
  // while the writer puts nothing behind the end record, because the reader ignores what follows
  // it.
  for (size_t length = 0; length < bytes.size(); ++length) {
    EXPECT_THROW(StoreReader::Read(std::span(bytes).first(length)), NrbfError) << "length " << length;
  }
}

TEST(StoreReader, BitFlipsEitherReadOrFailWithAFormatError) {
  const std::vector<std::byte> original = StoreWriter::Write(palomir::test::BuildScenario("full"));
  for (size_t at = 0; at < original.size(); ++at) {
    std::vector<std::byte> bytes = original;
    // Flips one bit per byte and moves through the bit positions, so byte 0 has bit 0 flipped and
    // byte 9 has bit 1. This reaches every byte without eight reads for each.
    bytes[at] ^= static_cast<std::byte>(1u << (at % 8));
    try {
      // The result is not checked, because a flip inside a text or a number can leave a valid
      // file. What must not happen is a crash or another type of exception.
      StoreReader::Read(bytes);
    } catch (const NrbfError&) {
    }
  }
}

}  // namespace
