/*
 * Keeps two poses per object in a flat list and blends between them on request. Store shifts the
 * latest pose back, Snap makes both equal, and Fill first drops entries whose object is gone.
 */
#include "engine/render/scene/PoseHistory.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

PoseHistory::Entry* PoseHistory::Find(const GameObject& object) {
  // The address alone could match a new object built where a destroyed one was, as the old entry
  // stays until Fill or Forget removes it.
  for (Entry& e : entries_)
    if (e.raw == &object && e.object.Get() == &object) return &e;
  return nullptr;
}

void PoseHistory::Store(GameObject& object, glm::vec3 position, glm::quat rotation) {
  if (Entry* e = Find(object)) {
    // Shift before overwriting. Storing x = 2 and then x = 5 leaves 2 as previous, and Fill at
    // 0.25 gives 2.75.
    e->previousPosition = e->position;
    e->previousRotation = e->rotation;
    e->position = position;
    e->rotation = rotation;
    return;
  }
  Snap(object, position, rotation);
}

void PoseHistory::Snap(GameObject& object, glm::vec3 position, glm::quat rotation) {
  Entry* e = Find(object);
  if (e == nullptr) {
    entries_.push_back(Entry{Ref<GameObject>(&object), &object, position, position, rotation, rotation});
    return;
  }
  e->previousPosition = e->position = position;
  e->previousRotation = e->rotation = rotation;
}

void PoseHistory::Forget(const GameObject& object) {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.raw == &object; }),
                 entries_.end());
}

void PoseHistory::Fill(float fraction, std::vector<SceneRenderer::Pose>& out) {
  // A destroyed object's address may be reused: the Ref decides.
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.object.Get() == nullptr; }),
                 entries_.end());
  // Clamping rules out extrapolation: 1.2 gives the latest pose.
  const float t = std::clamp(fraction, 0.0f, 1.0f);
  for (const Entry& e : entries_) {
    out.push_back({e.raw, glm::mix(e.previousPosition, e.position, t),
                   glm::normalize(glm::slerp(e.previousRotation, e.rotation, t))});
  }
}

}  // namespace engine
