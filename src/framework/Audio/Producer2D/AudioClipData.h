// A registry entry of the 2D audio producer with its id and loaded clip.
#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "framework/Audio/Producer2D/AudioEntry.h"

namespace vantry::Commons::Audio {

struct AudioClipData : AudioEntry {
  AudioClipData(std::string id, const AudioEntry& entry) : AudioEntry(entry), id(std::move(id)) {}
  std::string id;
  std::shared_ptr<const engine::AudioClip> clip;
};

}  // namespace vantry::Commons::Audio
