// Gates side by side of which the rider may take one: the first gate entered disables every
// gate of the group for the rest of the level. Initialises the look of its child gates.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "gameplay/Collectibles/StickLengthAdjusterGate.h"

namespace vantry::Game::Gameplay {

class StickLengthAdjusterGateGroup : public engine::Component {
 public:
  template <class F>
  static void Describe(F& /*f*/) {}

  // Collects the active child gates, initialises each and listens to it.
  void OnStart() override;
  void OnDisabled() override;

  void OnPlayerTriggeredGateInGroup(StickLengthAdjusterGate* triggeredGate);

  const std::vector<engine::Ref<StickLengthAdjusterGate>>& Gates() const { return gates; }

 private:
  std::vector<engine::Ref<StickLengthAdjusterGate>> gates;
};

}  // namespace vantry::Game::Gameplay
