/*
 * Builds a state machine from the authored fields, binds each clip's curves to scene objects and
 * poses those objects every frame. OnCreated gives bound_ one list per entry of states, so one
 * index serves both. OnFrame advances the machine before posing, so the pose follows the state
 * reached in that same frame.
 */
#include "engine/render/scene/AnimatorComponent.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(AnimatorComponent, "engine.render.Animator");

void AnimatorComponent::OnCreated() {
  const auto known = [this](const std::string& name) {
    for (const State& s : states)
      if (s.name == name) return true;
    return false;
  };
  const auto complain = [this](const std::string& what) {
    Log::Error("[Animator] '" + Name() + "': " + what);
  };
  animator_ = Animator();
  animator_.keepStateOnDisable = keepStateOnDisable;
  for (const State& s : states) {
    if (!s.next.empty() && !known(s.next)) {
      complain("state '" + s.name + "' goes on to unknown state '" + s.next + "'");
      // The state is still added, only without its follow-up, so transitions that name it keep
      // working.
      animator_.AddState(s.name, s.length);
      continue;
    }
    animator_.AddState(s.name, s.length, s.next);
  }
  for (const Transition& t : transitions) {
    if ((!t.from.empty() && !known(t.from)) || !known(t.to)) {
      complain("transition on '" + t.trigger + "' names an unknown state");
      continue;
    }
    animator_.AddTransition(t.from, t.trigger, t.to);
  }
  // States without a usable clip keep an empty list, so the indexes still match states.
  bound_.assign(states.size(), {});
  // -1 means nothing has been shown yet, so the first state appears without a fade.
  shown_ = -1;
  fading_ = false;
  for (size_t i = 0; i < states.size(); ++i) {
    const AnimationClip* clip = states[i].clip.Get();
    if (clip == nullptr) continue;
    if (const std::string problem = clip->Problem(); !problem.empty()) {
      complain("clip '" + states[i].clip.path + "': " + problem);
      continue;
    }
    for (const AnimationClip::Curve& curve : clip->curves) {
      Transform* target = GetTransform().Find(curve.path);
      if (target == nullptr) {
        complain("clip '" + states[i].clip.path + "' names no object '" + curve.path + "'");
        continue;
      }
      // The curve pointer refers into the clip's own list, so that list must stay in place while
      // bound. The target is a Ref, which ApplyClips checks on every use.
      bound_[i].push_back({&curve, Ref<GameObject>(&target->Owner())});
    }
  }
}

void AnimatorComponent::OnFrame() {
  const float dt = Time::DeltaTime();
  animator_.Update(dt);
  ApplyClips(dt);
}

int AnimatorComponent::StateIndex(int hash) const {
  // If two names have the same hash, the first state wins.
  for (size_t i = 0; i < states.size(); ++i)
    if (Animator::StringToHash(states[i].name) == hash) return static_cast<int>(i);
  return -1;
}

void AnimatorComponent::ApplyClips(float dt) {
  const int current = StateIndex(animator_.CurrentStateHash());
  if (current < 0) return;
  const std::vector<Bound>& bound = bound_[current];
  // A change in the middle of a fade also comes here, so the new fade starts from the half-blended
  // pose without a jump.
  if (current != shown_) {
    // Fade from where the objects are now (a clip's last pose, or their authored one).
    fading_ = shown_ >= 0 && crossFade > 0.0f;
    fadeElapsed_ = 0.0f;
    shown_ = current;
    fadeFrom_.resize(bound.size());
    for (size_t i = 0; i < bound.size(); ++i) {
      if (const GameObject* object = bound[i].target.Get()) {
        const Transform& t = object->GetTransform();
        fadeFrom_[i] = {t.LocalPosition(), t.LocalRotation()};
      }
    }
  } else if (fading_) {
    fadeElapsed_ += dt;
    if (fadeElapsed_ >= crossFade) fading_ = false;
  }
  const AnimationClip* clip = states[current].clip.Get();
  // Leaving only now means a state without a clip still counts as shown, and the next clip fades
  // in from the pose left standing.
  if (clip == nullptr) return;
  const float t = clip->ClipTime(animator_.StateTime());
  // With crossFade 0.2 and 0.05 seconds elapsed, w is 0.25. On the frame of the change w is 0, so
  // the old pose holds. fading_ is set only for a positive crossFade, which keeps the division
  // valid.
  const float w = fading_ ? std::clamp(fadeElapsed_ / crossFade, 0.0f, 1.0f) : 1.0f;
  for (size_t i = 0; i < bound.size(); ++i) {
    GameObject* object = bound[i].target.Get();
    if (object == nullptr) continue;
    Transform& transform = object->GetTransform();
    // When sampling yields no position, the object's own one is left alone; rotation is handled
    // separately in the same way.
    if (auto position = AnimationClip::SamplePosition(*bound[i].curve, t))
      transform.SetLocalPosition(w < 1.0f ? glm::mix(fadeFrom_[i].position, *position, w) : *position);
    if (auto rotation = AnimationClip::SampleRotation(*bound[i].curve, t))
      transform.SetLocalRotation(w < 1.0f ? glm::slerp(fadeFrom_[i].rotation, *rotation, w) : *rotation);
  }
}

}  // namespace engine
