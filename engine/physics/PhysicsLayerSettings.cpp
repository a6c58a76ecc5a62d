/*
 * Checks loaded layer settings in two passes: the layer list first, gathering its numbers and
 * names into sets, then the ignored pairs, whose names are looked up in those sets. The first bad
 * entry throws LoadError with a path such as layers[3].index, so entries after it are not looked
 * at.
 */
#include "engine/physics/PhysicsLayerSettings.h"

#include <set>

#include "engine/core/Layers.h"
#include "engine/reflect/Fields.h"

namespace engine {

void PhysicsLayerSettings::Validate(const std::string& file) const {
  auto fail = [&](const std::string& where, const std::string& what) {
    throw LoadError(file + ": " + where + ": " + what);
  };
  std::set<int> numbers;
  std::set<std::string> names;
  for (size_t i = 0; i < layers.size(); ++i) {
    const std::string where = "layers[" + std::to_string(i) + "]";
    const Layer& layer = layers[i];
    if (layer.index < 0 || layer.index >= Layers::kCount) fail(where + ".index", "must be 0..31");
    if (layer.name.empty()) fail(where + ".name", "must not be empty");
    if (!numbers.insert(layer.index).second) fail(where + ".index", "layer " + std::to_string(layer.index) + " is listed twice");
    if (!names.insert(layer.name).second) fail(where + ".name", "'" + layer.name + "' is listed twice");
  }
  // A built-in name counts only while its number is absent from the list. If a built-in layer had
  // number 5 and the file listed 5 under another name, pairs would have to use the new name.
  auto known = [&](const std::string& name) {
    if (names.count(name) != 0) return true;
    const int builtIn = Layers::NameToLayer(name);
    return builtIn >= 0 && numbers.count(builtIn) == 0;
  };
  for (size_t i = 0; i < ignoredCollisions.size(); ++i) {
    const std::string where = "ignoredCollisions[" + std::to_string(i) + "]";
    if (!known(ignoredCollisions[i].a)) fail(where + ".a", "no layer is named '" + ignoredCollisions[i].a + "'");
    if (!known(ignoredCollisions[i].b)) fail(where + ".b", "no layer is named '" + ignoredCollisions[i].b + "'");
  }
}

}  // namespace engine
