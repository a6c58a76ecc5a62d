// The last two fixed-step poses of the objects that physics bodies move, for the scene renderer's
// pose source: the physics bridge stores each body's pose after every fixed step, and Fill gives
// the poses between the previous and the latest step for the loop's interpolation fraction.
//
//   PoseHistory history;
//   after each step:  history.Store(body.GetGameObject(), position, rotation);
//   on a teleport:    history.Snap(...)   (no sweep across the jump)
//   SceneRenderer::SetPoseSource([&](float f, auto& out) { history.Fill(f, out); });
#pragma once
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Ref.h"
#include "engine/render/scene/SceneRenderer.h"

namespace engine {

class GameObject;

class PoseHistory {
 public:
  // The pose after a fixed step; the one stored before it becomes the previous pose. The first
  // pose of an object is both.
  void Store(GameObject& object, glm::vec3 position, glm::quat rotation);
  // Places the object without interpolating from where it was.
  void Snap(GameObject& object, glm::vec3 position, glm::quat rotation);
  void Forget(const GameObject& object);
  void Clear() { entries_.clear(); }

  // Appends the interpolated poses of the live objects (fraction 0 = previous step, 1 = latest)
  // and drops objects that were destroyed. Allocates only when out must grow.
  void Fill(float fraction, std::vector<SceneRenderer::Pose>& out);

  int Count() const { return static_cast<int>(entries_.size()); }

 private:
  struct Entry {
    Ref<GameObject> object;
    const GameObject* raw;
    glm::vec3 previousPosition, position;
    glm::quat previousRotation, rotation;
  };
  std::vector<Entry> entries_;
  Entry* Find(const GameObject& object);
};

}  // namespace engine
