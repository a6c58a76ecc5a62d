// An animator in the scene: authored states and trigger transitions run by the Animator state
// machine, advanced in OnFrame with the scaled frame time. Disabling the component (or
// deactivating its object) freezes it; enabling restarts it in the default state unless
// keepStateOnDisable. Triggers set while disabled stay set and fire once it runs again.
// A state may play a clip: each frame, after the machine has advanced, the clip's curves set the
// local poses of the objects they name under this one (bound once, on creation). On a change of
// state the new clip fades in over crossFade seconds from the pose its objects had then.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"

namespace engine {

class AnimatorComponent : public Component {
 public:
  struct State {
    std::string name;
    float length = 0.0f;  // seconds; 0 = endless
    std::string next;     // entered when the length has run out; empty = stay
    AssetRef<AnimationClip> clip;  // "clips/Rider/HangIdle"; none poses nothing
    template <class F>
    static void Describe(F& f) {
      f.Field("name", &State::name);
      f.Field("length", &State::length);
      f.Field("next", &State::next);
      f.Field("clip", &State::clip);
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
  float crossFade = 0.2f;  // seconds a new state's clip takes to fade in

  template <class F>
  static void Describe(F& f) {
    f.Field("states", &AnimatorComponent::states);
    f.Field("transitions", &AnimatorComponent::transitions);
    f.Field("keepStateOnDisable", &AnimatorComponent::keepStateOnDisable);
    f.Field("crossFade", &AnimatorComponent::crossFade);
  }

  // Builds the machine from the fields; a transition or next naming no state logs an error
  // naming the object and is left out, as is a clip with a fault or a curve whose path names no
  // object below this one.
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
  struct Bound {
    const AnimationClip::Curve* curve;
    Ref<GameObject> target;
  };
  Animator animator_;
  std::vector<std::vector<Bound>> bound_;  // per state, the clip's curves that found their object
  struct Pose {
    glm::vec3 position;
    glm::quat rotation;
  };
  int shown_ = -1;              // the state whose clip was applied last
  bool fading_ = false;
  float fadeElapsed_ = 0.0f;
  std::vector<Pose> fadeFrom_;  // per bound curve of the shown state: its object's pose at the change
  int StateIndex(int hash) const;
  void ApplyClips(float dt);
};

}  // namespace engine
