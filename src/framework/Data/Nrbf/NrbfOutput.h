// Little-endian writes of the format's fields into a growing byte buffer.
#pragma once
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "framework/Data/Nrbf/NrbfFormat.h"

namespace vantry::Commons::Data::Nrbf {

// Appends fields to a vector that the caller owns and must keep alive while this object is used.
// Fixed-width values go through Fixed, which copies their memory as it stands, so the byte order
// of the machine becomes that of the file.
class NrbfOutput {
 public:
  explicit NrbfOutput(std::vector<std::byte>& bytes) : bytes_(bytes) {}

  void Byte(uint8_t value) { bytes_.push_back(static_cast<std::byte>(value)); }
  void Record(RecordType type) { Byte(static_cast<uint8_t>(type)); }
  void Int32(int32_t value) { Fixed(static_cast<uint32_t>(value)); }
  void UInt64(uint64_t value) { Fixed(value); }
  void Single(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    Fixed(bits);
  }
  template <class T>
  void Fixed(T value) {
    static_assert(std::endian::native == std::endian::little, "the format is little-endian");
    const size_t at = bytes_.size();
    bytes_.resize(at + sizeof(T));
    std::memcpy(bytes_.data() + at, &value, sizeof(T));
  }
  // Length-prefixed string: 7-bit encoded byte count, then the bytes.
  void String(std::string_view text) {
    auto length = static_cast<uint32_t>(text.size());
    // The low seven bits go first, and a set top bit says that another byte follows. A length of
    // 300 is written as 0xAC, 0x02; an empty text is the single byte 0.
    while (length >= 0x80) {
      Byte(static_cast<uint8_t>(length | 0x80));
      length >>= 7;
    }
    Byte(static_cast<uint8_t>(length));
    const auto* data = reinterpret_cast<const std::byte*>(text.data());
    bytes_.insert(bytes_.end(), data, data + text.size());
  }

 private:
  std::vector<std::byte>& bytes_;
};

}  // namespace vantry::Commons::Data::Nrbf
