// Where the store's auto-open stands; StoreSystem drives the transitions.
#pragma once

namespace vantry::Commons::Store::SystemTypes {

enum class StoreAutoOpenStep {
  Idle = 0,
  WillOpenTheStoreOnLevelLoad = 1,
  WillOpenTheStoreOnTheNextFrame = 2,
  WillForceStoreTypeOnStoreLaunch = 3,
};

}  // namespace vantry::Commons::Store::SystemTypes
