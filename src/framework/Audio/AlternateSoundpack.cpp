/*
 * Steps through a cycle of slots that mixes the main clip with the alternates; Initialize must run
 * before TryGet can yield a clip.
 */
#include "framework/Audio/AlternateSoundpack.h"

#include "framework/Extensions/ListExtensions.h"
#include "framework/Utility/Math/MathUtility.h"

namespace vantry::Commons::Audio {

void AlternateSoundpack::Initialize() {
  if (clips.empty()) return;
  indices.clear();
  // Three clips give [-1, 0, 1, 2], so Sequential starts with the main clip.
  indices.push_back(-1);
  for (int k = 0; k < Count(); ++k) indices.push_back(k);
  if (type == Type::Shuffle) Extensions::ListExtensions::Shuffle(indices);
  lastIndex = 0;
}

bool AlternateSoundpack::TryGet(ClipPtr& clip) {
  if (indices.empty()) return false;
  const int slots = static_cast<int>(indices.size());
  if (type == Type::Random) lastIndex = Utility::Math::MathUtility::NextRandom(slots);
  const int slot = indices[static_cast<size_t>(lastIndex)];
  // Advances before the clip check, so an empty element still uses up its turn.
  lastIndex = (lastIndex + 1) % slots;
  if (slot < 0 || slot >= Count() || !clips[static_cast<size_t>(slot)]) return false;
  clip = clips[static_cast<size_t>(slot)];
  return true;
}

}  // namespace vantry::Commons::Audio
