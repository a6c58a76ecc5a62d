/*
 * Keeps each power-up's level in step with the save record, the UI and the listeners that apply
 * its value. The first level creation builds the working set and the record; later level-ups,
 * whether bought, earned by video or given as a daily reward, all pass through LevelUpPowerUp,
 * which changes the level, broadcasts, saves, logs and notifies in that order. Two flags steer the
 * rest: hasLoadedFirstLevel makes loading happen once, and hasCurrentLevelInitiated holds back
 * affordability refreshes while a level is being played. The currency, ads, analytics and effect
 * systems are each tested for null before use.
 */
#include "gameplay/Systems/PowerUpSystem.h"

#include <algorithm>
#include <any>
#include <string>

#include "engine/platform/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/Analytics/GameAnalyticsParameter.h"
#include "framework/Data/Persistence.h"
#include "framework/Data/PersistenceData.h"
#include "framework/Gameplay/Fx/FxArguments.h"
#include "framework/Gameplay/GameplayEvents/GameplayEvents.h"
#include "framework/Gameplay/GameplayEvents/PowerUpEvents.h"
#include "framework/Init/GameSystems.h"
#include "framework/Levels/LevelEvents.h"
#include "framework/UI/UIEvents/UIEvents.h"
#include "framework/Utility/FrameworkError.h"
#include "gameplay/Utility/ABParameter.h"

namespace vantry::Game::Gameplay::Systems {

ENGINE_REGISTER_TYPE(PowerUpSystemSettings, "vantry.Game.Gameplay.Systems.PowerUpSystemSettings");

namespace {

using Commons::Utility::FrameworkError;
using Persistence::PowerUpPersistence;
using Persistence::PowerUpPersistenceData;
using GameSystems = ProjectInitializer::Init::GameSystems;
constexpr int32_t kRecordId = ProjectInitializer::Data::PersistenceData::PowerUpPersistence;

// Copies the power-up's current level, so it must be called after SetCurrentLevel or ResetPowerUp,
// not before.
std::shared_ptr<PowerUpPersistenceData> Entry(const PowerUp& powerUp) {
  auto entry = std::make_shared<PowerUpPersistenceData>();
  entry->guid = powerUp.GUID();
  entry->level = powerUp.CurrentLevel();
  return entry;
}

// SetData has to come first, since Save takes no record of its own and writes what the store
// holds.
void StoreAndSave(const std::shared_ptr<PowerUpPersistence>& record) {
  Commons::Data::Persistence& store = Commons::Data::Persistence::Instance();
  store.SetData(kRecordId, record);
  store.Save();
}

}  // namespace

std::unique_ptr<PowerUpSystem> PowerUpSystem::Create(Commons::Data::ISystemParameters* settings) {
  auto* typed = dynamic_cast<PowerUpSystemSettings*>(settings);
  if (typed == nullptr) {
    throw FrameworkError(FrameworkError::Kind::InvalidCast,
                         settings == nullptr ? "PowerUpSystem: no settings (id 101)"
                                             : "PowerUpSystem: the settings (id 101) are not PowerUpSystemSettings",
                         "settings");
  }
  std::unique_ptr<PowerUpSystem> system(new PowerUpSystem());
  system->Initialize(*typed);
  return system;
}

PowerUpSystem::~PowerUpSystem() {
  if (!subscribed) return;
  Commons::Levels::LevelEvents::OnLevelCreated.Unsubscribe<&PowerUpSystem::OnLevelCreated>(this);
  GameplayEvents::OnLevelInitiated.Unsubscribe<&PowerUpSystem::OnLevelInitiated>(this);
  UI::UIEvents::OnPowerUpUpgradePurchaseAttempted.Unsubscribe<&PowerUpSystem::OnPowerUpUpgradePurchaseAttempted>(this);
  Commons::Shop::CurrencySystem::OnSoftCurrencyAmountChanged.Unsubscribe<&PowerUpSystem::OnSoftCurrencyAmountChanged>(this);
  PowerUpEvents::OnPowerUpLevelUpFromDailyLoginReward.Unsubscribe<&PowerUpSystem::OnPowerUpLevelUpFromDailyLoginReward>(this);
}

void PowerUpSystem::Initialize(PowerUpSystemSettings& systemSettings) {
  settings = &systemSettings;
  Commons::Levels::LevelEvents::OnLevelCreated.Subscribe<&PowerUpSystem::OnLevelCreated>(this);
  GameplayEvents::OnLevelInitiated.Subscribe<&PowerUpSystem::OnLevelInitiated>(this);
  UI::UIEvents::OnPowerUpUpgradePurchaseAttempted.Subscribe<&PowerUpSystem::OnPowerUpUpgradePurchaseAttempted>(this);
  Commons::Shop::CurrencySystem::OnSoftCurrencyAmountChanged.Subscribe<&PowerUpSystem::OnSoftCurrencyAmountChanged>(this);
  PowerUpEvents::OnPowerUpLevelUpFromDailyLoginReward.Subscribe<&PowerUpSystem::OnPowerUpLevelUpFromDailyLoginReward>(this);
  subscribed = true;
}

void PowerUpSystem::OnLevelCreated(int /*levelIndex*/) {
  // On the first creation the set is still empty, so there is nothing to refresh. This test must
  // come before LoadFirstLevel, which turns the flag on.
  if (hasLoadedFirstLevel) RefreshAllPowerUpAffordability();
  hasCurrentLevelInitiated = false;
  if (!hasLoadedFirstLevel) LoadFirstLevel();
}

void PowerUpSystem::LoadFirstLevel() {
  // The flag that ends loading is set last, so a load cut short by an exception runs again at the
  // next level creation; clearing the set makes that run start from nothing.
  powerUps.clear();
  for (const auto& ref : settings->powerUps) {
    PowerUp* powerUp = ref.Get();
    // The set holds no nulls and no duplicates: a settings list of A, null, A, B becomes A, B. The
    // loops elsewhere in this class rely on that and dereference without a test.
    if (powerUp != nullptr && !Contains(powerUp)) powerUps.push_back(powerUp);
  }

  const auto stored = Commons::Data::Persistence::Instance().GetData<std::shared_ptr<PowerUpPersistence>>(
      kRecordId, std::make_shared<PowerUpPersistence>());
  // A named local, because storedEntries may refer to it until the function ends. A missing record
  // and a record without an array both end up here as no entries.
  const std::vector<std::shared_ptr<PowerUpPersistenceData>> none;
  const auto& storedEntries = stored && stored->powerUpPersistenceDataArray ? *stored->powerUpPersistenceDataArray : none;

  std::vector<std::shared_ptr<PowerUpPersistenceData>> entries;
  for (PowerUp* powerUp : powerUps) {
    const auto found = std::find_if(storedEntries.begin(), storedEntries.end(), [&](const auto& entry) {
      return entry && entry->guid && *entry->guid == powerUp->GUID();
    });
    // A power-up the save does not know, such as one newly added to the settings, is reset and
    // gets an entry of its own.
    if (found == storedEntries.end()) {
      powerUp->ResetPowerUp();
      entries.push_back(Entry(*powerUp));
      continue;
    }
    int level = (*found)->level;
    if (level < 0) {
      // A level below 0 exists in no save the game wrote: start the power-up over.
      engine::Log::Warning("[PowerUpSystem] record 100 holds level " + std::to_string(level) + " for power-up '" +
                           powerUp->GUID() + "'; it starts at level 0");
      level = 0;
      (*found)->level = 0;
    }
    // Only the power-up is limited here. With a saved level of 12 and a maximum of 10 it runs at
    // 10, while its entry goes into the new record still holding 12.
    powerUp->SetCurrentLevel(std::min(level, powerUp->MaxLevel()));
    entries.push_back(*found);
  }
  // The new record follows the settings' order: saved entries B, X, A with settings A, B give A,
  // B.
  powerUpPersistence = std::make_shared<PowerUpPersistence>();
  powerUpPersistence->powerUpPersistenceDataArray = std::move(entries);
  StoreAndSave(powerUpPersistence);

  // Broadcast only after every level is set and saved, so a listener that looks at another
  // power-up finds its loaded level.
  for (const PowerUp* powerUp : powerUps) SendPowerUpUpdateEvent(*powerUp, true);
  hasLoadedFirstLevel = true;
}

void PowerUpSystem::OnLevelInitiated() { hasCurrentLevelInitiated = true; }

void PowerUpSystem::OnSoftCurrencyAmountChanged(int /*total*/, int /*delta*/, bool /*bulkChange*/) {
  // Coins that change during a level do not refresh the cards; the next OnLevelCreated catches up.
  if (!hasCurrentLevelInitiated) RefreshAllPowerUpAffordability();
}

void PowerUpSystem::OnPowerUpUpgradePurchaseAttempted(PowerUp* powerUp) {
  // Contains is false for null as well, so the code below can dereference the pointer.
  if (!Contains(powerUp)) throw FrameworkError(FrameworkError::Kind::ArgumentNull, "Power Up not found!", "powerUp");

  if (Utility::ABParameter<bool>("powerUpRvEnabled") && powerUp->CanBeUpgradedWithFreeRv() && powerUp->FreeRvEnabled()) {
    const auto& ads = GameSystems::AdsControllerSystem;
    if (ads && ads->IsRewardedVideoAvailable()) {
      // Nothing is granted yet. The level-up and its effect wait for the callback, which may come
      // long after this method has returned.
      ads->ShowRewardedVideo([this, powerUp](bool success) { OnFreeRvFinished(powerUp, success); },
                             FreePowerUpRewardedType);
      return;
    }
    // With the free video on but none available the attempt fails; it does not fall back to coins,
    // even when the player has enough.
    SendUpgradeAttemptedEffect(powerUp->Type(), false);
    return;
  }

  const auto& bank = Commons::Init::BaseGameSystems::CurrencySystem;
  const int owned = bank ? bank->SoftCurrencyAmount() : 0;
  // The price is that of the level being bought: at level 2 it is the cost of level 3.
  const int cost = powerUp->CalculateCostAtLevel(powerUp->CurrentLevel() + 1);
  // An exact match is enough: 500 coins buy a cost of 500, 499 do not. The bank is tested again
  // because without one owned is 0, which would pass for a cost of 0.
  if (bank && owned >= cost) {
    // The coins are taken before the level is given, and the balance returned here is what the UI
    // receives afterwards.
    const int balance = bank->RemoveSoftCurrency(cost);
    LevelUpPowerUp(powerUp);
    UI::UIEvents::TriggerCurrencyAmountUpdated(balance);
    SendUpgradeAttemptedEffect(powerUp->Type(), true);
    return;
  }
  SendUpgradeAttemptedEffect(powerUp->Type(), false);
}

void PowerUpSystem::OnFreeRvFinished(PowerUp* powerUp, bool success) {
  if (const auto& analytics = GameSystems::AnalyticsSystem) {
    using Support::AnalyticsParametersGameSpecific;
    analytics->LogEvent("REWARDED_VIDEO_FINISHED", 0,
                        {AnalyticsParametersGameSpecific::Parse("Rewarded_Type", std::string(FreePowerUpRewardedType)),
                         AnalyticsParametersGameSpecific::Parse("Free_Power_Up_Type", powerUp->Name()),
                         AnalyticsParametersGameSpecific::Parse("Has_Finished_Watching", success)});
  }
  // The result is logged either way, but an unfinished video ends here, with no level and no
  // effect event.
  if (!success) return;
  LevelUpPowerUp(powerUp);
  SendUpgradeAttemptedEffect(powerUp->Type(), true);
}

void PowerUpSystem::OnPowerUpLevelUpFromDailyLoginReward(PowerUp* powerUp, int levelUpAmount) {
  if (powerUp == nullptr) return;
  for (int i = 0; i < levelUpAmount; ++i) {
    // The limit is tested at each step: from level 8 of 10, an amount of 5 gives two level-ups,
    // each with its own save and events. An amount of 0 or less gives none.
    if (powerUp->CurrentLevel() < powerUp->MaxLevel()) LevelUpPowerUp(powerUp);
  }
}

void PowerUpSystem::LevelUpPowerUp(PowerUp* powerUp) {
  const int newLevel = powerUp->CurrentLevel() + 1;
  // Must come before the broadcast and the new entry, since both read the level back from the
  // power-up.
  powerUp->SetCurrentLevel(newLevel);
  SendPowerUpUpdateEvent(*powerUp, false);

  if (powerUpPersistence && powerUpPersistence->powerUpPersistenceDataArray) {
    auto& entries = *powerUpPersistence->powerUpPersistenceDataArray;
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const auto& entry) {
      return entry && entry->guid && *entry->guid == powerUp->GUID();
    });
    // Without a matching entry nothing is saved, though the new level is still logged and
    // announced.
    if (found != entries.end()) {
      *found = Entry(*powerUp);
      StoreAndSave(powerUpPersistence);
    }
  }

  if (const auto& analytics = GameSystems::AnalyticsSystem) {
    analytics->LogEvent("PowerUpLevelUp", 0,
                        {std::make_shared<const Commons::Analytics::AnalyticsParameter>("Level", int32_t{newLevel}),
                         std::make_shared<const Commons::Analytics::AnalyticsParameter>(
                             "PowerUpType", std::string(NameOf(powerUp->Type())))});
  }
  // Raised last, so that listeners find the level, the broadcast value and the record already up
  // to date.
  UI::UIEvents::TriggerPowerUpLeveledUp(powerUp);
}

void PowerUpSystem::RefreshAllPowerUpAffordability() {
  for (PowerUp* powerUp : powerUps) powerUp->RefreshAffordability();
}

bool PowerUpSystem::CheckIfRvPresentInAnyPowerUp() const {
  return std::any_of(powerUps.begin(), powerUps.end(), [](const PowerUp* p) { return p->FreeRvEnabled(); });
}

std::vector<PowerUp*> PowerUpSystem::PowerUpsArray() const {
  std::vector<PowerUp*> all;
  // Positions match the settings' list, so a reference that resolves to null stays in the result
  // as null and callers must test for it.
  for (const auto& ref : settings->powerUps) all.push_back(ref.Get());
  return all;
}

bool PowerUpSystem::Contains(const PowerUp* powerUp) const {
  // Compares addresses, not GUIDs: another object with the same GUID does not count as a member.
  return powerUp != nullptr && std::find(powerUps.begin(), powerUps.end(), powerUp) != powerUps.end();
}

void PowerUpSystem::SendPowerUpUpdateEvent(const PowerUp& powerUp, bool initEvent) const {
  // The value is worked out from the current level at the moment of the call, so callers set the
  // level first.
  const float value = powerUp.CalculateValueAtLevel(powerUp.CurrentLevel());
  switch (powerUp.Type()) {
    case PowerUpType::StickLengthIncrease:
      PowerUpEvents::TriggerBonusStickLengthUpdated(value, initEvent);
      break;
    case PowerUpType::FinalJumpBoost:
      PowerUpEvents::TriggerFinalJumpBoostUpdated(value, initEvent);
      break;
    case PowerUpType::CurrencyMultiplier:
      PowerUpEvents::TriggerCurrencyMultiplierUpdated(value, initEvent);
      break;
  }
}

void PowerUpSystem::SendUpgradeAttemptedEffect(PowerUp::PowerUpType type, bool success) const {
  if (!GameSystems::FxSystem) return;
  // The arguments live on this stack frame, so the pointer passed to Invoke is good only until
  // that call returns.
  const Fx::FxArguments::FxUIBoosterButtonArgs args(type, success);
  GameSystems::FxSystem->Invoke(Fx::FxEventTypes::PowerUpUpgradeAttempted, &args);
}

}  // namespace vantry::Game::Gameplay::Systems
