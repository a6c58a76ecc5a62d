/*
 * Checks VtCipher's digests, byte-wise xor and authenticity token against fixed expected values.
 * All tests use the one shared instance, whose methods are callable on a const reference. The
 * token test holds UTC time still with a fake clock, so the timestamp inside the token is known
 * beforehand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/FakeClock.h"
#include "framework/Security/Crypto/VtCipher.h"

using vantry::Commons::Security::Crypto::VtCipher;

TEST(VtCipher, DigestsAreBase64OfSha256) {
  const VtCipher& cipher = VtCipher::Instance();
  EXPECT_EQ(&VtCipher::Instance(), &cipher);
  struct Case {
    std::string data, key, digest;
  };
  for (const Case& c : {Case{"", "", "47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU="},
                        Case{"abc", "", "ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0="},
                        Case{"a", "bc", "ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0="},
                        Case{"\xC3\xA9", "", "SplVfkAzw1Od4utlRyAXytX5VX96BiWgnxw/biumnEw="}}) {
    SCOPED_TRACE(c.data + "|" + c.key);
    EXPECT_EQ(cipher.DigestSha256(c.data, c.key), c.digest);
  }
  EXPECT_EQ(cipher.DigestSha256("abc"), cipher.DigestSha256("ab", "c"));
}

TEST(VtCipher, XorNeedsEqualLengths) {
  const VtCipher& cipher = VtCipher::Instance();
  EXPECT_TRUE(cipher.Xor({}, {}).empty());
  // Works byte by byte: 0x0F with 0xFF gives 0xF0, and 0xAA with 0x0A gives 0xA0.
  EXPECT_EQ(cipher.Xor({0x0F, 0xF0, 0xAA}, {0xFF, 0xFF, 0x0A}), (std::vector<std::uint8_t>{0xF0, 0x0F, 0xA0}));
  try {
    cipher.Xor({1, 2, 3}, {1, 2, 3, 4});
    FAIL();
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Data and key length are not equal.");
  }
}

TEST(VtCipher, AuthenticityTokenCarriesTheStampItsDigestCovers) {
  const VtCipher& cipher = VtCipher::Instance();
  fakes::FakeClock clock(fakes::FakeClock::FromUtc(2024, 3, 10, 12, 0, 0, 250));
  for (const std::string version : {"", "1.4.0"}) {
    const std::string token = cipher.GenerateAuthenticityCheck(version, "secret");
    // The token reads stamp%version%digest. Base64 contains no percent sign, so the two separators
    // can be found from the front.
    const std::size_t first = token.find('%');
    const std::size_t second = token.find('%', first + 1);
    ASSERT_NE(second, std::string::npos);
    const std::string stamp = token.substr(0, first);
    EXPECT_EQ(stamp, "1710072000250");  // whole milliseconds since 1970 (UTC)
    EXPECT_EQ(token.substr(first + 1, second - first - 1), version);
    EXPECT_EQ(token.substr(second + 1), cipher.DigestSha256(stamp, "secret"));
  }
}
