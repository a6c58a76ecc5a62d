// Test fixture for suites that play the rider: the game fixture with a running timer utility, the
// game's physics layers and registry, and the session's A/B configuration (the default set; change
// ab.parameters and call ab.Install() again for another).
#pragma once
#include "fakes/GameFixture.h"
#include "gameplay/Player/RiderTrackKit.h"

namespace rider_kit {

class RiderFixture : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    StartTimers();
    InstallLayers();
    ab.Install();
  }

  AbSession ab;
  Rider rider;
};

}  // namespace rider_kit
