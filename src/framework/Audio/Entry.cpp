/*
 * Picks which clip a sound plays, readying the alternates lazily on the first request and falling
 * back to the main clip.
 */
#include "framework/Audio/Entry.h"

#include <stdexcept>

namespace vantry::Commons::Audio {

void Entry::Initialize() {
  if (alternates.Count() > 0) {
    alternates.Initialize();
    hasAlternates = true;
  }
  hasInitialized = true;
}

Entry::ClipPtr Entry::GetNext() {
  if (!hasInitialized) Initialize();
  if (hasAlternates) {
    ClipPtr alternate;
    if (alternates.TryGet(alternate)) return alternate;
  }
  return clip;
}

Entry::ClipPtr Entry::GetIndexed(int index) {
  if (!hasInitialized) Initialize();
  if (index <= 0) return clip;
  // With two alternates, index 2 returns clips[1] and index 3 throws.
  if (index - 1 >= alternates.Count()) throw std::out_of_range("Clip index is bigger than clip lenght.");
  return alternates.clips[static_cast<size_t>(index - 1)];
}

}  // namespace vantry::Commons::Audio
