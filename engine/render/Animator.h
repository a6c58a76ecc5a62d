// A small state machine for authored animations: named states with a length, transitions taken
// when a trigger is set, and an optional state to go to when a state's time runs out. It drives
// no bones itself: the scene's AnimatorComponent plays each state's clip from it. Plain class.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Animator {
 public:
  // FNV-1a of the name: the id to keep when a trigger is set every frame.
  static int StringToHash(std::string_view name);

  // Adds a state; the first one added is the default state. length in seconds (0 = endless);
  // next, when not empty, is entered once the state has run for its length.
  void AddState(std::string_view name, float length = 0.0f, std::string_view next = {});
  // A transition from state from (empty = from any state) to state to when trigger is set.
  void AddTransition(std::string_view from, std::string_view trigger, std::string_view to);

  // Triggers stay set until a transition consumes them or ResetTrigger clears them, including
  // while the animator is disabled: a trigger set just before disabling fires after enabling.
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void SetTrigger(int id);
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  void ResetTrigger(int id);
  bool IsTriggerSet(int id) const;

  // Disabling freezes the machine; enabling again restarts it in the default state unless
  // keepStateOnDisable is set. Pending triggers survive either way.
  void SetEnabled(bool enabled);
  bool Enabled() const { return enabled_; }
  bool keepStateOnDisable = false;

  // Per frame while enabled: takes at most one trigger transition (the first transition, in the
  // order added, whose trigger is set), then advances time and follows timed exits.
  void Update(float dt);

  const std::string& CurrentStateName() const;
  int CurrentStateHash() const;
  float StateTime() const { return stateTime_; }

 private:
  struct State {
    std::string name;
    int hash;
    float length;
    int next;  // hash, 0 = none
  };
  struct Transition {
    int from;  // 0 = any state
    int trigger;
    int to;
  };
  std::vector<State> states_;
  std::vector<Transition> transitions_;
  std::vector<int> triggers_;
  int current_ = -1;  // index into states_
  float stateTime_ = 0.0f;
  bool enabled_ = true;
  int IndexOf(int hash) const;
  void Enter(int index);
};

}  // namespace engine
