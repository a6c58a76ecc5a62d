// The game's input surface in "Main": each accepted pointer down is a tap and each pointer up a
// release of the rider (the handler on the object tagged "Player"), live from a level's start
// until the rider completes or fails it.
#pragma once
#include "framework/Input/BaseSinglePointerInput.h"
#include "gameplay/Player/ITapAndReleaseInputHandler.h"

namespace vantry::Game::Gameplay::Player {

class TapAndReleaseInput : public ::Commons::Input::BaseSinglePointerInput<ITapAndReleaseInputHandler> {
 public:
  template <class F>
  static void Describe(F&) {}

  void OnCreated() override { myTransform = &GetTransform(); }
  void OnEnabled() override { Enable(); }
  void OnDisabled() override { Disable(); }
  void OnPointerDown(const ::Commons::Input::PointerEventData& e) override;
  void OnPointerUp(const ::Commons::Input::PointerEventData& e) override;
};

}  // namespace vantry::Game::Gameplay::Player
