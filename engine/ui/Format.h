// Number-to-text formats the screens use, the same in every locale: "N0", "0", "00", floats in
// their short default form and plain integers.
#pragma once
#include <cstdint>
#include <string>

namespace engine {

class Format {
 public:
  // "N0": rounded to a whole number (halves away from zero), digits grouped by thousands with
  // ",": 1234567.5 -> "1,234,568", -1234 -> "-1,234". A value that rounds to 0 gives "0".
  static std::string N0(double value);
  static std::string N0(std::int64_t value);
  static std::string N0(int value) { return N0(static_cast<std::int64_t>(value)); }

  // "0", "00", ...: rounded to a whole number (halves away from zero), padded with zeros to at
  // least minDigits digits, no grouping: Zeros(5.0, 2) -> "05", Zeros(-3.5, 2) -> "-04".
  static std::string Zeros(double value, int minDigits);

  // A float's default text: at most 7 significant digits (rounded, halves away from zero),
  // trailing zeros dropped, "." as the decimal point; exponent form "1.5E+07" / "1E-05" from
  // 1e7 up and below 1e-4; "NaN", "Infinity", "-Infinity". 0.15f * 100 -> "15".
  static std::string Float(float value);

  // Decimal digits with a leading "-" for negatives.
  static std::string Int(std::int64_t value);
};

}  // namespace engine
