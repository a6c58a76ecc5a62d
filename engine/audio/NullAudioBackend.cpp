/*
 * Passes each time step to the renderer, which advances voices silently.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/AudioRenderer.h"

namespace engine {

void NullAudioBackend::Advance(double seconds) { renderer_.Advance(seconds); }

}  // namespace engine
