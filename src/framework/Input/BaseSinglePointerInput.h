// Base of the pointer inputs: follows one pointer only (the first touch, or the left mouse
// button), is live only from a level's start until the rider completes or fails it, and forwards
// to the handler T found on the object tagged "Player" at each level start.
#pragma once
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "framework/Levels/LevelEvents.h"
#include "framework/Player/PlayerEntity.h"
#include "framework/Input/PointerReceiver.h"

namespace Commons::Input {

template <class T>
class BaseSinglePointerInput : public PointerReceiver {
 public:
  static constexpr const char* kPlayerTag = "Player";

  // 0 with a touch screen, -1 (the left mouse button) otherwise.
  static int GetExpectedPointerId() { return engine::Input::TouchSupported() ? 0 : -1; }

  void Initialize(engine::Transform& t) { myTransform = &t; }

  // Live from here, with the "Player" object's T as handler (none when it has none).
  virtual void LevelStarted(int /*level*/) {
    active = true;
    engine::GameObject* player = engine::GameObject::FindWithTag(kPlayerTag);
    inputHandler.Reset(player != nullptr ? player->GetComponent<T>() : nullptr);
  }
  // Inert from here; tells the handler, when there is one.
  virtual void LevelEnded() {
    active = false;
    if (T* handler = inputHandler.Get()) handler->HandleInputDeactivated();
  }

  bool Active() const { return active; }
  int ExpectedPointerId() const { return expectedPointerId; }
  T* InputHandler() const { return inputHandler.Get(); }

 protected:
  // Inert until a level starts; follows the level signals and joins pointer routing.
  void Enable() {
    active = false;
    expectedPointerId = GetExpectedPointerId();
    vantry::Commons::Levels::LevelEvents::OnLevelStarted.Subscribe<&BaseSinglePointerInput::LevelStarted>(this);
    vantry::Commons::Player::PlayerEntity::OnPlayerCompletedLevel.Subscribe<&BaseSinglePointerInput::LevelEnded>(this);
    vantry::Commons::Player::PlayerEntity::OnPlayerFailedLevel.Subscribe<&BaseSinglePointerInput::LevelEnded>(this);
    JoinRouting();
  }
  void Disable() {
    vantry::Commons::Levels::LevelEvents::OnLevelStarted.Unsubscribe<&BaseSinglePointerInput::LevelStarted>(this);
    vantry::Commons::Player::PlayerEntity::OnPlayerCompletedLevel.Unsubscribe<&BaseSinglePointerInput::LevelEnded>(this);
    vantry::Commons::Player::PlayerEntity::OnPlayerFailedLevel.Unsubscribe<&BaseSinglePointerInput::LevelEnded>(this);
    LeaveRouting();
  }
  bool ShouldProcessInput(const PointerEventData& e) const { return active && e.pointerId == expectedPointerId; }
  glm::vec3 GetCurrentRaycastLocalPosition(const PointerEventData& e) const {
    const engine::Transform& t = myTransform != nullptr ? *myTransform : GetTransform();
    return t.InverseTransformPoint(e.pointerCurrentRaycast.worldPosition);
  }

  bool active = false;
  int expectedPointerId = -1;
  engine::Transform* myTransform = nullptr;
  engine::Ref<T> inputHandler;
};

}  // namespace Commons::Input
