/*
 * Runs the cycle from one level to the next through two flags and two events. SetupLevel creates a
 * level object for the stored index; restart and next only record what should follow and clear the
 * current level. The set-up itself then happens in LevelDestroyed, once the old world is gone. A
 * successful result moves the stored index on beforehand, which is what makes the next set-up a
 * different level. Initialize has to run before SetupLevel, because that reads the resolved types.
 */
#include "framework/Levels/LevelSystem.h"

#include <cstdint>
#include <limits>

#include "engine/platform/MessageText.h"
#include "framework/Data/CommonData.h"
#include "framework/Data/Persistence.h"
#include "framework/Levels/LevelEvents.h"
#include "framework/Levels/LevelSystemParameters.h"
#include "framework/Utility/FrameworkError.h"

ENGINE_REGISTER_TYPE(vantry::Commons::Levels::LevelSystemParameters, "vantry.Commons.Levels.LevelSystemParameters");

namespace vantry::Commons::Levels {

using Utility::FrameworkError;

std::unique_ptr<LevelSystem> LevelSystem::Create(Data::ISystemParameters* parameters) {
  // A null pointer and parameters of another type both fail this cast, so both get the
  // argument-null error.
  auto* settings = dynamic_cast<LevelSystemParameters*>(parameters);
  if (settings == nullptr) throw FrameworkError(FrameworkError::Kind::ArgumentNull, "Value cannot be null.", "parameters");
  auto system = std::make_unique<LevelSystem>();
  system->Initialize(settings->LevelSuccessSignalDelay(), settings->LevelFailureSignalDelay(), settings->LevelTypeName(),
                     settings->LevelWorldTypeName(),
                     dynamic_cast<ILevelWorldParameters*>(settings->LevelWorldParameters()));
  return system;
}

LevelSystem::~LevelSystem() {
  if (subscribed) {
    LevelEvents::OnLevelResulted.Unsubscribe<&LevelSystem::LevelResulted>(this);
    LevelEvents::OnLevelDestroyed.Unsubscribe<&LevelSystem::LevelDestroyed>(this);
  }
}

void LevelSystem::Initialize(float successDelay, float failureDelay, const std::string& levelTypeName,
                             const std::string& levelWorldTypeName, ILevelWorldParameters* parameters) {
  levelSuccessSignalDelay = successDelay;
  levelFailureSignalDelay = failureDelay;
  levelType = engine::TypeRegistry::Find(levelTypeName);
  if (levelType == nullptr) {
    throw FrameworkError(FrameworkError::Kind::Argument,
                         "ILevel implementation " + engine::Printable(levelTypeName, 120) + " not found!",
                         "LevelSystemParameters.LevelTypeName");
  }
  levelWorldType = engine::TypeRegistry::Find(levelWorldTypeName);
  if (levelWorldType == nullptr) {
    throw FrameworkError(FrameworkError::Kind::Argument,
                         "ILevelWorld implementation " + engine::Printable(levelWorldTypeName, 120) + " not found!",
                         "LevelSystemParameters.LevelWorldTypeName");
  }
  worldParameters = parameters;
  if (worldParameters != nullptr) worldParameters->Initialize();
  // A repeated Initialize replaces the settings without subscribing a second time.
  if (!subscribed) {
    LevelEvents::OnLevelResulted.Subscribe<&LevelSystem::LevelResulted>(this);
    LevelEvents::OnLevelDestroyed.Subscribe<&LevelSystem::LevelDestroyed>(this);
    subscribed = true;
  }
}

void LevelSystem::SetupLevel(bool startLevelAutomatically) {
  std::unique_ptr<engine::Reflected> made;
  if (levelType->create) made = levelType->create();
  auto* typed = dynamic_cast<ILevel*>(made.get());
  if (typed == nullptr) {
    throw FrameworkError(FrameworkError::Kind::Argument, "Cannot create ILevel instance from type: " + levelType->name);
  }
  made.release();
  // Moving the old level aside frees the one retired before it and keeps alive the object whose
  // destroyed event may be running this set-up. After set-ups A, B and C, level holds C,
  // retiredLevel holds B and A is freed.
  retiredLevel = std::move(level);
  level.reset(typed);
  startLevelAutomaticallyAfterLevelSetup = startLevelAutomatically;
  level->Create(LevelIndex(), levelSuccessSignalDelay, levelFailureSignalDelay, startLevelAutomatically,
                levelWorldType, worldParameters);
}

void LevelSystem::StartLevel() {
  if (level) level->Start();
}

void LevelSystem::RestartLevel(bool startLevelAutomatically) {
  startLevelAutomaticallyAfterLevelSetup = startLevelAutomatically;
  ClearLevel(true, true);
}

void LevelSystem::StartNextLevel(bool startLevelAutomatically) {
  // After a success at index 4 the stored index is already 5, so level 5 follows; after a failure
  // it is still 4 and the same level returns.
  startLevelAutomaticallyAfterLevelSetup = startLevelAutomatically;
  ClearLevel(false, true);
}

void LevelSystem::ClearLevel(bool preserveLevelData, bool setupNewLevelImmediately) {
  // Recorded before Clear so the destroyed event finds the choice made. With no current level
  // nothing is cleared, and no set-up follows from this call.
  setupNewLevelAfterLevelDestruction = setupNewLevelImmediately;
  if (level) level->Clear(preserveLevelData);
}

int LevelSystem::LevelIndex() const {
  return Data::Persistence::Instance().GetData<int32_t>(Data::CommonData::LevelIndex, 0);
}

void LevelSystem::SetLevelIndex(int index) {
  Data::Persistence::Instance().SetData<int32_t>(Data::CommonData::LevelIndex, index);
}

void LevelSystem::LevelResulted(int /*levelIndex*/, bool success) {
  if (!success) return;
  const int index = LevelIndex();
  // At the largest int the index stays put, since adding one would overflow.
  if (index < std::numeric_limits<int>::max()) SetLevelIndex(index + 1);
}

void LevelSystem::LevelDestroyed(int /*levelIndex*/) {
  if (setupNewLevelAfterLevelDestruction) SetupLevel(startLevelAutomaticallyAfterLevelSetup);
}

}  // namespace vantry::Commons::Levels
