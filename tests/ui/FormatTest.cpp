/*
 * Compares the text that the number formatters return with exact expected strings, mostly through
 * tables of cases. N0 groups thousands, Zeros pads to a width, Float prints a limited number of
 * significant digits, and Int prints plain digits. The cases gather around rounding ties, the sign
 * of values that round to zero, float precision and the ends of the integer range.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/ui/Format.h"

namespace {

using engine::Format;

struct N0Case {
  double value;
  const char* expected;
};

TEST(Format, N0GroupsThousandsAndRoundsHalvesAwayFromZero) {
  // Ties leave zero, so 2.5 gives 3 where rounding to even would give 2. Rounding comes before
  // grouping, as 999.5 gains a comma, and -0.4 loses its sign once it rounds to 0.
  const N0Case cases[] = {
      {0, "0"},
      {7, "7"},
      {999, "999"},
      {1000, "1,000"},
      {12345, "12,345"},
      {1234567, "1,234,567"},
      {-1234, "-1,234"},
      {-999, "-999"},
      {0.5, "1"},
      {1.5, "2"},
      {2.5, "3"},
      {-2.5, "-3"},
      {2.4999, "2"},
      {-0.4, "0"},
      {999.5, "1,000"},
      {1234567.5, "1,234,568"},
      {1e15, "1,000,000,000,000,000"},
  };
  for (const N0Case& c : cases) EXPECT_EQ(Format::N0(c.value), c.expected) << c.value;
}

TEST(Format, N0OfIntegersIncludingTheExtremes) {
  EXPECT_EQ(Format::N0(0), "0");
  EXPECT_EQ(Format::N0(1500), "1,500");
  EXPECT_EQ(Format::N0(-100000), "-100,000");
  EXPECT_EQ(Format::N0(std::numeric_limits<int>::max()), "2,147,483,647");
  // This value has no positive counterpart in 64 bits, so its digits can't be had by simply
  // negating it.
  EXPECT_EQ(Format::N0(std::numeric_limits<std::int64_t>::min()), "-9,223,372,036,854,775,808");
}

TEST(Format, N0OfAFloatProductRoundsTheFloatValue) {
  // 2 x 1234.25 coins computed in float.
  const float coins = 2.0f * 1234.25f;
  // The product is exactly 2468.5 in float, a tie that rounds up to 2469.
  EXPECT_EQ(Format::N0(coins), "2,469");
}

struct ZerosCase {
  double value;
  // The least number of digits, not a limit: 123 with 2 stays whole. A minus sign is not counted,
  // so -3.5 becomes -04.
  int digits;
  const char* expected;
};

TEST(Format, ZeroPatternsRoundAndPad) {
  const ZerosCase cases[] = {
      {0, 1, "0"},     {5, 1, "5"},     {5, 2, "05"},      {12, 2, "12"},   {123, 2, "123"},
      {4.5, 2, "05"},  {4.49, 2, "04"}, {99.5, 2, "100"},  {-3.5, 2, "-04"}, {-0.2, 2, "00"},
      {0.0, 2, "00"},  {1234567, 1, "1234567"},
  };
  for (const ZerosCase& c : cases) EXPECT_EQ(Format::Zeros(c.value, c.digits), c.expected) << c.value;
}

TEST(Format, ZerosOfAPercentageComputedInFloat) {
  const float p = 0.15f;  // 15.000000953... once multiplied
  // Rounding to a whole number removes the small float excess, which must not push the result to
  // 16.
  EXPECT_EQ(Format::Zeros(p * 100.0f, 2), "15");
  EXPECT_EQ(Format::Zeros(0.05f * 100.0f, 2), "05");
}

struct FloatCase {
  float value;
  const char* expected;
};

TEST(Format, FloatsPrintAtMostSevenSignificantDigits) {
  // Plain notation holds from 0.0001 up to values below 1E+07; outside that range an exponent of
  // at least two digits is used. Trailing zeros are dropped, so 0.15f × 100 prints as 15.
  const FloatCase cases[] = {
      {0.0f, "0"},
      {-0.0f, "0"},
      {1.0f, "1"},
      {-2.0f, "-2"},
      {0.5f, "0.5"},
      {0.15f * 100.0f, "15"},
      {0.1f, "0.1"},
      {1.0f / 3.0f, "0.3333333"},
      {2.0f / 3.0f, "0.6666667"},
      {3.14159265f, "3.141593"},
      {123.456f, "123.456"},
      {1234567.0f, "1234567"},
      {9999999.0f, "9999999"},
      {12345678.0f, "1.234568E+07"},
      {10000000.0f, "1E+07"},
      {1.5e10f, "1.5E+10"},
      {0.0001f, "0.0001"},
      {0.00012345f, "0.00012345"},
      {0.00001f, "1E-05"},
      {0.000012345f, "1.2345E-05"},
      {-1.5e-7f, "-1.5E-07"},
      {99999.995f, "99999.99"},  // the float is 99999.9921875
      {1999999.5f, "2000000"},   // the carry runs through every digit
      {1000000.5f, "1000001"},   // an exact tie goes away from zero
      {1.05f, "1.05"},
      {1e38f, "1E+38"},
  };
  for (const FloatCase& c : cases) EXPECT_EQ(Format::Float(c.value), c.expected) << c.expected;
}

TEST(Format, FloatSpecialValues) {
  EXPECT_EQ(Format::Float(std::numeric_limits<float>::quiet_NaN()), "NaN");
  EXPECT_EQ(Format::Float(std::numeric_limits<float>::infinity()), "Infinity");
  EXPECT_EQ(Format::Float(-std::numeric_limits<float>::infinity()), "-Infinity");
  // N0 needs its own answer for NaN, because converting NaN to an integer is undefined in C++.
  EXPECT_EQ(Format::N0(std::numeric_limits<double>::quiet_NaN()), "NaN");
}

TEST(Format, IntegersAsPlainDigits) {
  EXPECT_EQ(Format::Int(0), "0");
  EXPECT_EQ(Format::Int(1500), "1500");
  EXPECT_EQ(Format::Int(-42), "-42");
  // The lowest 64-bit value again, this time without grouping.
  EXPECT_EQ(Format::Int(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

}  // namespace
