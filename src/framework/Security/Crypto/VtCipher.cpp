/*
 * Builds Base64 SHA-256 digests, XORs byte arrays and composes time-stamped tokens. The keyed
 * digest joins its inputs and goes through the plain one, and the token uses the keyed digest over
 * its own stamp. The instance holds no state, so calls do not affect each other.
 */
#include "framework/Security/Crypto/VtCipher.h"

#include <openssl/evp.h>

#include <chrono>
#include <stdexcept>

#include "engine/platform/Clock.h"
#include "framework/Utility/Singleton/LazyInstance.h"
#include "framework/Utility/VtUtility.h"

namespace vantry::Commons::Security::Crypto {
namespace {

std::string Base64(const unsigned char* bytes, std::size_t size) {
  // Each started group of 3 bytes gives 4 characters, and EVP_EncodeBlock also writes a
  // terminating NUL, hence the extra byte. A 32-byte digest needs 4 * 11 + 1 = 45; the resize then
  // trims the NUL to leave 44.
  std::string text(4 * ((size + 2) / 3) + 1, '\0');
  const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes, static_cast<int>(size));
  text.resize(static_cast<std::size_t>(written));
  return text;
}

}  // namespace

VtCipher& VtCipher::Instance() {
  return Utility::Singleton::LazyInstance<VtCipher>::Get(SyncLock, [](VtCipher&) {});
}

std::string VtCipher::DigestSha256(std::string_view data) const {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
    throw std::runtime_error("SHA-256 digest failed");
  }
  return Base64(digest, length);
}

std::string VtCipher::DigestSha256(std::string_view data, std::string_view key) const {
  std::string joined;
  joined.reserve(data.size() + key.size());
  joined.append(data).append(key);
  return DigestSha256(joined);
}

std::vector<std::uint8_t> VtCipher::Xor(const std::vector<std::uint8_t>& data,
                                        const std::vector<std::uint8_t>& key) const {
  if (data.size() != key.size()) {
    throw std::invalid_argument("Data and key length are not equal.");
  }
  std::vector<std::uint8_t> result(data.size());
  for (std::size_t i = 0; i < data.size(); ++i) {
    result[i] = static_cast<std::uint8_t>(data[i] ^ key[i]);
  }
  return result;
}

// The clock is read once and the same text is both sent and digested, as a second reading could
// differ and the digest would not match. Neither the stamp nor Base64 text contains the separator,
// so the first and last one bound the version.
std::string VtCipher::GenerateAuthenticityCheck(std::string_view version, std::string_view key) const {
  const auto since = engine::Clock::UtcNow() - Utility::VtUtility::unixEpoch;
  const std::string stamp = std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
  std::string token = stamp;
  token.append(EncSep).append(version).append(EncSep).append(DigestSha256(stamp, key));
  return token;
}

}  // namespace vantry::Commons::Security::Crypto
