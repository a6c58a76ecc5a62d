// The part of the store screen over the podium: takes presses there (so they never reach the
// level behind) and hands them to the podium, which spins its display when dragged.
#pragma once
#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace vantry::Game::Gameplay::Systems::PodiumSystem {

class PodiumDragArea : public engine::Component, public engine::IPointerDownHandler, public engine::IDragHandler {
 public:
  template <class F>
  static void Describe(F&) {}

  void OnPointerDown(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;
};

}  // namespace vantry::Game::Gameplay::Systems::PodiumSystem
