// Settings of the A/B system (registry id 104): the shared A/B configuration.
#pragma once
#include "engine/assets/Assets.h"
#include "framework/ABTest/ABTestConfig.h"
#include "framework/Data/ISystemParameters.h"

namespace vantry::Game::ABTest {

class ABTestSystemSettings : public Commons::Data::ISystemParameters {
 public:
  engine::AssetRef<ABTestConfig> abTestConfig;

  ABTestConfig* GetABTestConfig() const { return abTestConfig.Get(); }

  template <class F>
  static void Describe(F& f) {
    f.Field("abTestConfig", &ABTestSystemSettings::abTestConfig);
  }
};

}  // namespace vantry::Game::ABTest
