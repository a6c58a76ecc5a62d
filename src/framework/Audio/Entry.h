// One named sound of the library: its main clip, base volume, mixer group, flat or positional
// playback and optional alternates. Entries are equal when their names are.
#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "framework/Audio/AlternateSoundpack.h"

namespace vantry::Commons::Audio {

class Entry {
 public:
  using ClipPtr = AlternateSoundpack::ClipPtr;

  std::string name;
  ClipPtr clip;
  float volume = 1.0f;
  // The mixer group's name; resolved to outputGroup when the library is cached.
  std::string output = "Master";
  bool isPositional = false;
  AlternateSoundpack alternates;
  bool hasInitialized = false;
  bool hasAlternates = false;
  engine::MixerGroup outputGroup = engine::AudioMixer::kMaster;

  template <class F>
  static void Describe(F& f) {
    f.Field("name", &Entry::name);
    f.Field("clip", &Entry::clip);
    f.Field("volume", &Entry::volume);
    f.Field("output", &Entry::output);
    f.Field("isPositional", &Entry::isPositional);
    f.Field("alternates", &Entry::alternates);
  }

  // Once, on first use: readies the alternates when there are any.
  void Initialize();
  // The main clip unless the alternates yield one for this turn.
  ClipPtr GetNext();
  // 0: the main clip; i >= 1: alternate i - 1. Throws std::out_of_range "Clip index is bigger
  // than clip lenght." past the alternates.
  ClipPtr GetIndexed(int index);

  friend bool operator==(const Entry& a, const Entry& b) { return a.name == b.name; }
};

}  // namespace vantry::Commons::Audio

template <>
struct std::hash<vantry::Commons::Audio::Entry> {
  size_t operator()(const vantry::Commons::Audio::Entry& e) const noexcept {
    return e.name.empty() ? 0 : std::hash<std::string>{}(e.name);
  }
};
