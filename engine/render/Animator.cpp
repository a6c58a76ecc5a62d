/*
 * Runs a state machine whose states, transitions and triggers are matched by name hash. AddState
 * and AddTransition build the tables, SetTrigger queues requests, and Update consumes at most one
 * of them before advancing time and following timed exits. Enter is the one place where a state
 * starts, so each entry resets the state time.
 */
#include "engine/render/Animator.h"

#include <algorithm>

namespace engine {

int Animator::StringToHash(std::string_view name) {
  uint32_t h = 2166136261u;
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

void Animator::AddState(std::string_view name, float length, std::string_view next) {
  // Only the hash of next is stored, so it may name a state that is added later.
  states_.push_back({std::string(name), StringToHash(name), length, next.empty() ? 0 : StringToHash(next)});
  if (current_ < 0) Enter(0);
}

void Animator::AddTransition(std::string_view from, std::string_view trigger, std::string_view to) {
  transitions_.push_back({from.empty() ? 0 : StringToHash(from), StringToHash(trigger), StringToHash(to)});
}

void Animator::SetTrigger(int id) {
  // A trigger is held at most once; setting it twice before an Update still fires one transition.
  if (!IsTriggerSet(id)) triggers_.push_back(id);
}

void Animator::ResetTrigger(int id) { std::erase(triggers_, id); }

bool Animator::IsTriggerSet(int id) const { return std::find(triggers_.begin(), triggers_.end(), id) != triggers_.end(); }

void Animator::SetEnabled(bool enabled) {
  // Only a change from disabled to enabled restarts the machine; enabling it again while it runs
  // leaves the state alone.
  if (enabled && !enabled_ && !keepStateOnDisable && !states_.empty()) Enter(0);
  enabled_ = enabled;
}

int Animator::IndexOf(int hash) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].hash == hash) return static_cast<int>(i);
  return -1;
}

void Animator::Enter(int index) {
  current_ = index;
  stateTime_ = 0.0f;
}

void Animator::Update(float dt) {
  if (!enabled_ || current_ < 0) return;
  const int here = states_[current_].hash;
  for (const Transition& t : transitions_) {
    if ((t.from != 0 && t.from != here) || !IsTriggerSet(t.trigger)) continue;
    const int target = IndexOf(t.to);
    // With an unknown target the trigger stays set, and later transitions in the list may still
    // use it.
    if (target < 0) continue;
    ResetTrigger(t.trigger);
    Enter(target);
    break;
  }
  stateTime_ += dt;
  // Follow timed exits; a chain of zero-length states cannot loop forever.
  for (size_t guard = 0; guard <= states_.size(); ++guard) {
    const State& s = states_[current_];
    if (s.length <= 0.0f || s.next == 0 || stateTime_ < s.length) break;
    const int target = IndexOf(s.next);
    if (target < 0) break;
    // Saved before Enter zeroes the time, so no time is lost: a 0.5 s state at 0.7 s starts its
    // successor at 0.2 s.
    const float over = stateTime_ - s.length;
    Enter(target);
    stateTime_ = over;
  }
}

const std::string& Animator::CurrentStateName() const {
  static const std::string none;
  return current_ < 0 ? none : states_[current_].name;
}

int Animator::CurrentStateHash() const { return current_ < 0 ? 0 : states_[current_].hash; }

}  // namespace engine
