/*
 * Checks the text rules for blank input, length limits, user names and passwords. The cases favour
 * inputs where bytes, code points and UTF-16 units give different counts, or where a single rule
 * decides the result.
 */
#include <gtest/gtest.h>

#include "framework/Utility/FormatUtility.h"

using vantry::Commons::Utility::FormatUtility;

TEST(FormatUtility, BlankTextsCountAsEmpty) {
  struct Case {
    const char* text;
    bool empty;
  };
  for (const Case& c : {Case{nullptr, true}, Case{"", true}, Case{"   ", true}, Case{"\t\n ", true},
                        Case{"\xC2\xA0\xE3\x80\x80", true},  // no-break space, ideographic space
                        Case{" a ", false}, Case{"Level_1", false}}) {
    SCOPED_TRACE(c.text ? c.text : "(null)");
    EXPECT_EQ(FormatUtility::IsNullOrEmptyString(c.text), c.empty);
  }
  EXPECT_EQ(FormatUtility::ReturnEmptyStringIfNull(nullptr), "");
  EXPECT_EQ(FormatUtility::ReturnEmptyStringIfNull("x"), "x");
}

TEST(FormatUtility, LengthsCountUtf16CodeUnits) {
  EXPECT_EQ(FormatUtility::Utf16Length("abc"), 3);
  // Five bytes but three units, because each accented letter takes two bytes and one unit.
  EXPECT_EQ(FormatUtility::Utf16Length("\xC3\xA9t\xC3\xA9"), 3);       // été
  EXPECT_EQ(FormatUtility::Utf16Length("\xF0\x9F\x98\x80"), 2);        // one emoji: a surrogate pair
  // Both limits are inclusive: a length of 3 fits the range 3 to 3.
  EXPECT_TRUE(FormatUtility::IsLengthBetweenLimits("\xC3\xA9t\xC3\xA9", 3, 3));
  EXPECT_FALSE(FormatUtility::IsUsernameValid("ab", 3, 10));
  EXPECT_TRUE(FormatUtility::IsLengthEqualOrShorterThan("\xF0\x9F\x98\x80", 2));
  EXPECT_FALSE(FormatUtility::IsLengthEqualOrLongerThan("\xF0\x9F\x98\x80", 3));
}

TEST(FormatUtility, PasswordsMayNotHoldASpace) {
  // Five characters are well above the minimum of 3, so only the space can be what fails this one.
  EXPECT_FALSE(FormatUtility::IsPasswordValid("ab cd", 3));
  EXPECT_TRUE(FormatUtility::IsPasswordValid("abcde", 3));
  EXPECT_FALSE(FormatUtility::IsPasswordValid("ab", 3));
}
