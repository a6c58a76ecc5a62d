// Stand-in for the panel window until the screens are built (to be removed by the issue that
// builds the panel window). A component in "Main": at its start it listens once for the first
// level's created event, raises the screens-ready signal at the end of that frame, starts the
// first level from its created handler, and one frame after each result banks the level's coins
// and asks for the next level (after a success) or asks for the same level again (after a failure).
#pragma once
#include "engine/core/Component.h"

namespace vantry::Game::StandIns {

class ScreensStandIn : public engine::Component {
 public:
  void OnStart() override;
  void OnDestroyed() override;

 private:
  void FirstLevelCreated(int level);
  void LevelResulted(int level, bool success);
  engine::Routine SignalScreensReady();
  engine::Routine RequestFollowingLevel(bool success);

  bool subscribed = false;
  bool waitingForFirstLevel = false;
};

}  // namespace vantry::Game::StandIns
