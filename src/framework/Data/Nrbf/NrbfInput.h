// Bounded little-endian reads over a byte buffer (strings are views into it); every read checks what is left and throws
// NrbfError naming the offset, so no count from the file is trusted before it is checked.
#pragma once
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "framework/Data/Nrbf/NrbfError.h"

namespace vantry::Commons::Data::Nrbf {

class NrbfInput {
 public:
  explicit NrbfInput(std::span<const std::byte> bytes) : bytes_(bytes) {}

  size_t Offset() const { return offset_; }
  size_t Remaining() const { return bytes_.size() - offset_; }

  uint8_t Byte() {
    Need(1, "a byte");
    return static_cast<uint8_t>(bytes_[offset_++]);
  }
  int32_t Int32() { return static_cast<int32_t>(Fixed<uint32_t>("an Int32")); }
  uint64_t UInt64() { return Fixed<uint64_t>("an Int64"); }
  template <class T>
  T Fixed(const char* what) {
    Need(sizeof(T), what);
    static_assert(std::endian::native == std::endian::little, "the format is little-endian");
    T value;
    std::memcpy(&value, bytes_.data() + offset_, sizeof(T));
    offset_ += sizeof(T);
    return value;
  }
  void Skip(size_t count, const char* what) {
    Need(count, what);
    offset_ += count;
  }
  // A length-prefixed string: 7-bit encoded byte count (at most 5 bytes), then UTF-8.
  std::string_view String() {
    const size_t start = offset_;
    uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
      if (shift > 28) Fail(start, "string length with more than 5 bytes");
      const uint8_t part = Byte();
      length |= static_cast<uint32_t>(part & 0x7f) << shift;
      if ((part & 0x80) == 0) break;
    }
    if (length > Remaining()) Fail(start, "string of " + std::to_string(length) + " bytes past the end of the file");
    std::string_view text(reinterpret_cast<const char*>(bytes_.data() + offset_), length);
    offset_ += length;
    return text;
  }

  [[noreturn]] void Fail(size_t offset, const std::string& what) const {
    throw NrbfError("save file: " + what + " at byte " + std::to_string(offset));
  }

 private:
  void Need(size_t count, const char* what) const {
    if (count > Remaining()) Fail(offset_, std::string("unexpected end of file reading ") + what);
  }

  std::span<const std::byte> bytes_;
  size_t offset_ = 0;
};

}  // namespace vantry::Commons::Data::Nrbf
