// A record of the publisher's remote configuration: the inactivity rectangle ad's switch and show
// delay. Nothing in the game reads it yet.
#pragma once
#include <string>

namespace vantry::Game::ABTest::RemoteConfig {

class MRECInactivityAdsConfig {
 public:
  bool IsEnabled = false;
  float InactityScreenMrecDuration = 12.0f;

  // "IsEnabled = True, ShowDelay = 12"
  std::string ToString() const;
};

}  // namespace vantry::Game::ABTest::RemoteConfig
