/*
 * Hands out process-wide ids from one counter and does the text work behind ParseEnum. That
 * template trims its input and refuses empty text, then sends numeric text to ParseNumber or
 * compares names without case. Text that matches nothing ends in ThrowNotFound, which quotes the
 * input as it was before trimming.
 */
#include "framework/Utility/VtUtility.h"

#include <atomic>
#include <cctype>
#include <charconv>

namespace vantry::Commons::Utility {

std::string VtUtility::GenerateId() {
  static std::atomic<std::uint64_t> next{0};
  // fetch_add returns the old count, so the first id is "1". Relaxed order is enough, since no
  // other data is published with the counter.
  return std::to_string(next.fetch_add(1, std::memory_order_relaxed) + 1);
}

std::string_view VtUtility::Trim(std::string_view text) {
  const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && isSpace(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && isSpace(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

bool VtUtility::EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

bool VtUtility::LooksNumeric(std::string_view text) {
  // front() needs non-empty text; ParseEnum has already refused empty input.
  const char first = text.front();
  return std::isdigit(static_cast<unsigned char>(first)) != 0 || first == '-' || first == '+';
}

std::int64_t VtUtility::ParseNumber(std::string_view text, std::string_view whole) {
  // from_chars takes a leading minus but no plus, so "+5" is parsed as "5".
  if (text.front() == '+') {
    text.remove_prefix(1);
  }
  std::int64_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The end check refuses trailing text: "12abc" stops after 12.
  if (error != std::errc() || end != text.data() + text.size()) {
    ThrowNotFound(whole);
  }
  return number;
}

void VtUtility::ThrowNotFound(std::string_view whole) {
  throw std::invalid_argument("Requested value '" + std::string(whole) + "' was not found.");
}

}  // namespace vantry::Commons::Utility
