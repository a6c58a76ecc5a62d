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
  bound_.assign(states.size(), {});
  shown_ = fadeFrom_ = -1;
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
  for (size_t i = 0; i < states.size(); ++i)
    if (Animator::StringToHash(states[i].name) == hash) return static_cast<int>(i);
  return -1;
}

void AnimatorComponent::ApplyClips(float dt) {
  const int current = StateIndex(animator_.CurrentStateHash());
  if (current < 0) return;
  if (current != shown_) {
    fadeFrom_ = shown_ >= 0 && !bound_[shown_].empty() && crossFade > 0.0f ? shown_ : -1;
    fadeElapsed_ = 0.0f;
    shown_ = current;
  } else if (fadeFrom_ >= 0) {
    fadeElapsed_ += dt;
    fadeFromTime_ += dt;
    if (fadeElapsed_ >= crossFade) fadeFrom_ = -1;
  }
  const AnimationClip* clip = states[current].clip.Get();
  if (clip == nullptr) return;
  const float t = clip->ClipTime(animator_.StateTime());
  const float w = fadeFrom_ >= 0 ? std::clamp(fadeElapsed_ / crossFade, 0.0f, 1.0f) : 1.0f;
  const AnimationClip* fromClip = fadeFrom_ >= 0 ? states[fadeFrom_].clip.Get() : nullptr;
  const float fromT = fromClip ? fromClip->ClipTime(fadeFromTime_) : 0.0f;
  for (const Bound& b : bound_[current]) {
    GameObject* object = b.target.Get();
    if (object == nullptr) continue;
    Transform& transform = object->GetTransform();
    std::optional<glm::vec3> position = AnimationClip::SamplePosition(*b.curve, t);
    std::optional<glm::quat> rotation = AnimationClip::SampleRotation(*b.curve, t);
    if (fromClip != nullptr) {
      for (const Bound& old : bound_[fadeFrom_]) {
        if (!(old.target == b.target)) continue;
        if (position) {
          if (auto p = AnimationClip::SamplePosition(*old.curve, fromT)) position = glm::mix(*p, *position, w);
        }
        if (rotation) {
          if (auto q = AnimationClip::SampleRotation(*old.curve, fromT)) rotation = glm::slerp(*q, *rotation, w);
        }
        break;
      }
    }
    if (position) transform.SetLocalPosition(*position);
    if (rotation) transform.SetLocalRotation(*rotation);
  }
  // Remember how far the state got, for a fade out of it.
  if (fadeFrom_ < 0) fadeFromTime_ = animator_.StateTime();
}

}  // namespace engine
