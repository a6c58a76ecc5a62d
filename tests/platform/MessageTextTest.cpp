// Outside text in messages: short and printable, whatever it held.
#include "engine/platform/MessageText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MessageTextTest, QuotedTextIsEscapedAndCut) {
  const struct {
    std::string text;
    size_t max;
    std::string quoted;
  } cases[] = {
      {"plain words", 64, "'plain words'"},
      {"", 64, "''"},
      {"it's a \\ path", 64, "'it\\'s a \\\\ path'"},
      {"line\nbreak\ttab", 64, "'line\\nbreak\\ttab'"},
      {std::string("\x00\x01\xff", 3), 64, "'\\x00\\x01\\xff'"},
      {"caf\xc3\xa9", 64, "'caf\\xc3\\xa9'"},
      {"abcdefgh", 8, "'abcdefgh'"},
      {"abcdefghi", 8, "'abcdefgh...' (9 bytes)"},
      {std::string(10 << 20, 'x'), 4, "'xxxx...' (10485760 bytes)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.quoted);
    EXPECT_EQ(engine::Quoted(c.text, c.max), c.quoted);
  }
}

TEST(MessageTextTest, PrintableMessagesKeepTheirQuotesAndAreCut) {
  EXPECT_EQ(engine::Printable("last read: 'a\x02'", 300), "last read: 'a\\x02'");
  EXPECT_EQ(engine::Printable(std::string(1000, 'y'), 10), std::string(10, 'y') + "...");
}

}  // namespace
