// SHA-256 digests as Base64 text, a byte-wise XOR of equal-length arrays, and a time-stamped
// authenticity token. The token's digest covers only its time stamp and the key, not the
// version field, and a digest of data + key is not a keyed MAC: neither is a security control.
#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace vantry::Commons::Security::Crypto {

class VtCipher final {
 public:
  static constexpr std::string_view EncSep = "%";

  // The one cipher, created on first use under its own lock. Its operations are thread-safe.
  static VtCipher& Instance();

  // Standard Base64 of the SHA-256 digest of data's UTF-8 bytes.
  std::string DigestSha256(std::string_view data) const;
  // The same of data immediately followed by key.
  std::string DigestSha256(std::string_view data, std::string_view key) const;
  // data[i] XOR key[i]; throws std::invalid_argument "Data and key length are not equal." otherwise.
  std::vector<std::uint8_t> Xor(const std::vector<std::uint8_t>& data, const std::vector<std::uint8_t>& key) const;
  // "<t>%<version>%<digest>": t the whole milliseconds since the Unix epoch to engine::Clock's UTC now, digest
  // DigestSha256(text of t, key). A receiver who knows the key recomputes the digest from t.
  std::string GenerateAuthenticityCheck(std::string_view version, std::string_view key) const;

  VtCipher() = default;
  VtCipher(const VtCipher&) = delete;
  VtCipher& operator=(const VtCipher&) = delete;

  static inline std::mutex SyncLock;
};

}  // namespace vantry::Commons::Security::Crypto
