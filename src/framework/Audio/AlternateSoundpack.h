// Further clips of a sound entry and the order they are played in (random, one fixed shuffle, or
// in sequence); the entry's main clip takes one slot of the cycle.
#pragma once
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/reflect/FieldCodecs.h"

namespace vantry::Commons::Audio {

class AlternateSoundpack {
 public:
  using ClipPtr = std::shared_ptr<const engine::AudioClip>;
  enum class Type : int { Random = 0, Shuffle = 1, Sequential = 2 };

  Type type = Type::Random;
  std::vector<ClipPtr> clips;

  template <class F>
  static void Describe(F& f) {
    f.Field("type", &AlternateSoundpack::type);
    f.Field("clips", &AlternateSoundpack::clips);
  }

  int Count() const { return static_cast<int>(clips.size()); }
  // Builds the slot cycle [-1 (main), 0, 1, ...]; Shuffle shuffles it once. No clips: nothing.
  void Initialize();
  // The next slot's clip; false for the main clip's slot (the caller plays the main clip), an
  // empty element, or a pack that was never initialised.
  bool TryGet(ClipPtr& clip);

  friend std::span<const engine::EnumName<Type>> EnumNames(Type) {
    static const engine::EnumName<Type> names[] = {
        {Type::Random, "Random"}, {Type::Shuffle, "Shuffle"}, {Type::Sequential, "Sequential"}};
    return names;
  }

 private:
  std::vector<int> indices;
  int lastIndex = 0;
};

}  // namespace vantry::Commons::Audio
