/*
 * Builds the assembly-qualified generic names that go into a save file and turns class names met
 * in a file back into bare, allow-listed ones. The full names are assembled once, on first use,
 * and handed out by reference. KnownClass compares an incoming name with them first and strips
 * other generic names through Normalize, so files with other library versions still match. Its
 * result is a view of a constant, so it stays valid after the input is gone.
 */
#include "framework/Data/Nrbf/NrbfTypeNames.h"

#include <array>

namespace vantry::Commons::Data::Nrbf {
namespace {

// Starts with the comma and space that separate a type from its assembly, so it can be appended to
// a type name as it is.
constexpr std::string_view kCore = ", mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// Puts one generic argument in its own brackets: "System.Int32" gives "[System.Int32, mscorlib,
// ...]". The extra 2 in the reserve covers the brackets.
std::string CoreArg(std::string_view type) {
  std::string arg;
  arg.reserve(type.size() + kCore.size() + 2);
  arg.append("[").append(type).append(kCore).append("]");
  return arg;
}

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
  // The array suffix goes outside the generic arguments. This name describes a member's type and
  // has no entry in KnownClass.
  static const std::string name = FullPair() + "[]";
  return name;
}

const std::string& NrbfTypeNames::FullStringList() {
  static const std::string name = "System.Collections.Generic.List`1[" + CoreArg("System.String") + "]";
  return name;
}

const std::string& NrbfTypeNames::FullClassCountList() {
  // The argument lives in the game's library, so CoreArg does not fit and both bracket pairs are
  // written out here.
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
      // Skips to just before the bracket that closes this argument; inner counts brackets within
      // the qualifier so that theirs do not end the skip. In "[[A.B, lib]]" the skip stops on the
      // "b", and the next round copies the "]" and lowers depth to 1.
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

std::string_view NrbfTypeNames::KnownClass(std::string_view name) {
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
  // The names the platform writes itself need no stripping.
  static const std::array<std::pair<const std::string*, std::string_view>, 5> kFull = {{
      {&FullDictionary(), kDictionary},
      {&FullComparer(), kComparer},
      {&FullPair(), kPair},
      {&FullStringList(), kStringList},
      {&FullClassCountList(), kClassCountList},
  }};
  for (const auto& [full, bare] : kFull) {
    if (*full == name) return bare;
  }
  // Names without generic arguments have nothing to strip.
  const std::string bare = name.find('[') == std::string_view::npos ? std::string() : Normalize(name);
  const std::string_view compared = bare.empty() ? name : std::string_view(bare);
  for (std::string_view known : kKnown) {
    if (known == compared) return known;
  }
  return {};
}

}  // namespace vantry::Commons::Data::Nrbf
