#include "framework/Data/Nrbf/NrbfTypeNames.h"

#include <array>

namespace vantry::Commons::Data::Nrbf {
namespace {

constexpr std::string_view kCore = ", mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

std::string CoreArg(std::string_view type) { return "[" + std::string(type) + std::string(kCore) + "]"; }

}  // namespace

const std::string& NrbfTypeNames::FullDictionary() {
  static const std::string name =
      "System.Collections.Generic.Dictionary`2[" + CoreArg("System.Int32") + "," + CoreArg("System.Object") + "]";
  return name;
}

const std::string& NrbfTypeNames::FullComparer() {
  static const std::string name = "System.Collections.Generic.GenericEqualityComparer`1[" + CoreArg("System.Int32") + "]";
  return name;
}

const std::string& NrbfTypeNames::FullPair() {
  static const std::string name =
      "System.Collections.Generic.KeyValuePair`2[" + CoreArg("System.Int32") + "," + CoreArg("System.Object") + "]";
  return name;
}

const std::string& NrbfTypeNames::FullPairArray() {
  static const std::string name = FullPair() + "[]";
  return name;
}

const std::string& NrbfTypeNames::FullStringList() {
  static const std::string name = "System.Collections.Generic.List`1[" + CoreArg("System.String") + "]";
  return name;
}

const std::string& NrbfTypeNames::FullClassCountList() {
  static const std::string name = "System.Collections.Generic.List`1[[" + std::string(kProductClassUnlockedProductCount) +
                                  ", " + std::string(kGameLibrary) + "]]";
  return name;
}

std::string NrbfTypeNames::Normalize(std::string_view name) {
  // Brackets alternate: odd depths hold the argument list, even depths one argument. A comma
  // directly inside an argument starts its assembly qualifier, which runs to the argument's end.
  std::string bare;
  bare.reserve(name.size());
  int depth = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c == '[') {
      ++depth;
    } else if (c == ']') {
      --depth;
    } else if (c == ',' && depth >= 2 && depth % 2 == 0) {
      int inner = 0;
      while (i + 1 < name.size() && (inner > 0 || name[i + 1] != ']')) {
        ++i;
        if (name[i] == '[') ++inner;
        if (name[i] == ']') --inner;
      }
      continue;
    }
    bare.push_back(c);
  }
  return bare;
}

bool NrbfTypeNames::IsKnownClass(std::string_view bareName) {
  static constexpr std::array kKnown = {kDictionary,
                                        kComparer,
                                        kPair,
                                        kStringList,
                                        kClassCountList,
                                        kPowerUpPersistence,
                                        kPowerUpPersistenceData,
                                        kStorePersistence,
                                        kProductUnlockLevel,
                                        kProductClassUnlockPersistence,
                                        kProductClassUnlockedProductCount,
                                        kDailyLoginRewardPersistence,
                                        kDailyLoginRewardClaimStates};
  for (std::string_view known : kKnown) {
    if (known == bareName) return true;
  }
  return false;
}

}  // namespace vantry::Commons::Data::Nrbf
