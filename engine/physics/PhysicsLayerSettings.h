// The game's physics layers as a settings file (assets/settings/PhysicsLayers.json): layer
// numbers with their names, and the layer pairs that do not collide (every other pair does).
#pragma once
#include <string>
#include <vector>

namespace engine {

class PhysicsLayerSettings {
 public:
  struct Layer {
    int index = -1;
    std::string name;
    template <class F>
    static void Describe(F& f) {
      f.Field("index", &Layer::index);
      f.Field("name", &Layer::name);
    }
  };
  struct Pair {
    std::string a, b;
    template <class F>
    static void Describe(F& f) {
      f.Field("a", &Pair::a);
      f.Field("b", &Pair::b);
    }
  };

  std::vector<Layer> layers;
  std::vector<Pair> ignoredCollisions;

  // Throws LoadError naming the file and the entry: a layer number outside 0..31, an empty or
  // repeated name or number, or a pair naming a layer that is neither listed nor built in.
  void Validate(const std::string& file) const;

  template <class F>
  static void Describe(F& f) {
    f.Field("layers", &PhysicsLayerSettings::layers);
    f.Field("ignoredCollisions", &PhysicsLayerSettings::ignoredCollisions);
  }
};

}  // namespace engine
