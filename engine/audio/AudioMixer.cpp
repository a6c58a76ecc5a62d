/*
 * Keeps a tree of mixer groups with volumes in decibels, and derives from them the linear gain
 * that applies to each group. Named parameters are aliases that lead SetFloat and GetFloat to a
 * group's volume. Changes to groups and volumes happen under a mutex supplied by the creator, and
 * recompute the gains before releasing it, so another holder of that mutex sees volumes and gains
 * that agree.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

// The mutex is borrowed, so it must outlive the mixer. Master is the first group and names itself
// as parent, which RecomputeGainsLocked has to treat specially.
AudioMixer::AudioMixer(std::mutex& lock) : lock_(lock) {
  groups_.push_back(Group{"Master", kMaster});
}

// Every 20 dB is a factor of ten in amplitude: 0 dB gives 1 and -20 dB gives 0.1. At or below
// kSilenceDb the result is exactly 0 rather than a tiny remainder.
float AudioMixer::DbToGain(float decibels) {
  if (decibels <= kSilenceDb) return 0.0f;
  return std::pow(10.0f, std::min(decibels, kMaxDb) / 20.0f);
}

void AudioMixer::CheckGroup(MixerGroup group) const {
  if (group < 0 || group >= static_cast<int>(groups_.size())) {
    throw std::invalid_argument("[AudioMixer] no mixer group " + std::to_string(group));
  }
}

MixerGroup AudioMixer::AddGroup(std::string name, MixerGroup parent) {
  std::lock_guard guard(lock_);
  // The parent must exist already, so its index is lower than the new group's. The single pass in
  // RecomputeGainsLocked depends on that order.
  CheckGroup(parent);
  if (FindGroup(name)) throw std::invalid_argument("[AudioMixer] mixer group '" + name + "' exists already");
  groups_.push_back(Group{std::move(name), parent});
  RecomputeGainsLocked();
  return static_cast<MixerGroup>(groups_.size() - 1);
}

std::optional<MixerGroup> AudioMixer::FindGroup(std::string_view name) const {
  for (std::size_t i = 0; i < groups_.size(); ++i) {
    if (groups_[i].name == name) return static_cast<MixerGroup>(i);
  }
  return std::nullopt;
}

const std::string& AudioMixer::GroupName(MixerGroup group) const {
  CheckGroup(group);
  return groups_[group].name;
}

void AudioMixer::ExposeVolume(std::string name, MixerGroup group) {
  std::lock_guard guard(lock_);
  CheckGroup(group);
  if (FindParameter(name)) throw std::invalid_argument("[AudioMixer] parameter '" + name + "' exists already");
  parameters_.push_back(Parameter{std::move(name), group});
}

// Takes no lock, because ExposeVolume calls it while holding the mutex, and locking a std::mutex
// twice on one thread is undefined. FindGroup follows the same rule for AddGroup.
const AudioMixer::Parameter* AudioMixer::FindParameter(std::string_view name) const {
  for (const Parameter& p : parameters_) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

// An unknown name returns false, while a bad group index throws. The lock is left to
// SetGroupVolume; taking it here as well would lock twice.
bool AudioMixer::SetFloat(std::string_view name, float decibels) {
  const Parameter* parameter = FindParameter(name);
  if (!parameter) return false;
  SetGroupVolume(parameter->group, decibels);
  return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
  const Parameter* parameter = FindParameter(name);
  if (!parameter) return false;
  decibels = GroupVolume(parameter->group);
  return true;
}

void AudioMixer::SetGroupVolume(MixerGroup group, float decibels) {
  std::lock_guard guard(lock_);
  CheckGroup(group);
  // NaN is caught first because std::clamp would let it through and it would spread to the gains
  // of all child groups. It becomes 0 dB, which is full volume.
  groups_[group].volumeDb = std::isnan(decibels) ? 0.0f : std::clamp(decibels, kSilenceDb, kMaxDb);
  RecomputeGainsLocked();
}

float AudioMixer::GroupVolume(MixerGroup group) const {
  std::lock_guard guard(lock_);
  CheckGroup(group);
  return groups_[group].volumeDb;
}

// The caller must hold the lock.
void AudioMixer::RecomputeGainsLocked() {
  // Parents always precede their children, so one pass in index order suffices.
  for (Group& g : groups_) {
    const float own = DbToGain(g.volumeDb);
    // Master is its own parent, so it uses its own gain alone; multiplying would bring in its
    // previous value. With Master at -20 dB and a child at -20 dB, the child's gain is 0.1 * 0.1 =
    // 0.01.
    g.effectiveGain = (&g == &groups_[kMaster]) ? own : own * groups_[g.parent].effectiveGain;
  }
}

}  // namespace engine
