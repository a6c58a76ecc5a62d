// The long-term missions screen the store can send the player to; the game has none and passes
// no provider.
#pragma once

namespace vantry::Commons::Store::UI::Interfaces {

class IMissionUIProvider {
 public:
  virtual ~IMissionUIProvider() = default;
  virtual void OpenLongTermMissionsPanel() = 0;
};

}  // namespace vantry::Commons::Store::UI::Interfaces
