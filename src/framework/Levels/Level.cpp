/*
 * Carries one level from set-up to teardown by reacting to events. Create subscribes and asks the
 * world to load; the created event then places the rider and may start the level. A completion or
 * failure event registers a timer whose expiry raises the two result events. Clear cancels those
 * timers, has the world destroyed and unsubscribes; the destructor repeats the cancelling and
 * unsubscribing for a level that was not cleared.
 */
#include "framework/Levels/Level.h"

#include "framework/Levels/LevelEvents.h"
#include "framework/Player/PlayerEntity.h"
#include "framework/Utility/Timer/TimerUtility.h"

ENGINE_REGISTER_TYPE(vantry::Commons::Levels::Level, "vantry.Commons.Levels.Level");

namespace vantry::Commons::Levels {

using Player::PlayerEntity;
using Utility::FrameworkError;
using Utility::Timer::CountdownScope;
using Utility::Timer::TimerUtility;

Level::~Level() {
  Unsubscribe();
  CancelPendingResults();
}

void Level::Create(int levelIndex, float levelSuccessSignalDelay, float levelFailureSignalDelay,
                   bool startLevelAfterSetup, const engine::TypeInfo* levelWorldType,
                   ILevelWorldParameters* worldParameters) {
  level = levelIndex;
  levelSuccessDelay = levelSuccessSignalDelay;
  levelFailureDelay = levelFailureSignalDelay;
  startLevelImmediately = startLevelAfterSetup;

  LevelEvents::OnLevelCreated.Subscribe<&Level::LevelCreated>(this);
  PlayerEntity::OnPlayerCompletedLevel.Subscribe<&Level::PlayerCompletedLevel>(this);
  PlayerEntity::OnPlayerFailedLevel.Subscribe<&Level::PlayerFailedLevel>(this);
  // Set before the world type is checked, so the destructor also drops the subscriptions when the
  // throw below leaves the set-up half done.
  subscribed = true;

  std::unique_ptr<engine::Reflected> made;
  if (levelWorldType != nullptr && levelWorldType->create) made = levelWorldType->create();
  // A null type, a type without a factory and a type that is no ILevelWorld all give null here and
  // share one error.
  auto* typed = dynamic_cast<ILevelWorld*>(made.get());
  if (typed == nullptr) {
    throw FrameworkError(FrameworkError::Kind::Argument,
                         "Cannot create ILevelWorld instance from type: " +
                             (levelWorldType != nullptr ? levelWorldType->name : std::string("(none)")));
  }
  made.release();
  world.reset(typed);
  world->CreateWorld(level, worldParameters);
}

void Level::LevelCreated(int /*levelIndex*/) {
  PlayerEntity::Current()->PrepareForLevel(world->PlayerStartingPosition(), world->PlayerStartingRotation(),
                                           world->SceneName());
  if (startLevelImmediately) Start();
}

void Level::Start() {
  PlayerEntity::Current()->StartLevel();
  LevelEvents::TriggerLevelStarted(level);
}

void Level::PlayerCompletedLevel() { TriggerLevelResulted(true); }

void Level::PlayerFailedLevel() { TriggerLevelResulted(false); }

void Level::TriggerLevelResulted(bool success) {
  resultTimerIds.push_back(TimerUtility::RequiredInstance().RegisterScaleIndependentTimer(
      success ? levelSuccessDelay : levelFailureDelay, CountdownScope::Level, [this, success](const std::string& id) {
        // The id leaves the list before the events are raised, so a handler that clears the level
        // does not cancel the timer now expiring; an id already gone reports nothing.
        if (std::erase(resultTimerIds, id) == 0) return;
        LevelEvents::TriggerLevelResulting(level, success);
        LevelEvents::TriggerLevelResulted(level, success);
      }));
}

void Level::Clear(bool preserveCurrentLevelData) {
  CancelPendingResults();
  PlayerEntity::Current()->PrepareForLevelDestruction();
  if (world) world->DestroyWorld(preserveCurrentLevelData);
  // A cleared level object can outlive its clearing, as LevelSystem keeps it until a later set-up;
  // still subscribed, it would answer the next level's events too.
  Unsubscribe();
}

bool Level::TryGetLevelPropertyValue(std::string_view propertyKey, Utility::FieldValue::Value& value) {
  const LevelPropertyMap* properties = world ? world->LevelProperties() : nullptr;
  if (properties == nullptr) return false;
  const auto it = properties->find(propertyKey);
  if (it == properties->end()) return false;
  value = it->second;
  return true;
}

void Level::Unsubscribe() {
  if (!subscribed) return;
  LevelEvents::OnLevelCreated.Unsubscribe<&Level::LevelCreated>(this);
  PlayerEntity::OnPlayerCompletedLevel.Unsubscribe<&Level::PlayerCompletedLevel>(this);
  PlayerEntity::OnPlayerFailedLevel.Unsubscribe<&Level::PlayerFailedLevel>(this);
  subscribed = false;
}

void Level::CancelPendingResults() {
  if (resultTimerIds.empty()) return;
  // Without a timer instance there is nothing to cancel and the ids are just dropped.
  if (TimerUtility* timers = TimerUtility::KeptInstance()) {
    for (const std::string& id : resultTimerIds) timers->CancelTimer(id);
  }
  resultTimerIds.clear();
}

}  // namespace vantry::Commons::Levels
