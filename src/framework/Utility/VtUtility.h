// Framework-wide identifiers and enum parsing: the text ids of timers and audio channels, and a
// case-insensitive enum parse over each enum's own name table.
#pragma once
#include <chrono>
#include <cstdint>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace vantry::Commons::Utility {

// One member of an enum's name table. An enum opts into ParseEnum by declaring, next to itself,
//   constexpr std::span<const EnumEntry<E>> VtEnumEntries(E);
// found by argument-dependent lookup.
template <class E>
struct EnumEntry {
  std::string_view name;
  E value;
};

class VtUtility {
 public:
  VtUtility() = default;

  // 1970-01-01 00:00:00 UTC: the origin of the cipher's authenticity token.
  static constexpr std::chrono::sys_seconds unixEpoch{};

  // A new id, unique within the process (never repeats, so cancelling by id never hits another
  // owner's timer). Ids are opaque text: callers compare them and never parse them. Thread-safe.
  static std::string GenerateId();

  // The member of T named by `value`, ignoring case: a member name, a comma-separated list of
  // names (their values or-ed, for flag enums) or numeric text (taken as is). Leading and trailing
  // white space is ignored. Throws std::invalid_argument naming the text when nothing matches.
  template <class T>
  static T ParseEnum(std::string_view value);

 private:
  static std::string_view Trim(std::string_view text);
  static bool EqualsIgnoringCase(std::string_view a, std::string_view b);
  static bool LooksNumeric(std::string_view text);
  static std::int64_t ParseNumber(std::string_view text, std::string_view whole);
  [[noreturn]] static void ThrowNotFound(std::string_view whole);
};

template <class T>
T VtUtility::ParseEnum(std::string_view value) {
  static_assert(std::is_enum_v<T>, "ParseEnum needs an enum type");
  using Underlying = std::underlying_type_t<T>;
  const std::string_view text = Trim(value);
  if (text.empty()) {
    ThrowNotFound(value);
  }
  if (LooksNumeric(text)) {
    const std::int64_t number = ParseNumber(text, value);
    const bool tooSmall = number < static_cast<std::int64_t>(std::numeric_limits<Underlying>::min());
    const bool tooLarge = number > 0 && static_cast<std::uint64_t>(number) >
                                            static_cast<std::uint64_t>(std::numeric_limits<Underlying>::max());
    if (tooSmall || tooLarge) {
      throw std::invalid_argument("Value '" + std::string(value) + "' is out of the range of the enum");
    }
    return static_cast<T>(static_cast<Underlying>(number));
  }
  const std::span<const EnumEntry<T>> entries = VtEnumEntries(T{});
  Underlying combined = 0;
  std::string_view rest = text;
  while (true) {
    const std::size_t comma = rest.find(',');
    const std::string_view name = Trim(rest.substr(0, comma));
    bool found = false;
    for (const EnumEntry<T>& entry : entries) {
      if (EqualsIgnoringCase(entry.name, name)) {
        combined = static_cast<Underlying>(combined | static_cast<Underlying>(entry.value));
        found = true;
        break;
      }
    }
    if (!found) {
      ThrowNotFound(value);
    }
    if (comma == std::string_view::npos) {
      break;
    }
    rest = rest.substr(comma + 1);
  }
  return static_cast<T>(combined);
}

}  // namespace vantry::Commons::Utility
