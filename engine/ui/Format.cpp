/*
 * Builds number text that does not vary with the locale. Apart from Int, the public methods first
 * get bare digits without a sign, then add sign, grouping, padding, decimal point or exponent
 * themselves. NaN and infinities are answered before that, because the digit helpers need finite
 * values.
 */
#include "engine/ui/Format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace engine {
namespace {

std::string Grouped(std::string_view digits, bool negative) {
  std::string out;
  out.reserve(digits.size() + digits.size() / 3 + 1);
  if (negative) out.push_back('-');
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes where the digits left are a multiple of three: in 1234567 before index 1 (six
    // left) and index 4 (three left).
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
}

// The whole number nearest to |value| (halves away from zero) as decimal digits, exactly, also
// beyond the range of 64-bit integers.
std::string RoundedDigits(double value) {
  // The largest double has 309 digits before the decimal point, so 512 characters are enough.
  char buffer[512];
  // std::round settles halves first, turning 2.5 into 3, which leaves %.0f nothing to round.
  std::snprintf(buffer, sizeof buffer, "%.0f", std::round(std::fabs(value)));
  return buffer;
}

// The exact decimal digits of |value| rounded to `precision` significant digits, halves away from
// zero; exponent10 receives the power of ten of the first digit.
std::string SignificantDigits(double value, int precision, int& exponent10) {
  // %.*e with many digits gives the exact expansion far enough to round it ourselves.
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, "%.40e", std::fabs(value));
  std::string digits;
  const char* p = buffer;
  for (; *p && *p != 'e'; ++p) {
    // Keeping digits alone drops the decimal point, whose character depends on the C locale.
    if (*p >= '0' && *p <= '9') digits.push_back(*p);
  }
  exponent10 = *p == 'e' ? std::atoi(p + 1) : 0;
  const bool roundUp = digits.size() > static_cast<size_t>(precision) && digits[precision] >= '5';
  digits.resize(precision);
  if (roundUp) {
    int i = precision - 1;
    for (; i >= 0; --i) {
      if (digits[i] == '9') {
        digits[i] = '0';
      } else {
        ++digits[i];
        break;
      }
    }
    // Every digit was a 9 and the carry ran off the front: 999.6 at precision 3 is 000 here, then
    // becomes 100 with exponent 3 instead of 2.
    if (i < 0) {
      digits.insert(digits.begin(), '1');
      digits.pop_back();
      ++exponent10;
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  return digits;
}

}  // namespace

std::string Format::N0(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  const std::string digits = RoundedDigits(value);
  return Grouped(digits, value < 0 && digits != "0");
}

std::string Format::N0(std::int64_t value) {
  const bool negative = value < 0;
  // Unsigned negation keeps the most negative value exact.
  const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  return Grouped(std::to_string(magnitude), negative);
}

std::string Format::Zeros(double value, int minDigits) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  std::string digits = RoundedDigits(value);
  if (static_cast<int>(digits.size()) < minDigits) digits.insert(0, static_cast<size_t>(minDigits) - digits.size(), '0');
  // digits may already be padded to "00", so the unpadded text is compared: Zeros(-0.3, 2) gives
  // "00" without a sign.
  const bool negative = value < 0 && RoundedDigits(value) != "0";
  return negative ? "-" + digits : digits;
}

std::string Format::Float(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0.0f) return "0";
  int exponent = 0;
  const std::string digits = SignificantDigits(value, 7, exponent);
  std::string out = value < 0 ? "-" : "";
  // 12500000 has digits "125" and exponent 7, giving "1.25E+07".
  if (exponent >= 7 || exponent <= -5) {
    out += digits[0];
    if (digits.size() > 1) {
      out += '.';
      out.append(digits, 1, std::string::npos);
    }
    char exp[16];
    std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return out + exp;
  }
  // 0.00125 has exponent -3, so two zeros go between the point and "125".
  if (exponent < 0) {
    out += "0.";
    out.append(static_cast<size_t>(-exponent - 1), '0');
    return out + digits;
  }
  const size_t intDigits = static_cast<size_t>(exponent) + 1;
  // Puts back the trailing zeros that SignificantDigits dropped: 1200 arrives as "12" with four
  // integer digits.
  if (digits.size() <= intDigits) {
    out += digits;
    out.append(intDigits - digits.size(), '0');
    return out;
  }
  out.append(digits, 0, intDigits);
  out += '.';
  out.append(digits, intDigits, std::string::npos);
  return out;
}

std::string Format::Int(std::int64_t value) { return std::to_string(value); }

}  // namespace engine
