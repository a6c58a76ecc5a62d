/*
 * Turns rail jump results into a run counter and, once the run is long enough, into a timed fever
 * state with wings, events and analytics. Activation sets the flag, starts the wings, sends the
 * events and registers one game timer whose callback ends fever. The stored timer id ties the two
 * halves together: a callback ends fever only while its id is still the stored one.
 * PrepareForLevel has to run before each level, because it alone lowers the level-end flag that
 * stops jumps from counting.
 */
#include "gameplay/Player/FeverModeController.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "framework/Gameplay/GameplayEvents/GameplayEvents.h"
#include "framework/UI/UIEvents/UIEvents.h"
#include "framework/Utility/Timer/TimerUtility.h"
#include "gameplay/Player/RiderServices.h"

namespace vantry::Game::Gameplay::Player {

namespace {

using Commons::Utility::Timer::CountdownScope;
using Commons::Utility::Timer::TimerUtility;

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

void TraceFever(const std::string& text) {
  if (engine::Trace::Enabled()) engine::Trace::Line("fever", text);
}

}  // namespace

FeverModeController::FeverModeController(const Settings& newSettings, engine::Transform* wingRoot,
                                         const glm::vec3& forward, const glm::vec3& right)
    : settings(newSettings),
      feverWingsController(newSettings.feverWingsSettings, wingRoot, forward, right),
      self(std::make_shared<FeverModeController*>(this)) {
  GameplayEvents::OnPlayerJumpedOffRail.Subscribe<&FeverModeController::OnPlayerJumpedOffRail>(this);
  GameplayEvents::OnPlayerTriggeredLevelEndInitiator.Subscribe<&FeverModeController::OnPlayerTriggeredLevelEndInitiator>(this);
  GameplayEvents::OnPlayerUsedLevelEndMultiplier.Subscribe<&FeverModeController::OnPlayerUsedLevelEndMultiplier>(this);
  GameplayEvents::OnPlayerEnteredRail.Subscribe<&FeverModeController::OnPlayerEnteredRail>(this);
  subscribed = true;
}

FeverModeController::~FeverModeController() { CleanUp(); }

void FeverModeController::CleanUp() {
  // The flag lets an explicit call and the later one from the destructor both pass; only the first
  // unsubscribes.
  if (subscribed) {
    subscribed = false;
    GameplayEvents::OnPlayerJumpedOffRail.Unsubscribe<&FeverModeController::OnPlayerJumpedOffRail>(this);
    GameplayEvents::OnPlayerTriggeredLevelEndInitiator
        .Unsubscribe<&FeverModeController::OnPlayerTriggeredLevelEndInitiator>(this);
    GameplayEvents::OnPlayerUsedLevelEndMultiplier.Unsubscribe<&FeverModeController::OnPlayerUsedLevelEndMultiplier>(this);
    GameplayEvents::OnPlayerEnteredRail.Unsubscribe<&FeverModeController::OnPlayerEnteredRail>(this);
  }
  feverWingsController.CleanUp();
}

void FeverModeController::PrepareForLevel() {
  // Loads a wing template chosen since the last level, if there is one.
  feverWingsController.PrepareForLevel();
  ShowStageVfx(false, false);
  perfectJumpCounter = 0;
  isFeverModeEnabled = false;
  haslevelEndInitiated = false;
  feverTimerId.clear();
}

void FeverModeController::PrepareForLevelDestruction() {
  feverWingsController.PrepareForLevelDestruction();
  if (isFeverModeEnabled && !feverTimerId.empty()) TraceFever("dropped with the level");
  // With no id stored, the pending timer's callback returns early, so a fever cut off here sends
  // no finished event.
  feverTimerId.clear();
}

void FeverModeController::ShowStageVfx(bool one, bool two) {
  Show(settings.stageOneVfx, one);
  Show(settings.stageTwoVfx, two);
}

void FeverModeController::OnPlayerJumpedOffRail(JumpType jumpType, Rail* /*rail*/) {
  // Jumps made during fever or after the level end began do not count towards a run.
  if (isFeverModeEnabled || haslevelEndInitiated) {
    ShowStageVfx(false, false);
    return;
  }
  switch (jumpType) {
    case JumpType::Perfect: {
      // run is the count before this jump: 0 shows stage one, 1 shows stage two. The third perfect
      // jump has run 2, hides both and brings the counter to 3, the default threshold.
      const int run = perfectJumpCounter++;
      ShowStageVfx(run == 0, run == 1);
      break;
    }
    case JumpType::Normal:
      perfectJumpCounter = 0;
      ShowStageVfx(false, false);
      break;
    case JumpType::Good:  // neither adds to the run nor breaks it
      break;
  }
  if (perfectJumpCounter >= settings.perfectJumpCountForFeverActivation) ActivateFeverMode();
}

void FeverModeController::OnPlayerEnteredRail(bool isPerfectLanding, Rail* /*rail*/) {
  // Hides the effects but keeps the counter: two perfect jumps, a poor landing and a third perfect
  // jump still start fever.
  if (!isPerfectLanding) ShowStageVfx(false, false);
}

void FeverModeController::OnPlayerTriggeredLevelEndInitiator() {
  ShowStageVfx(false, false);
  haslevelEndInitiated = true;
}

void FeverModeController::OnPlayerUsedLevelEndMultiplier(LevelEndMultiplierZone* /*zone*/) {
  // Only the wings go; the fever flag and its timer run on.
  feverWingsController.OnPlayerUsedLevelEndMultiplier();
  ShowStageVfx(false, false);
}

void FeverModeController::ActivateFeverMode() {
  // Set before the events below, so listeners already see fever enabled.
  isFeverModeEnabled = true;
  perfectJumpCounter = 0;
  feverWingsController.OnFeverModeStarted();
  AttemptToSendFeverActivationCountEvent();
  if (engine::Trace::Enabled()) {
    char text[64];
    std::snprintf(text, sizeof text, "start for %.2f s", settings.feverDuration);
    TraceFever(text);
  }
  GameplayEvents::TriggerFeverModeStarted(settings.feverDuration);
  RiderServices::InvokeFx(Fx::FxEventTypes::Fx_FeverBoost);
  Game::UI::UIEvents::TriggerFeverModeStarted(settings.feverDuration);
  TimerUtility* timers = TimerUtility::Instance();
  // Without a timer the flag stays set until the next PrepareForLevel.
  if (timers == nullptr) {
    engine::Log::Warning("[FeverModeController] no timer utility: fever mode cannot end");
    return;
  }
  // The controller holds the only lasting strong reference, so the lock fails once it is destroyed
  // and a late timer does nothing.
  std::weak_ptr<FeverModeController*> owner = self;
  feverTimerId = timers->RegisterTimer(settings.feverDuration, CountdownScope::Game, [owner](const std::string& id) {
    if (const auto alive = owner.lock()) (*alive)->OnFeverTimerCompleted(id);
  });
}

void FeverModeController::OnFeverTimerCompleted(const std::string& id) {
  // A timer left from an earlier level carries an id that is no longer stored.
  if (id != feverTimerId) return;
  feverTimerId.clear();
  feverWingsController.OnFeverModeFinished();
  TraceFever("end");
  GameplayEvents::TriggerFeverModeFinished();
  // Lowered after the finished event, so its listeners still read fever as enabled.
  isFeverModeEnabled = false;
}

void FeverModeController::AttemptToSendFeverActivationCountEvent() {
  // count excludes this activation, so 0, 9 and 49 mean the 1st, 10th and 50th. The total is saved
  // each time, but other values send nothing.
  const int count = engine::KeyValueStore::GetInt(FEVER_ACTIVATION_COUNT_KEY, 0);
  engine::KeyValueStore::SetInt(FEVER_ACTIVATION_COUNT_KEY, count + 1);
  const char* eventId = count == 0   ? "FEVER_MODE_ACTIVATED_1_TIME"
                        : count == 9  ? "FEVER_MODE_ACTIVATED_10_TIMES"
                        : count == 49 ? "FEVER_MODE_ACTIVATED_50_TIMES"
                                      : nullptr;
  if (eventId == nullptr) return;
  RiderServices::LogAnalytics(
      eventId, {std::make_shared<const Commons::Analytics::AnalyticsParameter>("Level_Number", RiderServices::LevelNumber())});
}

}  // namespace vantry::Game::Gameplay::Player
