/*
 * Tests taking the front element, shuffling in place and joining element texts. Shuffle draws from
 * the engine's random source, so the tests either script the draws to fix the exact result or set
 * a seed and check only what holds for any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fakes/ScriptedRandom.h"
#include "framework/Extensions/ListExtensions.h"

using vantry::Commons::Extensions::ListExtensions;

// Only the first 3 goes; the equal value at the end stays.
TEST(ListExtensions, PopTakesTheFrontAndGivesDefaultWhenEmpty) {
  std::vector<int> list{3, 5, 3};
  EXPECT_EQ(ListExtensions::Pop(list), 3);
  EXPECT_EQ(list, (std::vector<int>{5, 3}));
  std::vector<std::string> empty;
  EXPECT_EQ(ListExtensions::Pop(empty), "");
  EXPECT_TRUE(empty.empty());
}

// The script is empty because nothing may be drawn, so short lists leave the random sequence where
// it was.
TEST(ListExtensions, ShuffleOfZeroOrOneElementDrawsNothing) {
  fakes::ScriptedRandom script({});
  std::vector<int> none;
  std::vector<int> one{4};
  ListExtensions::Shuffle(none);
  ListExtensions::Shuffle(one);
  EXPECT_EQ(one, (std::vector<int>{4}));
  EXPECT_EQ(script.Draws(), 0u);
}

TEST(ListExtensions, ShuffleSwapsFromTheLastElementDown) {
  // Draws pick k = 0 of 3 (swap 0 and 2), then k = 1 of 2 (swap 1 with itself).
  fakes::ScriptedRandom script({0.0f, 0.9f});
  std::vector<char> list{'a', 'b', 'c'};
  ListExtensions::Shuffle(list);
  EXPECT_EQ(list, (std::vector<char>{'c', 'b', 'a'}));
  EXPECT_EQ(script.Draws(), 2u);
}

TEST(ListExtensions, ShuffleKeepsTheElements) {
  engine::Random::SetSeed(11);
  std::vector<int> list{1, 2, 3, 4, 5, 6, 7};
  ListExtensions::Shuffle(list);
  std::vector<int> sorted = list;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
}

// There is no separator, so different lists can give the same text: {1, 23} and {12, 3} both give
// "123". The float 2.0 is written as "2".
TEST(ListExtensions, HashDataConcatenatesTheElementTexts) {
  EXPECT_EQ(ListExtensions::HashData(std::vector<int>{12, -3, 0}), "12-30");
  EXPECT_EQ(ListExtensions::HashData(std::vector<std::string>{"ab", "", "c"}), "abc");
  EXPECT_EQ(ListExtensions::HashData(std::vector<float>{0.5f, 2.0f}), "0.52");
  EXPECT_EQ(ListExtensions::HashData(std::vector<int>{}), "");
}
