/*
 * Runs a debug panel whose buttons change the level index, the coin balance and the unlocked
 * skins. The button handlers are registered by name, and those that read a text field pass it
 * through ParsePositive before acting. The work itself goes to the systems held in GameSystems,
 * each checked for presence before it is called. Open and Hide switch the panel and raise the
 * active-state event, and Hide also saves the persistent store.
 */
#include "screens/Cheats/DeveloperMenu.h"

#include <charconv>

#include "engine/platform/Log.h"
#include "engine/platform/Trace.h"
#include "engine/ui/UiMethods.h"
#include "framework/Data/CommonData.h"
#include "framework/Data/Persistence.h"
#include "framework/Init/GameSystems.h"
#include "framework/UI/UIEvents/UIEvents.h"

ENGINE_REGISTER_COMPONENT(vantry::Game::Cheats::DeveloperMenuButton, "vantry.Game.Cheats.DeveloperMenuButton");
ENGINE_REGISTER_COMPONENT(vantry::Game::Cheats::DeveloperMenu, "vantry.Game.Cheats.DeveloperMenu");

namespace vantry::Game::Cheats {

namespace {

// The constant exists only so that its initialiser runs the registrations during static
// initialisation; nothing reads it.
[[maybe_unused]] const bool kMethods = [] {
  using M = DeveloperMenu;
  engine::UiMethods::Register<M>("TryLoadInputtedLevel", &M::TryLoadInputtedLevel);
  engine::UiMethods::Register<M>("SkipLevel", &M::SkipLevel);
  engine::UiMethods::Register<M>("AddInputtedCurrency", &M::AddInputtedCurrency);
  engine::UiMethods::Register<M>("UnlockAllSkins", &M::UnlockAllSkins);
  engine::UiMethods::Register<M>("UnlockAllPlayerBasicSkins", &M::UnlockAllPlayerBasicSkins);
  engine::UiMethods::Register<M>("UnlockAllPlayerLegendarySkins", &M::UnlockAllPlayerLegendarySkins);
  engine::UiMethods::Register<M>("UnlockAllStickBasicSkins", &M::UnlockAllStickBasicSkins);
  engine::UiMethods::Register<M>("UnlockAllStickLegendarySkins", &M::UnlockAllStickLegendarySkins);
  engine::UiMethods::Register<M>("Hide", &M::Hide);
  engine::UiMethods::Register<DeveloperMenuButton>("OnDeveloperMenuButtonClicked", &DeveloperMenuButton::OnDeveloperMenuButtonClicked);
  return true;
}();

using ProjectInitializer::Init::GameSystems;
constexpr const char* kUnlockType = "DeveloperMenuUnlock";

// An empty reference is skipped, so a panel may leave out its warning texts.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

void TraceMenu(const std::string& text) {
  if (engine::Trace::Enabled()) engine::Trace::Line("developer", text);
}

}  // namespace

std::optional<int> DeveloperMenu::ParsePositive(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [last, error] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character that is not a digit, so "12a" yields 12 with last
  // short of end and is refused. "+5" and " 5" do not parse at all, and "3000000000" reports an
  // overflow.
  if (text.empty() || text.front() == '-' || error != std::errc() || last != end || value <= 0) return std::nullopt;
  return value;
}

// Opening has to come last, because Hide would close the panel again. Going through Hide also
// means that creation saves the store and raises the inactive event.
void DeveloperMenu::OnCreated() {
  Hide();
  Initialize();
  if (openAtStart) Open();
}

// The request is static and would otherwise outlive the menu that installed it.
void DeveloperMenu::OnDestroyed() { DeveloperMenuButton::OnDeveloperMenuOpenRequest = {}; }

void DeveloperMenu::Initialize() {
  // The handler holds a Ref and checks it on each call, so a request made once the menu is gone
  // does nothing.
  DeveloperMenuButton::OnDeveloperMenuOpenRequest = [self = engine::Ref<DeveloperMenu>(this)] {
    if (DeveloperMenu* menu = self.Get()) menu->Open();
  };
  ResetElements();
}

// Clears and selects the level field only; the currency field keeps what was typed.
void DeveloperMenu::ResetElements() {
  if (engine::InputField* field = levelLoadInputField.Get()) {
    field->SetText("");
    field->Select();
  }
}

void DeveloperMenu::Open() {
  ResetElements();
  GetGameObject().SetActive(true);
  SetShown(panelRoot, true);
  TraceMenu("menu opened");
  OnDeveloperMenuActiveStateChanged.Raise(true);
}

void DeveloperMenu::Hide() {
  // A failed save is only logged, so the panel still closes and listeners still hear that it did.
  try {
    Commons::Data::Persistence::Instance().Save();
  } catch (const std::exception& error) {
    engine::Log::Warning(std::string("[DeveloperMenu] the store was not saved: ") + error.what());
  }
  GetGameObject().SetActive(false);
  SetShown(panelRoot, false);
  OnDeveloperMenuActiveStateChanged.Raise(false);
}

void DeveloperMenu::TryLoadInputtedLevel() {
  // A missing input field reads as empty text, which ParsePositive refuses, so it ends in the same
  // warning as a bad number.
  const std::optional<int> number = ParsePositive(levelLoadInputField.Get() ? levelLoadInputField->GetText() : std::string());
  if (!number) {
    SetShown(wrongLevelNumberText, true);
    return;
  }
  SetShown(wrongLevelNumberText, false);
  LoadLevel(*number);
  // Hiding after LoadLevel lets the save inside Hide include the new level index.
  Hide();
}

void DeveloperMenu::LoadLevel(int levelNumber) {
  if (levelNumber <= 0) return;
  // Level numbers start at 1 and stored indexes at 0, so level 5 is stored as 4. The index is
  // written before the restart, and also when there is no level system to restart.
  Commons::Data::Persistence::Instance().SetData<int32_t>(Commons::Data::CommonData::LevelIndex, levelNumber - 1);
  TraceMenu("level " + std::to_string(levelNumber));
  if (GameSystems::LevelSystem) GameSystems::LevelSystem->RestartLevel(true);
}

void DeveloperMenu::SkipLevel() {
  const int index = GameSystems::LevelSystem ? GameSystems::LevelSystem->LevelIndex() : 0;
  // One step turns the zero-based index into a level number and the other moves to the next level:
  // index 4 is level 5, so 6 is loaded and stored as 5. Without a level system this gives level 2.
  LoadLevel(index + 2);
  Hide();
}

void DeveloperMenu::AddInputtedCurrency() {
  const std::optional<int> amount = ParsePositive(currencyAddInputField.Get() ? currencyAddInputField->GetText() : std::string());
  if (!amount) {
    SetShown(wrongCurrencyAmountText, true);
    return;
  }
  SetShown(wrongCurrencyAmountText, false);
  AddCurrency(*amount);
  // Sends the balance read back from the bank, not the amount typed. Unlike the level buttons,
  // this one leaves the panel open.
  if (GameSystems::CurrencySystem) UI::UIEvents::TriggerCurrencyAmountUpdated(GameSystems::CurrencySystem->SoftCurrencyAmount());
}

void DeveloperMenu::AddCurrency(int amount) {
  // The bank saturates at the 32-bit limit, so a large amount cannot wrap the total.
  if (GameSystems::CurrencySystem) GameSystems::CurrencySystem->AddSoftCurrency(amount, false);
  TraceMenu("coins +" + std::to_string(amount));
}

void DeveloperMenu::UnlockAllSkins() {
  if (GameSystems::StoreSystem) GameSystems::StoreSystem->UnlockAll(kUnlockType, false);
}

// The arguments are class, subclass and the price-level bypass. Class 0 is the player and 1 the
// stick; subclass 0 is basic and 1 legendary, and only the legendary calls set the bypass.
void DeveloperMenu::UnlockAllPlayerBasicSkins() { UnlockAllSkinsOfClass(0, 0, false); }
void DeveloperMenu::UnlockAllPlayerLegendarySkins() { UnlockAllSkinsOfClass(0, 1, true); }
void DeveloperMenu::UnlockAllStickBasicSkins() { UnlockAllSkinsOfClass(1, 0, false); }
void DeveloperMenu::UnlockAllStickLegendarySkins() { UnlockAllSkinsOfClass(1, 1, true); }

void DeveloperMenu::UnlockAllSkinsOfClass(int skinClass, std::optional<int> subClass, bool willBypassPriceDispensingLevel) {
  auto& store = GameSystems::StoreSystem;
  if (!store) return;
  // The active class and subclass belong to the store and are switched for the unlocks, so they
  // are remembered here and put back after the loop.
  const int activeClass = store->CurrentActiveStoreClass();
  const int activeSubclass = store->CurrentActiveStoreSubclass();
  store->SetCurrentStoreClass(skinClass);
  // With no subclass given, the store's active one is left alone and the query carries none
  // either.
  if (subClass) store->SetCurrentStoreSubclass(*subClass);
  Commons::Store::SystemTypes::ProductQuery query;
  query.Class = skinClass;
  query.Subclass = subClass;
  // Asking only for locked, unclaimed products passes over skins that are already unlocked.
  query.LockedStatus = Commons::Store::SystemTypes::LockedStats::Locked;
  query.ClaimedStatus = Commons::Store::SystemTypes::ClaimedStats::Unclaimed;
  for (const auto& product : store->QueryProducts(query)) {
    store->UnlockSkin(product.Name(), kUnlockType, willBypassPriceDispensingLevel, false);
  }
  store->SetCurrentStoreClass(activeClass);
  store->SetCurrentStoreSubclass(activeSubclass);
}

}  // namespace vantry::Game::Cheats
