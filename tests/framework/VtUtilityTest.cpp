/*
 * Checks that generated ids stay unique across threads and that enum text is parsed or refused
 * correctly. Two small enums serve as input, each with a name table. A VtEnumEntries overload
 * beside each enum hands its table to ParseEnum, chosen by the type of its unused parameter.
 */
#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "framework/Utility/VtUtility.h"

using vantry::Commons::Utility::EnumEntry;
using vantry::Commons::Utility::VtUtility;

namespace {

enum class Scope : int { Level = 0, Menu = 1, Game = 2 };
constexpr EnumEntry<Scope> kScopeNames[] = {{"Level", Scope::Level}, {"Menu", Scope::Menu}, {"Game", Scope::Game}};
constexpr std::span<const EnumEntry<Scope>> VtEnumEntries(Scope) { return kScopeNames; }

enum class Flags : unsigned char { None = 0, A = 1, B = 2, C = 4 };
constexpr EnumEntry<Flags> kFlagNames[] = {{"None", Flags::None}, {"A", Flags::A}, {"B", Flags::B}, {"C", Flags::C}};
constexpr std::span<const EnumEntry<Flags>> VtEnumEntries(Flags) { return kFlagNames; }

}  // namespace

TEST(VtUtility, GeneratedIdsNeverRepeatEvenAcrossThreads) {
  // Sized before the threads start, so the references they hold stay valid. Each thread fills its
  // own vector and needs no lock.
  std::vector<std::vector<std::string>> perThread(4);
  std::vector<std::thread> threads;
  for (auto& ids : perThread) {
    threads.emplace_back([&ids] {
      for (int i = 0; i < 5000; ++i) ids.push_back(VtUtility::GenerateId());
    });
  }
  for (auto& t : threads) t.join();
  std::set<std::string> all;
  for (const auto& ids : perThread) all.insert(ids.begin(), ids.end());
  // The set drops duplicates, so a single repeated id would make it smaller than 20,000.
  EXPECT_EQ(all.size(), 4u * 5000u);
}

TEST(VtUtility, ParseEnumAcceptsNamesInAnyCaseFlagListsAndNumbers) {
  struct Case {
    const char* text;
    int expected;
  };
  for (const Case& c : {Case{"LEVEL", 0}, Case{"menu", 1}, Case{"  Game ", 2}, Case{"2", 2}, Case{"+1", 1},
                        Case{"7", 7}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(static_cast<int>(VtUtility::ParseEnum<Scope>(c.text)), c.expected);
  }
  // A is 1 and C is 4, so the list combines to 5.
  EXPECT_EQ(VtUtility::ParseEnum<Flags>("a, C"), static_cast<Flags>(5));
}

TEST(VtUtility, ParseEnumRejectsWhatNamesNoMember) {
  // "-1" is a number but does not fit the unsigned char beneath Flags.
  for (const char* text : {"Levels", "", "   ", "Level,", "1x", "-1"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(VtUtility::ParseEnum<Flags>(text), std::invalid_argument);
  }
  try {
    VtUtility::ParseEnum<Scope>("Shop");
    FAIL();
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Requested value 'Shop' was not found.");
  }
}
