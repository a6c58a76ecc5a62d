// A punch: the value springs out to start + punch, swings back past the start and settles
// on the start value again, with the swings shrinking to nothing by the end.
#pragma once
#include <functional>

#include <glm/glm.hpp>

#include "engine/tween/TweenCore.h"

namespace engine {

class PunchTween final : public TweenCore {
 public:
  using Getter = std::function<glm::vec3()>;
  using Setter = std::function<void(const glm::vec3&)>;

  // vibrato: swings per second (at least one swing in all); elasticity in [0, 1]: how far each
  // swing back goes past the start, relative to the swing out (0: never past the start).
  PunchTween(Getter getter, Setter setter, glm::vec3 punch, float duration, int vibrato, float elasticity);

  // The offset factor at progress t in [0, 1] for `swings` half-oscillations: 0 at both ends.
  static float Offset(float t, int swings, float elasticity);

 protected:
  void Startup() override;
  void Render(int loop, float position) override;

 private:
  Getter getter_;
  Setter setter_;
  glm::vec3 punch_;
  glm::vec3 start_{0.0f};
  int swings_;
  float elasticity_;
};

}  // namespace engine
