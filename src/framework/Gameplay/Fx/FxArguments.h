// The argument records effect events carry. Listeners receive the common base (or none) and
// check the concrete type they expect with dynamic_cast, ignoring the event otherwise.
#pragma once
#include <glm/vec3.hpp>

#include "framework/Gameplay/Fx/FxEventTypes.h"
#include "framework/Gameplay/GameplayEvents/JumpType.h"
#include "framework/Gameplay/GameplayEvents/PowerUpType.h"

namespace engine {
// Declared only, since the records below hold plain pointers to them.
class Rigidbody;
class Transform;
}  // namespace engine

namespace vantry::Game::Gameplay::Fx {

// Serves as a scope for the record types and holds no data of its own.
class FxArguments {
 public:
  // The virtual destructor makes the records polymorphic, which dynamic_cast from this base
  // requires, and lets a record be deleted through a base pointer.
  struct FxEventArgs {
    virtual ~FxEventArgs() = default;
  };
  struct FxGateEventArgs : FxEventArgs {
    explicit FxGateEventArgs(bool isGood) : isGood(isGood) {}
    const bool isGood;
  };
  struct FxJumpEventArgs : FxEventArgs {
    explicit FxJumpEventArgs(Player::JumpType type) : type(type) {}
    const Player::JumpType type;
  };
  // canAfford is settled by the raiser; UISoundHandler only reads it to choose between the failure
  // and upgrade sounds.
  struct FxUIBoosterButtonArgs : FxEventArgs {
    FxUIBoosterButtonArgs(Systems::PowerUpType type, bool canAfford) : type(type), canAfford(canAfford) {}
    const Systems::PowerUpType type;
    const bool canAfford;
  };
  // The meaning of value belongs to the event: for Stick_Length_Change, below zero is a shrink and
  // the rest a growth.
  struct FxFloatEventArgs : FxEventArgs {
    explicit FxFloatEventArgs(float value) : value(value) {}
    const float value;
  };
  struct FxPositionalEventArgs : FxEventArgs {
    explicit FxPositionalEventArgs(const glm::vec3& position) : position(position) {}
    const glm::vec3 position;
  };
  // The body stays the raiser's; listeners keep it only as long as the level lives.
  struct FxRigidbodyEventArgs : FxEventArgs {
    explicit FxRigidbodyEventArgs(engine::Rigidbody* rb) : rb(rb) {}
    engine::Rigidbody* const rb;
  };
  // The const fixes which transform is pointed to, not the transform itself, which a listener can
  // still change. The record does not own it.
  struct FxTransformAttachmentEventArgs : FxEventArgs {
    explicit FxTransformAttachmentEventArgs(engine::Transform* xform) : xform(xform) {}
    engine::Transform* const xform;
  };
  // Shared by the rail and perfect-flame events, so the record alone does not tell which state
  // changed.
  struct FxActivationArgs : FxEventArgs {
    explicit FxActivationArgs(bool isActive) : isActive(isActive) {}
    const bool isActive;
  };
  struct FxLevelResultArgs : FxEventArgs {
    explicit FxLevelResultArgs(bool hasSucceeded) : hasSucceeded(hasSucceeded) {}
    const bool hasSucceeded;
  };
  struct FxGuidArgs : FxEventArgs {
    explicit FxGuidArgs(int guid) : guid(guid) {}
    const int guid;
  };
  struct FxEnvironmentalArgs : FxEventArgs {
    explicit FxEnvironmentalArgs(FxThemes theme) : theme(theme) {}
    const FxThemes theme;
  };
  // Derives from the positional record, so a cast to FxPositionalEventArgs accepts it too, while a
  // cast to FxEnvironmentalArgs gives null despite the theme it carries.
  struct FxEnvironmentalPositionalArgs : FxPositionalEventArgs {
    FxEnvironmentalPositionalArgs(const glm::vec3& position, FxThemes theme)
        : FxPositionalEventArgs(position), theme(theme) {}
    const FxThemes theme;
  };
  // Both arguments are ints, so the compiler won't notice if a caller swaps them.
  struct FxLevelRequirements : FxEventArgs {
    FxLevelRequirements(int levelBallCriteria, int initialTotalBallCount)
        : levelBallCriteria(levelBallCriteria), initialTotalBallCount(initialTotalBallCount) {}
    const int levelBallCriteria;
    const int initialTotalBallCount;
  };
};

}  // namespace vantry::Game::Gameplay::Fx
