// The mixer: a tree of groups under "Master", each with a volume in decibels, and named
// parameters exposed on group volumes ("MasterVolume"). Owned by the AudioEngine.
#pragma once
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A group's index in its mixer. 0 is "Master".
using MixerGroup = int;

class AudioMixer {
 public:
  static constexpr MixerGroup kMaster = 0;
  // At or below this a group is silent (gain exactly 0).
  static constexpr float kSilenceDb = -80.0f;
  static constexpr float kMaxDb = 20.0f;

  // `lock` guards the gains the mixing thread reads; every setter takes it.
  explicit AudioMixer(std::mutex& lock);

  // Adds a group under `parent`; names are unique. Throws std::invalid_argument on a repeated
  // name or an unknown parent.
  MixerGroup AddGroup(std::string name, MixerGroup parent = kMaster);
  std::optional<MixerGroup> FindGroup(std::string_view name) const;
  const std::string& GroupName(MixerGroup group) const;

  // Exposes `group`'s volume as the parameter `name`. Throws std::invalid_argument on a
  // repeated name or an unknown group.
  void ExposeVolume(std::string name, MixerGroup group);
  // Sets or reads an exposed parameter in dB (clamped to [-80, 20]); false when no parameter
  // has that name.
  bool SetFloat(std::string_view name, float decibels);
  bool GetFloat(std::string_view name, float& decibels) const;

  void SetGroupVolume(MixerGroup group, float decibels);
  float GroupVolume(MixerGroup group) const;

  // Linear gain of a group including its parents. Callers hold the lock (the renderer does).
  float EffectiveGainLocked(MixerGroup group) const { return groups_[group].effectiveGain; }
  int GroupCountLocked() const { return static_cast<int>(groups_.size()); }

  // dB to linear amplitude; kSilenceDb and below give 0.
  static float DbToGain(float decibels);

 private:
  struct Group {
    std::string name;
    MixerGroup parent;
    float volumeDb = 0.0f;
    float effectiveGain = 1.0f;
  };
  struct Parameter {
    std::string name;
    MixerGroup group;
  };

  void RecomputeGainsLocked();
  const Parameter* FindParameter(std::string_view name) const;
  void CheckGroup(MixerGroup group) const;

  std::mutex& lock_;
  std::vector<Group> groups_;
  std::vector<Parameter> parameters_;
};

}  // namespace engine
