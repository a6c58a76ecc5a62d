/*
 * Ties a component to its owner, its routines and its enabled state, and stores one mask per
 * component type. Name and GetTransform need an owner, while SetEnabled and IsActiveAndEnabled
 * also work without one. Routine calls pass through to Routines.
 */
#include "engine/core/Component.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"

namespace engine {
namespace {
// Built on first use, so a static initialiser in another file can register a mask whatever the
// order they run in.
std::unordered_map<std::type_index, uint32_t>& Masks() {
  static std::unordered_map<std::type_index, uint32_t> masks;
  return masks;
}
}  // namespace

void RegisterComponentMask(const std::type_info& type, uint32_t mask) { Masks()[std::type_index(type)] = mask; }

uint32_t ComponentMaskFor(const std::type_info& type) {
  auto it = Masks().find(std::type_index(type));
  return it == Masks().end() ? Component::kAll : it->second;
}

Component::~Component() { Routines::StopAllOf(*this); }

Transform& Component::GetTransform() const { return owner_->GetTransform(); }

const std::string& Component::Name() const { return owner_->Name(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Stored before the refresh, so Lifecycle finds the new value.
  enabled_ = enabled;
  if (owner_ != nullptr) Lifecycle::RefreshComponent(*this);
}

bool Component::IsActiveAndEnabled() const {
  return owner_ != nullptr && live_ && !destroyPending_ && !owner_->IsDestroyPending();
}

RoutineHandle Component::StartRoutine(Routine routine) { return Routines::Start(*this, std::move(routine)); }

void Component::StopRoutine(RoutineHandle& handle) {
  Routines::Stop(handle.Id());
  // Reset so that the caller's handle no longer names the stopped routine.
  handle = RoutineHandle();
}

void Component::StopAllRoutines() { Routines::StopAllOf(*this); }

}  // namespace engine
