// Decibel conversions of power ratios for the audio engine's callers.
#pragma once
#include <cmath>

namespace vantry::Commons::Audio {

class Utilities {
 public:
  static float ConvertToDb(float ratio) { return 10.0f * std::log10(ratio); }
  static float ConvertFromDb(float decibels) { return std::pow(10.0f, decibels / 10.0f); }
};

}  // namespace vantry::Commons::Audio
