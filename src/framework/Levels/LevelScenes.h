// The level scene names in play order and their common prefix (a content asset, read never written).
#pragma once
#include <string>
#include <vector>

namespace vantry::Commons::Levels {

class LevelScenes {
 public:
  std::vector<std::string> names;
  std::string levelNamePrefix = "Level_";

  const std::string& LevelNamePrefix() const { return levelNamePrefix; }

  template <class F>
  static void Describe(F& f) {
    f.Field("names", &LevelScenes::names);
    f.Field("levelNamePrefix", &LevelScenes::levelNamePrefix);
  }
};

}  // namespace vantry::Commons::Levels
