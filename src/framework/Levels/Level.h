// The framework's level driver: subscribes to the level's created event and the rider's result
// events, places and starts the rider, turns a completion or failure into the result events after
// the real-time delay of the level-system settings, and clears the level (pending results are
// cancelled, so a restart during the delay never reports the old level's result). Each result has
// its own timer: a completion followed by a failure within the delay reports both, in that order.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/Levels/ILevel.h"
#include "framework/Levels/ILevelWorld.h"

namespace vantry::Commons::Levels {

class Level : public ILevel {
 public:
  ~Level() override;

  void Create(int levelIndex, float levelSuccessSignalDelay, float levelFailureSignalDelay, bool startLevelAfterSetup,
              const engine::TypeInfo* levelWorldType, ILevelWorldParameters* worldParameters) override;
  void Clear(bool preserveCurrentLevelData) override;
  void Start() override;
  bool TryGetLevelPropertyValue(std::string_view propertyKey, Utility::FieldValue::Value& value) override;

  ILevelWorld* World() const { return world.get(); }

 protected:
  // Its own OnLevelCreated handler: places the rider in the level scene, then starts the level
  // when it was set up to start at once.
  virtual void LevelCreated(int levelIndex);
  virtual void PlayerCompletedLevel();
  virtual void PlayerFailedLevel();
  // Registers a real-time result timer; its expiry raises resulting, then resulted.
  virtual void TriggerLevelResulted(bool success);

  int level = 0;
  float levelSuccessDelay = 0.0f;
  float levelFailureDelay = 0.0f;
  bool startLevelImmediately = false;
  std::unique_ptr<ILevelWorld> world;

 private:
  void Unsubscribe();
  void CancelPendingResults();

  bool subscribed = false;
  std::vector<std::string> resultTimerIds;  // the timers of the results not yet reported
};

}  // namespace vantry::Commons::Levels
