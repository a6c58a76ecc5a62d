// The skin-store adapter: the start of the store and the skin system in their order, equips
// becoming skin changes, the A/B switch, the rewarded-video poll, and the store screen's texts
// and feedback. Runs on the game's own store and skin content.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/services/Haptics.h"
#include "fakes/InteropProgram.h"
#include "framework/ABTest/ABTestConfig.h"
#include "framework/ABTest/PalomirTestParameters.h"
#include "framework/Data/Persistence.h"
#include "framework/Data/StoreText.h"
#include "framework/Gameplay/Fx/SelectiveHapticTrigger.h"
#include "framework/UI/UIEvents/UIEvents.h"
#include "store/Adapter/SkinStoreAdapterSystem.h"
#include "store/Skins/SkinFixture.h"

namespace {

using vantry::Commons::Data::Persistence;
using vantry::Commons::Store::StoreSystem;
using vantry::Game::Gameplay::Fx::FxEventTypes;
using vantry::Game::Gameplay::Systems::RewardedAdProvider;
using vantry::Game::Gameplay::Systems::SkinStoreAdapterSystem;
using vantry::ProjectInitializer::Init::GameSystems;
using testing_support::Text;

// The systems live in the global GameSystems slots, so each helper works on those slots rather
// than on members. A test picks how far the start goes: Create makes the systems and leaves room
// to subscribe, Start also runs the adapter's Initialize, and Frames lets time pass afterwards.
class SkinStoreAdapterTest : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // The root comes before the two loads because their paths are relative to the assets folder.
    engine::Assets::SetRoot(PALOMIR_ASSETS_DIR);
    skins = vantry::Commons::Skins::SkinSystemParameterHolder::Load("settings/Skins/SkinSystemParameters");
    store = vantry::Commons::Store::SystemTypes::StoreSystemParameterHolder::Load("settings/Store/StoreSystemParameters");
    // The balance starts at zero, so a test that adds 1000 coins can expect exactly 1000 less
    // whatever it spends.
    GameSystems::CurrencySystem = std::make_unique<vantry::Commons::Shop::CurrencySystem>();
    GameSystems::CurrencySystem->Initialize(0, false);
  }
  // The registry's part, in its order: the skin system, the adapter, the store.
  SkinStoreAdapterSystem& Create() {
    // All three systems exist before any of them is initialized. The adapter's Initialize then
    // brings up the store and the skins, so nothing here may start them early.
    GameSystems::SkinSystem = vantry::Commons::Skins::SkinSystem::Create(skins->GetSettings());
    GameSystems::SkinStoreAdapter = SkinStoreAdapterSystem::Create(store->GetSettings());
    GameSystems::StoreSystem = StoreSystem::Create();
    return *GameSystems::SkinStoreAdapter;
  }
  // The tests call no Initialize on the store or the skin system: the adapter's one call leaves
  // StoreSystem::IsInitialized true.
  SkinStoreAdapterSystem& Start() {
    Create().Initialize();
    return *GameSystems::SkinStoreAdapter;
  }
  // Advances the game by n frames of 1/60 s, so Frames(40) is about 0.67 s. The skin system and
  // the store run before the adapter, which therefore sees their state of the same frame. Create
  // must have run, since the slots are used unchecked.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      GameSystems::SkinSystem->UpdateFrame(1.0f / 60.0f);
      GameSystems::StoreSystem->UpdateFrame(1.0f / 60.0f);
      GameSystems::SkinStoreAdapter->UpdateFrame(1.0f / 60.0f);
      Step();
    }
  }
  // One name per product class, indexed by class: the rider at 0 and the stick at 1. The list is a
  // copy, so a later equip does not change a result already taken.
  std::vector<Text> Active() const { return GameSystems::StoreSystem->StorePersistence()->ActiveProducts(); }

  // The tests also read and edit the settings through these holders. The adapter's A/B switch, for
  // one, shows up in store->settings.
  std::shared_ptr<vantry::Commons::Skins::SkinSystemParameterHolder> skins;
  std::shared_ptr<vantry::Commons::Store::SystemTypes::StoreSystemParameterHolder> store;
};

// Three events write into one list, so the list shows their order across the two systems.
TEST_F(SkinStoreAdapterTest, TheSkinsAreRestoredInsideTheStoresStartBeforeItsPrices) {
  std::vector<std::string> order;
  // Create instead of Start, because the listeners have to be in place before Initialize raises
  // the events.
  Create();
  static_cast<void>(GameSystems::SkinSystem->OnCurrentSkinUpdated.Subscribe([&] {
    // Asking for a price throws until prices are set. The exception serves as a probe here: a skin
    // restored too late would be recorded as "skin, priced" and fail the comparison.
    bool priced = true;
    try {
      GameSystems::StoreSystem->CurrentUnlockPrice();
    } catch (const std::exception&) {
      priced = false;
    }
    order.push_back(priced ? "skin, priced" : "skin");
  }));
  // This event is static and outlives the store object. It is unsubscribed at the end because the
  // listener holds a reference to the local list.
  auto ready = StoreSystem::OnStoreIsReadyForGUI.Subscribe([&] { order.push_back("ready"); });
  static_cast<void>(GameSystems::StoreSystem->OnProductEquiped.Subscribe([&](std::string) { order.push_back("equip"); }));
  GameSystems::SkinStoreAdapter->Initialize();

  EXPECT_EQ(order, (std::vector<std::string>{"skin", "skin", "ready"}))
      << "nothing is unlocked before the record check: no equip reported";
  // With no saved record each class falls to its default, in class order.
  EXPECT_EQ(Active(), (std::vector<Text>{"Default_Rider", "Default_Stick"}));
  EXPECT_TRUE(GameSystems::SkinStoreAdapter->IsInitialized());
  // The start has changed the record but not yet written it to disk.
  EXPECT_TRUE(GameSystems::StoreSystem->HasPendingSave());
  StoreSystem::OnStoreIsReadyForGUI.Unsubscribe(ready);
}

TEST_F(SkinStoreAdapterTest, EquippingInTheStoreDressesTheRiderAndWritesTheSameName) {
  Start();
  Frames(40);  // the record check unlocks the defaults
  // A new changer is of class 0, the rider, unless its productClass is set.
  auto* rider = engine::GameObject::Create("Rider")->AddComponent<testing_support::RecordingChanger>();
  // The changer was made after the start, so the level event and two frames give it the current
  // skin first. That makes the later switch visible as a second entry.
  vantry::Commons::Levels::LevelEvents::OnLevelCreated.Raise(1);
  Frames(2);
  ASSERT_EQ(rider->shown, std::vector<std::string>{"Default_Rider"});

  std::vector<std::string> equips;
  // Subscribed after the record check, so that the equips below are the ones counted.
  auto token = GameSystems::StoreSystem->OnProductEquiped.Subscribe([&](std::string name) { equips.push_back(name); });
  // The product is unlocked before it is activated, as it is not among the defaults the record
  // check unlocks.
  GameSystems::StoreSystem->UnlockSkin("Rider_Titan", "ChestRoom", false, false);
  GameSystems::StoreSystem->ActivateProductRequest("Rider_Titan", false);
  // No frame passes between the request and this check: the skin change happens inside the call.
  EXPECT_EQ(rider->shown.back(), "Rider_Titan");
  EXPECT_EQ(Active(), (std::vector<Text>{"Rider_Titan", "Default_Stick"}));
  // One request reports the active product of both classes, including the stick that did not
  // change. Listeners have to accept repeats.
  EXPECT_EQ(equips, (std::vector<std::string>{"Rider_Titan", "Default_Stick"}));
  GameSystems::StoreSystem->OnProductEquiped.Unsubscribe(token);
}

// The saved rider has no skin in the registry while the saved stick has one. Slot 0 must fall back
// to Default_Rider, slot 1 must keep Stick_Lime, and the failed lookup must not stop the start.
TEST_F(SkinStoreAdapterTest, ASavedSkinTheRegistryLostFallsBackAndTheStartGoesOn) {
  // The 2 is the number of product classes, which gives activeProducts its two slots.
  auto shape = vantry::Commons::Store::Data::StoreRecord::NewShape(2);
  shape->unlockedProducts->Add("Rider_Retired");
  (*shape->activeProducts)[0] = "Rider_Retired";
  (*shape->activeProducts)[1] = "Stick_Lime";
  // Placed under the adapter's own record id before Start, because the store picks up its record
  // while starting.
  Persistence::Instance().SetData(SkinStoreAdapterSystem::kStorePersistanceId, shape);
  Start();
  EXPECT_TRUE(GameSystems::SkinStoreAdapter->IsInitialized());
  EXPECT_TRUE(StoreSystem::IsInitialized);
  EXPECT_EQ(Active(), (std::vector<Text>{"Default_Rider", "Stick_Lime"}));
}

TEST_F(SkinStoreAdapterTest, SpendingCoinsRefreshesTheCoinDisplay) {
  Start();
  Frames(40);
  GameSystems::CurrencySystem->AddSoftCurrency(1000);
  // Subscribed after the coins are added, so the list holds the spending alone.
  std::vector<int> shown;
  auto token = vantry::Game::UI::UIEvents::OnCurrencyAmountUpdated.Subscribe([&](int amount) { shown.push_back(amount); });
  // Read before the unlock, since the price can depend on how many products are already unlocked.
  const int price = GameSystems::StoreSystem->CurrentUnlockPrice();
  GameSystems::StoreSystem->OnRandomUnlock();
  // One event is raised, and it carries the balance that is left, not the amount spent.
  EXPECT_EQ(shown, std::vector<int>{1000 - price});
  vantry::Game::UI::UIEvents::OnCurrencyAmountUpdated.Unsubscribe(token);
}

// With the switch on, the saved target must survive; with it off, the target must be emptied. Both
// passes share one saved record.
TEST_F(SkinStoreAdapterTest, TheAbSwitchOffClearsASavedPartialTarget) {
  auto shape = vantry::Commons::Store::Data::StoreRecord::NewShape(2);
  shape->currentPartialUnlockProduct = "Rider_Moss";
  Persistence::Instance().SetData(SkinStoreAdapterSystem::kStorePersistanceId, shape);
  // True has to come first: the false pass clears the target, and the true pass would then find
  // nothing to keep.
  for (bool enabled : {true, false}) {
    auto parameters = std::make_shared<vantry::Game::ABTest::PalomirTestParameters>();
    parameters->skinPartialUnlockEnabled = enabled;
    auto config = std::make_shared<vantry::Game::ABTest::ABTestConfig>();
    config->defaultParameters.asset = parameters;
    config->Initialize(vantry::Game::ABTest::ABTestConfig::DefaultCohortName);
    auto ab = std::make_unique<vantry::Game::ABTest::ABTestSystem>();
    // The system gets a plain pointer while the shared pointer stays the owner. The config must
    // therefore outlive the system, which is reset before this pass ends.
    ab->abTestConfig = config.get();
    GameSystems::ABTestSystem = std::move(ab);
    // The switch is applied after the store has loaded its record, so the clearing acts on the
    // loaded target.
    Start().InitializeAbTests();
    EXPECT_EQ(store->settings.IsUsingPartialUnlock(), enabled);
    // A missing target and an empty name both count as cleared.
    EXPECT_EQ(GameSystems::StoreSystem->StorePersistence()->CurrentPartialUnlockProduct().value_or("").empty(), !enabled)
        << enabled;
    GameSystems::ABTestSystem.reset();
    // The adapter goes before the store and the skin system it works on, and the next pass builds
    // all three anew.
    GameSystems::SkinStoreAdapter.reset();
    GameSystems::StoreSystem.reset();
    GameSystems::SkinSystem.reset();
  }
}

// The settings are edited in memory, one skin name at a time, and the check must name what no
// longer matches.
TEST_F(SkinStoreAdapterTest, EveryProductNeedsASkinOfExactlyItsNameAndClass) {
  // Handed to the check as the name to quote in its errors.
  const std::string file = "assets/settings/Skins/SkinSystemParameters.json";
  // The unedited content has to pass first; otherwise the failures below would not prove that the
  // edits caused them.
  EXPECT_NO_THROW(SkinStoreAdapterSystem::CheckSkinsMatchProducts(skins->settings, store->settings, file));
  struct Case {
    const char* skin;
    std::function<void(vantry::Commons::Skins::Data::SkinData&)> edit;
    const char* message;
  };
  // A name that differs in case alone gets its own message, quoting the skin. A name that is gone
  // altogether is reported from the product's side, so renaming Stick_Lime to Stick_Lemon
  // complains about "Stick_Lime".
  const Case cases[] = {
      {"Rider_Moss", [](auto& s) { s.name = "Rider_MOSS"; }, "\"Rider_MOSS\" differs in case"},
      {"Stick_Lime", [](auto& s) { s.name = "Stick_Lemon"; }, "no skin named \"Stick_Lime\""},
  };
  for (const Case& c : cases) {
    // Looked up before the edit, because the lookup goes by name. The same pointer later restores
    // the name.
    auto* skin = skins->settings.SkinData()->GetSkinData<vantry::Commons::Skins::Data::SkinData>(c.skin);
    const std::string kept = skin->name;
    c.edit(*skin);
    try {
      SkinStoreAdapterSystem::CheckSkinsMatchProducts(skins->settings, store->settings, file);
      // ADD_FAILURE lets the loop go on to restore the name, where FAIL would leave the test at
      // once.
      ADD_FAILURE() << c.skin;
    } catch (const engine::LoadError& e) {
      EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    // Without this, the first case's wrong name would still be there when the second case runs its
    // check.
    skin->name = kept;
  }
}

// The first poll is reported even when it says false. Of the six polls, those at 0, 2, 4 and 5
// differ from what was last reported, which gives false, true, false, true; polls 1 and 3 repeat
// the last value and stay silent.
TEST(RewardedAdProviderTest, ReportsAvailabilityOnTheFirstPollAndThenOnChanges) {
  const std::vector<bool> availability = {false, false, true, true, false, true};
  // The provider's callback reads this variable by reference, so the loop below moves the answer
  // along with the poll.
  size_t frame = 0;
  RewardedAdProvider provider([&] { return availability[frame]; });
  std::vector<bool> raised;
  auto token = provider.OnRewardedReady().Subscribe([&](bool ready) { raised.push_back(ready); });
  for (frame = 0; frame < availability.size(); ++frame) provider.UpdateFrame(1.0f / 60.0f);
  EXPECT_EQ(raised, (std::vector<bool>{false, true, false, true}));
  provider.OnRewardedReady().Unsubscribe(token);
}

// Ids are matched with their case: "Random_Unlock" is not "random_unlock" and comes back
// unchanged, as does the empty id.
TEST(StoreLocalizationTest, KnownIdsHaveTheirTextAndOthersComeBack) {
  vantry::Game::Gameplay::Systems::StoreLocalizationImpl texts;
  const std::pair<const char*, const char*> cases[] = {
      {"no_thanks_button", "No Thanks"}, {"random_unlock", "Random Unlock"}, {"free_coins_button", "FREE!"},
      {"legendary_skins", "Legendary"},  {"stick_skins", "Stick Skins"},     {"claim_button", "Claim"},
      {"basic_skins", "Basic"},          {"player_skins", "Player Skins"},   {"Random_Unlock", "Random_Unlock"},
      {"", ""}};
  for (const auto& [id, text] : cases) EXPECT_EQ(texts.GetTranslationText(id), text) << id;
}

// A separate fixture, because these effects need neither the skin nor the store content.
class StoreFxProviderTest : public testing_support::GameFixture {};

TEST_F(StoreFxProviderTest, EachCallRaisesItsEffectAndItsPulses) {
  StartAudio();
  GameSystems::FxSystem = vantry::Game::Gameplay::Fx::FxSystem::Create(fxSettings.get());
  std::vector<FxEventTypes> raised;
  // Every effect in the table gets a listener, not just the one a case expects, so a call that
  // raises a second effect of this set is caught.
  for (FxEventTypes type : {FxEventTypes::UI_RandomUnlockButton, FxEventTypes::UI_CloseWindow, FxEventTypes::UINextButton,
                            FxEventTypes::UI_ScrollSnap, FxEventTypes::UI_SelectStoreProduct,
                            FxEventTypes::UI_NewProductUnlocked, FxEventTypes::UI_RandomSelectionStepSingle}) {
    // The type is captured by value because the loop variable is gone by the time the effect is
    // raised.
    GameSystems::FxSystem->AddListenerTo(
        type, vantry::Game::Gameplay::Fx::FxListener([&raised, type](const auto* args) {
          // The store's effects are raised without arguments.
          EXPECT_EQ(args, nullptr);
          raised.push_back(type);
        }));
  }
  using engine::HapticKind;
  vantry::Game::Gameplay::Systems::StoreFxProviderImpl fx;
  struct Case {
    std::function<void()> call;
    FxEventTypes effect;
    HapticKind haptic;
    size_t pulses;
  };
  // A scroll snap gives no pulse, so its kind is never compared. A new product queues three
  // pulses, which the spacing releases one by one.
  const Case cases[] = {
      {[&] { fx.TriggerRandomUnlockButtonClicked(); }, FxEventTypes::UI_RandomUnlockButton, HapticKind::ImpactMedium, 1},
      {[&] { fx.TriggerCloseWindow(); }, FxEventTypes::UI_CloseWindow, HapticKind::ImpactMedium, 1},
      {[&] { fx.TriggerButtonClicked(); }, FxEventTypes::UINextButton, HapticKind::ImpactMedium, 1},
      {[&] { fx.TriggerUIScrollSnap(2); }, FxEventTypes::UI_ScrollSnap, HapticKind::None, 0},
      {[&] { fx.TriggerUISelectProduct(); }, FxEventTypes::UI_SelectStoreProduct, HapticKind::ImpactLight, 1},
      {[&] { fx.TriggerNewProductUnlocked(); }, FxEventTypes::UI_NewProductUnlocked, HapticKind::ImpactMedium, 3},
      {[&] { fx.TriggerRandomSelectionStep(); }, FxEventTypes::UI_RandomSelectionStepSingle, HapticKind::ImpactLight, 1},
  };
  SelectiveHapticTrigger::ResetForTests();  // no earlier pulse to space from
  auto& haptics = SelectiveHapticTrigger::Instance();
  for (const Case& c : cases) {
    raised.clear();
    // Each case begins with default haptic settings.
    haptics.Setup(SelectiveHapticTrigger::Settings{});
    Step(30);  // past the spacing of the last pulse
    // Cleared after the wait, so that a pulse let out during it is not counted for this case.
    engine::Haptics::ClearRecorded();
    c.call();
    // Ten rounds are more than the three pulses of the longest case, so a surplus pulse would also
    // come out and fail the count.
    for (int i = 0; i < 10; ++i) {  // the spacing lets one queued pulse out per 0.03 s
      Step(2);
      haptics.UpdateFrame();
    }
    EXPECT_EQ(raised, std::vector<FxEventTypes>{c.effect});
    ASSERT_EQ(engine::Haptics::Recorded().size(), c.pulses) << static_cast<int>(c.effect);
    for (const auto& pulse : engine::Haptics::Recorded()) EXPECT_EQ(pulse.kind, c.haptic);
  }
}

}  // namespace

namespace {

// Skins chosen through the store and applied by the skin system, between the game's save file and
// the reference serializer.
TEST_F(SkinStoreAdapterTest, SkinsEquippedHereReadThereWithEveryFieldRight) {
  if (!fakes::InteropProgramAvailable()) GTEST_SKIP() << "mono or the interop program is not built";
  Start();
  Frames(40);
  // One product of each class, so that both active slots differ from their defaults.
  for (const char* name : {"Rider_Titan", "Stick_Dragon"}) {
    GameSystems::StoreSystem->UnlockSkin(name, "ChestRoom", false, false);
    GameSystems::StoreSystem->ActivateProductRequest(name, false);
  }
  // Equipping leaves the save pending, and the other program can read only what is on disk.
  GameSystems::StoreSystem->FlushPendingSave();
  const fakes::ProgramRun dump = fakes::RunInteropProgram("dump " + Persistence::FilePath().string());
  ASSERT_EQ(dump.status, 0) << dump.out;
  // The whole dump has to equal this side's own rendering of its entries. The fragment below then
  // pins the values, which two equally wrong renderings would not reveal.
  EXPECT_EQ(dump.out, palomir::test::StoreText(Persistence::Instance().Entries()));
  // Two defaults and two unlocks make four entries. A .NET list counts one version step per Add
  // and first grows to a capacity of 4, so all three numbers are 4.
  const std::string expected =
      "  unlockedProducts list size=4 capacity=4 version=4\n"
      "    \"Default_Rider\"\n"
      "    \"Default_Stick\"\n"
      "    \"Rider_Titan\"\n"
      "    \"Stick_Dragon\"\n"
      "  activeProducts array 2\n"
      "    \"Rider_Titan\"\n"
      "    \"Stick_Dragon\"\n";
  EXPECT_NE(dump.out.find(expected), std::string::npos) << dump.out;
}

TEST_F(SkinStoreAdapterTest, AStoreWrittenThereDressesTheRider) {
  if (!fakes::InteropProgramAvailable()) GTEST_SKIP() << "mono or the interop program is not built";
  const std::filesystem::path folder = Persistence::FilePath().parent_path();
  // The program writes into the folder of the save file, and its skins.dat is then copied over the
  // save file itself.
  ASSERT_EQ(fakes::RunInteropProgram("write " + folder.string()).status, 0);
  // Without the overwrite option the copy would fail if a save file is already there.
  std::filesystem::copy_file(folder / "skins.dat", Persistence::FilePath(), std::filesystem::copy_options::overwrite_existing);
  // Drops what is held in memory, so Start reads the copied file.
  Persistence::ResetForTests();
  Start();
  auto* rider = engine::GameObject::Create("Rider")->AddComponent<testing_support::RecordingChanger>();
  auto* stick = engine::GameObject::Create("Stick")->AddComponent<testing_support::RecordingChanger>();
  // Set before the level event, so that the changer is dressed as a stick and not as a rider.
  stick->productClass = 1;
  vantry::Commons::Levels::LevelEvents::OnLevelCreated.Raise(1);
  Frames(2);
  // Rider_Scout is not a default, so it shows that the name came from the file.
  EXPECT_EQ(rider->shown, std::vector<std::string>{"Rider_Scout"});
  EXPECT_EQ(stick->shown, std::vector<std::string>{"Default_Stick"});
}

}  // namespace
