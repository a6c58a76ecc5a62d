// The names of the unlocked skins, for the registry's unlocked-skin queries.
#pragma once
#include <string>
#include <vector>

namespace vantry::Commons::Skins {

class ISkinPeristanceProvider {
 public:
  virtual ~ISkinPeristanceProvider() = default;
  virtual std::vector<std::string> UnlockedSkins() = 0;
};

}  // namespace vantry::Commons::Skins
