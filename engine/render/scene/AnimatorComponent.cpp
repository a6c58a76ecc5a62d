#include "engine/render/scene/AnimatorComponent.h"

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
}

void AnimatorComponent::OnFrame() { animator_.Update(Time::DeltaTime()); }

}  // namespace engine
