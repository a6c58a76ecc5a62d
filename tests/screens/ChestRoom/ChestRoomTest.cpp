// The chest room: which levels show a key, the keys a level end needs, the room's rewards (the
// best one a locked skin when there is one), what each chest gives and saves, the video for more
// keys, and the room closing once with the screens back.
#include <gtest/gtest.h>

#include "engine/physics/SphereCollider.h"
#include "engine/platform/KeyValueStore.h"
#include "framework/Data/CommonData.h"
#include "framework/Data/Persistence.h"
#include "framework/UI/UIEvents/UIEvents.h"
#include "screens/ChestRoom/ChestRoomAdapter.h"
#include "screens/ChestRoom/ChestRoomKeysManager.h"
#include "screens/ChestRoom/ChestRoomView.h"
#include "screens/ChestRoom/KeyCanvas.h"
#include "screens/ChestRoom/KeyCollectible.h"
#include "screens/Popups/PopupsFixture.h"
#include "screens/UI/UIFactory.h"

namespace {

using OmbrelPackages::Tech::ChestRoom::ChestRoomAdapter;
using OmbrelPackages::Tech::ChestRoom::ChestRoomChest;
using OmbrelPackages::Tech::ChestRoom::ChestRoomKeysManager;
using OmbrelPackages::Tech::ChestRoom::ChestRoomView;

// Wires the manager, the adapter and the view by hand instead of loading a room. The raw pointers
// refer to components on scene objects, and the continuation's runs are counted in closed.
class ChestRoomTest : public testing_support::PopupsFixture {
 protected:
  void SetUp() override {
    PopupsFixture::SetUp();
    // Notes the name of each of these two events as it is played, so a test can count them in the
    // fx list.
    for (FxEventTypes e : {FxEventTypes::Reward_Claim, FxEventTypes::Collect_ChestRoomKey}) {
      Systems::FxSystem->AddListenerTo(e, vantry::Game::Gameplay::Fx::FxListener([this, e](const auto*) {
        fx.push_back(vantry::Game::Gameplay::Fx::NameOf(e));
      }));
    }
    UseSwitches({.chestroomEnabled = true});
    // A template for one chest, whose image is bound by its id. The name has to match the one
    // given to the view further down.
    WriteAsset("templates/TestChest.json", R"({"objects": [{"id": 1, "name": "Chest", "components": [
      {"type": "engine.ui.RectTransform"}, {"type": "engine.ui.Image", "id": 2},
      {"type": "OmbrelPackages.Tech.ChestRoom.ChestRoomChest", "fields": {"chestImage": {"ref": 2}}}]}]})");
    engine::GameObject* keys = engine::GameObject::Create("Keys", scene);
    // The object is kept inactive while the component is added, so the panel name is already
    // cleared when the manager comes to life.
    keys->SetActive(false);
    manager = keys->AddComponent<ChestRoomKeysManager>();
    manager->chestRoomPanel.clear();  // the room is built below
    keys->SetActive(true);
    engine::GameObject* room = engine::GameObject::Create("Room", scene);
    rvButton = engine::GameObject::CreateChild(*room, "Rv");
    noThanks = engine::GameObject::CreateChild(*room, "NoThanks");
    engine::GameObject* grid = engine::GameObject::CreateChild(*room, "Grid");
    auto* gridRect = grid->AddComponent<engine::RectTransform>();
    view = grid->AddComponent<ChestRoomView>();
    view->chestGrid.Reset(gridRect);
    view->chestTemplate = "TestChest";
    // One more than the three keys, so a test can run out of keys with a chest still shut.
    view->chestCount = 4;
    for (int i = 0; i < 3; ++i) view->keyIcons.emplace_back(engine::GameObject::CreateChild(*room, "Key")->AddComponent<engine::Image>());
    adapter = room->AddComponent<ChestRoomAdapter>();
    adapter->canvasGroup.Reset(room->AddComponent<engine::CanvasGroup>());
    adapter->chestRoomView.Reset(view);
    adapter->rvButton.Reset(rvButton);
    adapter->noThanksButton.Reset(noThanks);
    // Together with the best reward these make four, one for each chest.
    adapter->defaultRewards = {Coins(50), Coins(100), Coins(150)};
    adapter->defaultBestReward = Coins(1000);
    // The view and the adapter refer to each other, and both links are made before the creation
    // call below.
    view->adapter.Reset(adapter);
    adapter->OnCreated();  // added after its object was live: run its creation as a template would
    // Collects each total that is announced to the screens, so a test can compare the last one
    // with the real amount.
    static_cast<void>(vantry::Game::UI::UIEvents::OnCurrencyAmountUpdated.Subscribe([this](int owned) { shownOwned.push_back(owned); }));
  }

  static ChestRoomAdapter::RewardInfo Coins(int amount) {
    ChestRoomAdapter::RewardInfo reward;
    reward.Amount = amount;
    return reward;
  }
  // Writes the stored total directly, past the rule of one key per level.
  static void HoldKeys(int keys) { engine::KeyValueStore::SetInt(ChestRoomKeysManager::TOTAL_COLLECTED_KEY, keys); }
  // The odd default keeps a missing entry from passing for zero keys.
  static int Keys() { return engine::KeyValueStore::GetInt(ChestRoomKeysManager::TOTAL_COLLECTED_KEY, -99); }
  int Owned() const { return Systems::CurrencySystem->SoftCurrencyAmount(); }
  // Calls the chest's click handler directly, without any hit test. The index is not checked, so
  // the room must be open and hold that many chests.
  void TapChest(int i) {
    engine::PointerEventData data;
    view->Chests()[static_cast<size_t>(i)]->OnPointerClick(data);
  }
  // Opens the room with enough keys and returns how many times its continuation ran.
  void OpenRoom() {
    HoldKeys(3);
    // Three keys are just enough. The continuation does not run on opening; it is counted when the
    // room goes away.
    manager->TryOpenChestRoom([this] { ++closed; });
    // A failed ASSERT in a helper leaves only the helper, so the calling test carries on after it.
    ASSERT_TRUE(adapter->IsShown());
  }

  ChestRoomKeysManager* manager = nullptr;
  ChestRoomAdapter* adapter = nullptr;
  ChestRoomView* view = nullptr;
  engine::GameObject* rvButton = nullptr;
  engine::GameObject* noThanks = nullptr;
  std::vector<int> shownOwned;
  int closed = 0;
};

// The cases fit one comparison: a key shows when the level is above the stored index. So 8 passes
// after 7, while 7 and 3 do not, and a stored -1 lets level 0 through.
TEST_F(ChestRoomTest, KeyShowsOncePerLevelIndexAndOnlyWithTheSwitch) {
  struct Case {
    const char* name;
    bool enabled;
    int lastKeyLevel;
    int level;
    bool spawns;
  };
  for (const Case& c : {Case{"first key ever", true, -1, 0, true}, Case{"replay of the key's level", true, 7, 7, false},
                        Case{"the next level", true, 7, 8, true}, Case{"an earlier level", true, 7, 3, false},
                        Case{"switch off", false, -1, 3, false}}) {
    UseSwitches({.chestroomEnabled = c.enabled});
    engine::KeyValueStore::SetInt(ChestRoomKeysManager::LAST_COLLECTED_KEY_LEVEL_INDEX, c.lastKeyLevel);
    EXPECT_EQ(manager->ShouldSpawnKey(c.level), c.spawns) << c.name;
  }
}

TEST_F(ChestRoomTest, KeyCountsOnceAndRemembersItsLevel) {
  // The index given here is the one the key has to store when it is collected.
  CreateLevel(7);
  engine::GameObject* keyObject = engine::GameObject::Create("Key", scene);
  auto* trigger = keyObject->AddComponent<engine::SphereCollider>();
  auto* key = keyObject->AddComponent<vantry::Game::Gameplay::KeyCollectible>();
  key->triggerCollider.Reset(trigger);
  auto* counter = engine::GameObject::Create("Counter", scene)->AddComponent<vantry::Game::UI::KeyCanvas>();
  engine::GameObject* root = engine::GameObject::Create("CounterRoot", scene);
  counter->Root.Reset(root);
  counter->OnCreated();  // listens to the manager
  Step(2);
  ASSERT_TRUE(keyObject->ActiveSelf());

  // The trigger is off while the magnet pulls the key in and on again when it arrives, ready for
  // the pickup itself.
  key->OnCollectiblePickedUpByMagnet();
  EXPECT_FALSE(trigger->Enabled());
  key->OnCollectibleReachedMagnet();
  EXPECT_TRUE(trigger->Enabled());
  // Collected twice in a row: the total, the effect and the stored level must look as if it had
  // happened once.
  key->Collect();
  key->Collect();
  EXPECT_EQ(Keys(), 1);
  EXPECT_EQ(engine::KeyValueStore::GetInt(ChestRoomKeysManager::LAST_COLLECTED_KEY_LEVEL_INDEX), 7);
  EXPECT_FALSE(trigger->Enabled());
  EXPECT_EQ(Count(fx, "Collect_ChestRoomKey"), 1);
  EXPECT_TRUE(root->ActiveSelf());
  // The counter appears with the pickup and has hidden itself again by 3.2 s.
  StepSeconds(3.2f);
  EXPECT_FALSE(root->ActiveSelf());
}

TEST_F(ChestRoomTest, LevelEndOpensTheRoomOnlyWithEnoughKeys) {
  auto* factory = engine::FindFirstObjectOfType<vantry::ProjectInitializer::UI::UIFactory>();
  // The other screens hang below this root, which is switched off while the room is open.
  engine::GameObject& panelRoot = factory->CanvasPanelRoot()->GetGameObject();
  struct Case {
    int keys;
    bool opens;
  };
  // Two keys are kept and the continuation runs at once. Three or four open the room and leave a
  // total of zero, so the fourth key is not carried over.
  for (const Case c : {Case{2, false}, Case{3, true}, Case{4, true}}) {
    HoldKeys(c.keys);
    // The cases share the fixture's counter, so each one starts it again from zero.
    closed = 0;
    manager->TryOpenChestRoom([this] { ++closed; });
    EXPECT_EQ(adapter->IsShown(), c.opens) << c.keys;
    EXPECT_EQ(closed, c.opens ? 0 : 1) << c.keys;
    EXPECT_EQ(Keys(), c.opens ? 0 : c.keys) << c.keys;  // keys above three are lost
    EXPECT_EQ(panelRoot.ActiveSelf(), !c.opens) << c.keys;
    if (!c.opens) continue;
    adapter->OnNoThanksClicked();
    // The room is already closing after the button, so this second hide must not run the
    // continuation again.
    adapter->Hide();
    EXPECT_EQ(closed, 1) << "the continuation runs once, however often the room hides";
    EXPECT_TRUE(panelRoot.ActiveSelf());
    EXPECT_FALSE(adapter->IsShown());
  }
}

TEST_F(ChestRoomTest, BestRewardIsALockedSkinWhenThereIsOne) {
  // The skin comes from the store's catalogue, so the store has to be running before the rewards
  // are drawn up.
  StartStore();
  adapter->InitRewards();
  ASSERT_TRUE(adapter->BestReward().SkinData.has_value());
  // The catalogue has no basic stick but its default one: a basic rider is picked.
  EXPECT_EQ(adapter->BestReward().SkinData->productClass, 0);
  // The skin takes the place of the best reward, so the count stays at three defaults plus one.
  EXPECT_EQ(adapter->RewardsLeft().size(), 4u);

  Systems::StoreSystem->UnlockSkin("Rider_A", "Test", true, false);
  Systems::StoreSystem->UnlockSkin("Rider_B", "Test", true, false);
  // The best reward is chosen inside this call, so it has to run again to notice the unlocked
  // riders. No locked skin is left to offer, and the 1000 coins take over.
  adapter->InitRewards();
  EXPECT_FALSE(adapter->BestReward().SkinData.has_value());
  EXPECT_EQ(adapter->BestReward().Amount, 1000);
}

TEST_F(ChestRoomTest, EachChestGivesItsRewardAndSavesIt) {
  OpenRoom();
  EXPECT_EQ(view->Chests().size(), 4u);
  EXPECT_EQ(view->KeysLeft(), 3);
  const int before = Owned();
  int expected = before;
  for (int i = 0; i < 3; ++i) {
    // Counted afresh for each chest, so a save made for an earlier one cannot pass for this one.
    const size_t savesBefore = Traces("save").size();
    // The reward is read before the tap uses it up, so the test does not depend on the order in
    // which rewards come.
    expected += adapter->NextReward()->Amount;
    TapChest(i);
    StepSeconds(0.6f);
    EXPECT_EQ(Owned(), expected);
    EXPECT_EQ(shownOwned.back(), expected);
    EXPECT_GT(Traces("save").size(), savesBefore) << "chest " << i << " was not saved";
  }
  EXPECT_EQ(Count(fx, "Reward_Claim"), 3);
  EXPECT_EQ(adapter->RewardsLeft().size(), 1u);
  // Out of keys with a chest left: the video button, and no thanks only after 3 s of real time.
  EXPECT_TRUE(rvButton->ActiveSelf());
  EXPECT_FALSE(noThanks->ActiveSelf());
  // Game time stands still for these 3.1 s, so a wait measured in scaled time would never end and
  // the button would stay hidden. The scale is static and is put back right after.
  engine::Time::SetTimeScale(0.0f);
  StepSeconds(3.1f);
  engine::Time::SetTimeScale(1.0f);
  EXPECT_TRUE(noThanks->ActiveSelf());
  // A tap without a key does nothing.
  TapChest(3);
  StepSeconds(0.6f);
  // The fourth chest has no key left to pay for it, so its reward is still waiting.
  EXPECT_EQ(adapter->RewardsLeft().size(), 1u);
}

TEST_F(ChestRoomTest, SavedRewardSurvivesARunThatEndsInTheRoom) {
  OpenRoom();
  const int expected = Owned() + adapter->NextReward()->Amount;
  TapChest(0);
  StepSeconds(0.6f);
  // A fresh read of the save file, as the next start would do.
  vantry::Commons::Data::Persistence::ResetForTests();
  EXPECT_EQ(vantry::Commons::Data::Persistence::Instance().GetData<int32_t>(vantry::Commons::Data::CommonData::SoftCurrency, 0),
            expected);
  // The keys were spent on entering the room, so a restart does not give them back.
  EXPECT_EQ(Keys(), 0);
}

TEST_F(ChestRoomTest, SkinRewardIsUnlockedEquippedAndItsStoreTabOpensNextLevel) {
  StartStore();
  // With no defaults and a single chest, the skin is the only thing the tap can give.
  adapter->defaultRewards.clear();
  view->chestCount = 1;
  OpenRoom();
  // Copied before the tap, so the checks below do not depend on what the adapter holds afterwards.
  const std::string skin = adapter->BestReward().SkinData->name;
  TapChest(0);
  StepSeconds(0.6f);
  EXPECT_FALSE(Systems::StoreSystem->IsLocked(skin));
  const auto active = Systems::StoreSystem->ActiveProducts();
  EXPECT_NE(std::find(active.begin(), active.end(), vantry::Commons::Data::Text(skin)), active.end()) << "not equipped";
  // The store is only marked to open with the next level, not opened over the room.
  EXPECT_EQ(Systems::StoreSystem->AutoOpenStep(), vantry::Commons::Store::SystemTypes::StoreAutoOpenStep::WillOpenTheStoreOnLevelLoad);
  EXPECT_EQ(Count(fx, "UI_NewProductUnlocked"), 1);
  EXPECT_EQ(Count(traces, "chest chest opened reward skin " + skin), 1);
}

TEST_F(ChestRoomTest, ExtraKeysVideoRefillsOnlyWhenWatched) {
  StartAds(engine::SdkAdsMode::Fill);
  OpenRoom();
  // The taps follow one another without a step between them, so the single wait below covers all
  // three chests.
  for (int i = 0; i < 3; ++i) TapChest(i);
  StepSeconds(0.6f);
  ASSERT_EQ(view->KeysLeft(), 0);
  // Reports an unwatched video by hand: no keys come, and the button stays for another try.
  adapter->OnRvWatched(false);
  EXPECT_EQ(view->KeysLeft(), 0);
  EXPECT_TRUE(rvButton->ActiveSelf());
  // Goes through the ads, which have a video to show in this mode, and ends as watched.
  adapter->OnRVClicked();
  StepSeconds(0.5f);
  EXPECT_EQ(view->KeysLeft(), 3);
  EXPECT_FALSE(rvButton->ActiveSelf());
  std::vector<std::string> videos;
  for (const std::string& line : Traces("analytics")) {
    if (line.find("REWARDED_VIDEO_FINISHED") != std::string::npos) videos.push_back(line);
  }
  // Both attempts are logged in order, the unwatched one included.
  EXPECT_EQ(videos, (std::vector<std::string>{
                        "analytics REWARDED_VIDEO_FINISHED class 0 [Rewarded_Type :: RV_ChestRoomExtraKeys] [Has_Finished_Watching :: False]",
                        "analytics REWARDED_VIDEO_FINISHED class 0 [Rewarded_Type :: RV_ChestRoomExtraKeys] [Has_Finished_Watching :: True]"}));
}

TEST_F(ChestRoomTest, LastChestClosesTheRoomOnceASecondLater) {
  // As many chests as keys, so the last key opens the last chest and nothing is left to offer a
  // video for.
  view->chestCount = 3;
  OpenRoom();
  for (int i = 0; i < 3; ++i) TapChest(i);
  StepSeconds(0.6f);
  EXPECT_TRUE(adapter->IsShown());
  // The room is still open at 0.6 s and gone by 1.6 s, which leaves time to see the last reward.
  StepSeconds(1.0f);
  EXPECT_FALSE(adapter->IsShown());
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(view->Chests().empty());
}

TEST_F(ChestRoomTest, MoreChestsThanRewardsIsGuarded) {
  adapter->defaultRewards.clear();  // only the best reward: three chests open with nothing in two
  OpenRoom();
  // A chest with nothing in it still costs its key: three taps use three keys, though only the
  // first finds a reward.
  for (int i = 0; i < 3; ++i) TapChest(i);
  StepSeconds(0.6f);
  EXPECT_TRUE(adapter->RewardsLeft().empty());
  EXPECT_EQ(view->KeysLeft(), 0);
  EXPECT_TRUE(rvButton->ActiveSelf());  // a chest is left: the flow goes on
}

}  // namespace

namespace {

TEST_F(ChestRoomTest, StoreWithoutItsCatalogueStillOpensTheRoomWithTheDefaultPrize) {
  Systems::StoreSystem = vantry::Commons::Store::StoreSystem::Create();  // never given its settings
  // Looking for a locked skin in a store without settings must come up empty instead of stopping
  // the room, so that the continuation is still reached.
  OpenRoom();
  EXPECT_FALSE(adapter->BestReward().SkinData.has_value());
  EXPECT_EQ(adapter->BestReward().Amount, 1000);
  adapter->OnNoThanksClicked();
  EXPECT_EQ(closed, 1);
}

}  // namespace
