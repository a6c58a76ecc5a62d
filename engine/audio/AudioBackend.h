// Where mixed audio goes: a sound device (SdlAudioBackend) or nowhere, with time advanced by
// the caller (NullAudioBackend). Each pulls from the AudioRenderer it was made with; the
// AudioEngine owns one and talks to it through this.
#pragma once

namespace engine {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // "sdl" or "null", for logs and tests.
  virtual const char* Name() const = 0;
  // Called by the engine's owner once per frame with the frame's duration. The null back end
  // advances audio time by exactly this much; a device back end ignores it (the device keeps
  // its own time).
  virtual void Advance(double seconds) = 0;
};

}  // namespace engine
