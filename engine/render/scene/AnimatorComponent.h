// An animator in the scene: authored states and trigger transitions run by the Animator state
// machine, advanced in OnFrame with the scaled frame time. Disabling the component (or
// deactivating its object) freezes it; enabling restarts it in the default state unless
// keepStateOnDisable. Triggers set while disabled stay set and fire once it runs again.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Animator.h"

namespace engine {

class AnimatorComponent : public Component {
 public:
  struct State {
    std::string name;
    float length = 0.0f;  // seconds; 0 = endless
    std::string next;     // entered when the length has run out; empty = stay
    template <class F>
    static void Describe(F& f) {
      f.Field("name", &State::name);
      f.Field("length", &State::length);
      f.Field("next", &State::next);
    }
  };
  struct Transition {
    std::string from;  // empty = from any state
    std::string trigger;
    std::string to;
    template <class F>
    static void Describe(F& f) {
      f.Field("from", &Transition::from);
      f.Field("trigger", &Transition::trigger);
      f.Field("to", &Transition::to);
    }
  };

  std::vector<State> states;  // the first is the default state
  std::vector<Transition> transitions;
  bool keepStateOnDisable = false;

  template <class F>
  static void Describe(F& f) {
    f.Field("states", &AnimatorComponent::states);
    f.Field("transitions", &AnimatorComponent::transitions);
    f.Field("keepStateOnDisable", &AnimatorComponent::keepStateOnDisable);
  }

  // Builds the machine from the fields; a transition or next naming no state logs an error
  // naming the object and is left out.
  void OnCreated() override;
  void OnEnabled() override { animator_.SetEnabled(true); }
  void OnDisabled() override { animator_.SetEnabled(false); }
  void OnFrame() override;

  static int StringToHash(std::string_view name) { return Animator::StringToHash(name); }
  void SetTrigger(std::string_view name) { animator_.SetTrigger(name); }
  void SetTrigger(int id) { animator_.SetTrigger(id); }
  void ResetTrigger(std::string_view name) { animator_.ResetTrigger(name); }
  void ResetTrigger(int id) { animator_.ResetTrigger(id); }
  bool IsTriggerSet(int id) const { return animator_.IsTriggerSet(id); }

  const std::string& CurrentStateName() const { return animator_.CurrentStateName(); }
  float StateTime() const { return animator_.StateTime(); }
  Animator& Machine() { return animator_; }

 private:
  Animator animator_;
};

}  // namespace engine
