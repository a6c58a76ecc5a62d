/*
 * Delivers the physics world's pair events as component callbacks, first to one collider's event
 * target and then to the other's. Colliders are looked up by owner id, and Send copies the
 * target's live components into the shared targets_ list before calling them in turn. BeginStep
 * has to run before each step, because it rearms the flag that makes the step's first event
 * trigger the write-back.
 */
#include "engine/physics/ContactDispatcher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Physics.h"

namespace engine {

void ContactDispatcher::BeforeEvent() {
  // The write-back runs at most once per step, ahead of the first handler; a step without events
  // does not cause one here.
  if (!firstEvent_) return;
  firstEvent_ = false;
  Physics::WriteBack();
}

void ContactDispatcher::Snapshot(GameObject& target) {
  targets_.clear();
  for (const auto& c : target.Components()) {
    if (c->IsActiveAndEnabled()) targets_.emplace_back(c.get());
  }
}

void ContactDispatcher::OnContact(physics::Phase phase, const physics::Contact& contact) {
  BeforeEvent();
  Collider* self = Collider::FromOwner(contact.selfOwner);
  Collider* other = Collider::FromOwner(contact.otherOwner);
  if (self == nullptr || other == nullptr) return;
  // Each side hears of the pair from its own point of view.
  SendContact(phase, *self, *other, Contact{self, other, contact.point, contact.normal});
  Ref<Collider> selfRef(self);
  Ref<Collider> otherRef(other);
  if (!selfRef || !otherRef || !other->Id() || !self->Id()) return;  // a handler took one side out
  // The normal flips so that it still points from the receiving side into the other: (0, 1, 0)
  // becomes (0, -1, 0).
  SendContact(phase, *other, *self, Contact{other, self, contact.point, -contact.normal});
}

void ContactDispatcher::OnTrigger(physics::Phase phase, const physics::TriggerPair& pair) {
  BeforeEvent();
  Collider* trigger = Collider::FromOwner(pair.triggerOwner);
  Collider* other = Collider::FromOwner(pair.otherOwner);
  if (trigger == nullptr || other == nullptr) return;
  // These are taken before the first callback, which may destroy either collider. The raw pointers
  // are used again only once both Refs are found to hold.
  Ref<Collider> triggerRef(trigger);
  Ref<Collider> otherRef(other);
  SendTrigger(phase, *trigger, *other);
  if (!triggerRef || !otherRef || !trigger->Id() || !other->Id()) return;
  SendTrigger(phase, *other, *trigger);
}

template <class Call>
void ContactDispatcher::Send(Collider& self, Collider& other, const char* callback, Call&& call) {
  Ref<Collider> selfRef(&self);
  Ref<Collider> otherRef(&other);
  Snapshot(self.EventTarget());
  // If either collider has already lost its world entry, the first pass returns and nobody is
  // called, which is why a removed collider's pairs end without exit callbacks.
  for (const Ref<Component>& ref : targets_) {
    // A handler may have taken either collider out, or disabled the next component.
    if (!selfRef || !otherRef || !self.Id() || !other.Id()) return;
    Component* c = ref.Get();
    // A component destroyed or disabled by an earlier handler is passed over, and the ones after
    // it still get their call.
    if (c == nullptr || !c->IsActiveAndEnabled()) continue;
    GuardedCall(callback, c, [&] { call(*c); });
  }
}

void ContactDispatcher::SendContact(physics::Phase phase, Collider& self, Collider& other, const Contact& contact) {
  switch (phase) {
    case physics::Phase::Begin:
      return Send(self, other, "OnContactEnter", [&](Component& c) { c.OnContactEnter(contact); });
    case physics::Phase::Stay:
      return Send(self, other, "OnContactStay", [&](Component& c) { c.OnContactStay(contact); });
    case physics::Phase::End:
      return Send(self, other, "OnContactExit", [&](Component& c) { c.OnContactExit(contact); });
  }
}

void ContactDispatcher::SendTrigger(physics::Phase phase, Collider& self, Collider& other) {
  switch (phase) {
    case physics::Phase::Begin:
      return Send(self, other, "OnTriggerEnter", [&](Component& c) { c.OnTriggerEnter(other); });
    case physics::Phase::Stay:
      return Send(self, other, "OnTriggerStay", [&](Component& c) { c.OnTriggerStay(other); });
    case physics::Phase::End:
      return Send(self, other, "OnTriggerExit", [&](Component& c) { c.OnTriggerExit(other); });
  }
}

}  // namespace engine
