// Turns the world's contact and trigger events into the Component callbacks of each side's event
// target object (see Physics.h for the order and what handlers may do). Installed by Physics.
#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/IContactListener.h"

namespace engine {

class Collider;
class Component;
class GameObject;
struct Contact;

class ContactDispatcher : public physics::IContactListener {
 public:
  // Called before the first event of each step.
  void BeginStep() { firstEvent_ = true; }

  void OnContact(physics::Phase phase, const physics::Contact& contact) override;
  void OnTrigger(physics::Phase phase, const physics::TriggerPair& pair) override;

 private:
  void BeforeEvent();
  void SendContact(physics::Phase phase, Collider& self, Collider& other, const Contact& contact);
  void SendTrigger(physics::Phase phase, Collider& self, Collider& other);
  // Calls `call` on each live component of self's event target while both colliders stay in.
  template <class Call>
  void Send(Collider& self, Collider& other, const char* callback, Call&& call);
  // The live components of the target, taken before any is called (handlers may add or remove).
  void Snapshot(GameObject& target);

  bool firstEvent_ = true;
  std::vector<Ref<Component>> targets_;
};

}  // namespace engine
