/*
 * Keeps a default gravity vector and a running multiplier, and pushes their product to the physics
 * engine. Level creation goes through Reset, which restores both; between levels' starts,
 * AmplifyGravity changes the multiplier and OverrideDefaultGravity the default, each leaving the
 * other factor alone.
 */
#include "gameplay/Systems/GravityChangerSystem.h"

#include <cstdio>

#include "engine/physics/Physics.h"
#include "engine/platform/Trace.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/Levels/LevelEvents.h"
#include "framework/UI/UIEvents/UIEvents.h"
#include "framework/Utility/FrameworkError.h"

namespace vantry::Game::Gameplay::Systems {

ENGINE_REGISTER_TYPE(GravityChangerSystemSettings, "vantry.Game.Gameplay.Systems.GravityChangerSystemSettings");

using Commons::Utility::FrameworkError;

std::unique_ptr<GravityChangerSystem> GravityChangerSystem::Create(Commons::Data::ISystemParameters* systemParameters) {
  auto* typed = dynamic_cast<GravityChangerSystemSettings*>(systemParameters);
  if (typed == nullptr) {
    throw FrameworkError(FrameworkError::Kind::InvalidCast,
                         systemParameters == nullptr
                             ? "GravityChangerSystem: no settings (id 105)"
                             : "GravityChangerSystem: the settings (id 105) are not GravityChangerSystemSettings",
                         "systemParameters");
  }
  std::unique_ptr<GravityChangerSystem> system(new GravityChangerSystem());
  system->Initialize(*typed);
  return system;
}

GravityChangerSystem::~GravityChangerSystem() {
  if (subscribed) Commons::Levels::LevelEvents::OnLevelCreated.Unsubscribe<&GravityChangerSystem::OnLevelCreated>(this);
}

void GravityChangerSystem::Initialize(GravityChangerSystemSettings& systemSettings) {
  // Kept by address and read again at each Reset, so the settings must outlive the system.
  settings = &systemSettings;
  Commons::Levels::LevelEvents::OnLevelCreated.Subscribe<&GravityChangerSystem::OnLevelCreated>(this);
  subscribed = true;
  Reset();
}

void GravityChangerSystem::OnLevelCreated(int /*levelIndex*/) { Reset(); }

void GravityChangerSystem::Reset() {
  totalGravityMultiplier = 1.0f;
  // Drops whatever default OverrideDefaultGravity left behind from the previous level.
  defaultGravity = settings->defaultGravity;
  SetGravity(defaultGravity);
}

void GravityChangerSystem::AmplifyGravity(float multiplier) {
  totalGravityMultiplier *= multiplier;
  // Computed from the default, not from the current physics value, so repeated calls do not
  // compound. With -10, a factor of 0.8 gives -8 and a following 1.25 returns to -10. A factor of
  // 0 could only be undone by Reset.
  SetGravity(totalGravityMultiplier * defaultGravity);
}

void GravityChangerSystem::OverrideDefaultGravity(const glm::vec3& gravity, bool updateCurrentGravity,
                                                  bool showUiAnimation) {
  // Saved before the overwrite because the UI request needs both the old and the new default.
  const glm::vec3 previous = defaultGravity;
  defaultGravity = gravity;
  // When skipped, physics keeps the old vector until the next AmplifyGravity picks up the new
  // default.
  if (updateCurrentGravity) SetGravity(gravity * totalGravityMultiplier);
  if (showUiAnimation) UI::UIEvents::TriggerDefaultGravityUiUpdateRequest(previous, defaultGravity);
}

void GravityChangerSystem::SetGravity(const glm::vec3& gravity) {
  engine::Physics::SetGravity(gravity);
  if (engine::Trace::Enabled()) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.3f, %.3f, %.3f) x%.3f", gravity.x, gravity.y, gravity.z, totalGravityMultiplier);
    engine::Trace::Line("gravity", text);
  }
}

}  // namespace vantry::Game::Gameplay::Systems
