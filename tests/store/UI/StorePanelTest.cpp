// The store screen over a real store: tiles made once and ordered on opening, what a tap on a
// tile does, the random unlock's reveal with its timing, the subclass the plain panel keeps and
// the random-unlock button's price and state.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/SceneFile.h"
#include "engine/core/Loop.h"
#include "engine/platform/Random.h"
#include "engine/tween/Tweens.h"
#include "store/StoreFixture.h"
#include "store/UI/StorePanel.h"
#include "store/UI/StoreUiFakes.h"

namespace {

using vantry::Commons::Store::UI::IconHolder;
using vantry::Commons::Store::UI::StorePanel;

// A panel with two tab roots, a two-tab glider, the random-unlock button with its texts and the
// owned coins; a tile with its icon and equipped badge.
constexpr const char* kPanel = R"({"objects": [
  {"id": 1, "name": "StorePanel", "components": [{"type": "engine.ui.RectTransform"}, {"type": "engine.ui.Canvas"},
    {"type": "vantry.Commons.Store.UI.StorePanel", "id": 2, "fields": {"tabRoots": [{"ref": 10}, {"ref": 11}],
      "storeTabGlider": {"ref": 21}, "iconContentTemplate": "Tile", "randomUnlockButton": {"ref": 31},
      "randomUnlockButtonCurrencyTxt": {"ref": 33}, "randomUnlockButtonLabelTxt": {"ref": 35}, "ownedCurrencyDisplay": {"ref": 37},
      "claimPanel": {"ref": 38}}}]},
  {"id": 10, "name": "Tab0", "parent": 1, "components": [{"type": "engine.ui.RectTransform"}]},
  {"id": 11, "name": "Tab1", "parent": 1, "components": [{"type": "engine.ui.RectTransform"}]},
  {"id": 20, "name": "Window", "parent": 1, "components": [{"type": "engine.ui.RectTransform"},
    {"type": "vantry.Commons.Store.UI.StoreTabGlider", "id": 21, "fields": {"horizontalContentLockingRoots": [{"ref": 23}, {"ref": 25}],
      "contentMovementSliderRoot": {"ref": 27}}}]},
  {"id": 22, "name": "Lock0", "parent": 20, "components": [{"type": "engine.ui.RectTransform", "id": 23, "fields": {"anchoredPosition": [-1080, 0]}}]},
  {"id": 24, "name": "Lock1", "parent": 20, "components": [{"type": "engine.ui.RectTransform", "id": 25}]},
  {"id": 26, "name": "Strip", "parent": 20, "components": [{"type": "engine.ui.RectTransform", "id": 27}]},
  {"id": 30, "name": "Unlock", "parent": 1, "components": [{"type": "engine.ui.RectTransform"}, {"type": "engine.ui.Button", "id": 31}]},
  {"id": 32, "name": "Price", "parent": 30, "components": [{"type": "engine.ui.Text", "id": 33}]},
  {"id": 34, "name": "Label", "parent": 30, "components": [{"type": "engine.ui.Text", "id": 35}]},
  {"id": 36, "name": "Coins", "parent": 1, "components": [{"type": "engine.ui.Text", "id": 37}]},
  {"id": 38, "name": "Claim", "parent": 1, "components": [{"type": "engine.ui.RectTransform"}]}]})";
// Ids 3 and 6 are Image components, while 4 is the Equipped object itself. That object starts
// inactive, so a visible badge is the work of the code under test.
constexpr const char* kTile = R"({"objects": [
  {"id": 1, "name": "Tile", "components": [{"type": "engine.ui.RectTransform"}, {"type": "vantry.Commons.Store.UI.IconHolder",
    "fields": {"productIconHolder": {"ref": 3}, "selectionIndicator": {"ref": 4}, "border": {"ref": 6}}}]},
  {"id": 2, "name": "Icon", "parent": 1, "components": [{"type": "engine.ui.Image", "id": 3}]},
  {"id": 4, "name": "Equipped", "active": false, "parent": 1},
  {"id": 5, "name": "Border", "parent": 1, "components": [{"type": "engine.ui.Image", "id": 6}]}]})";

// Runs the plain panel on the real store with recorded effects, and collects the open and closed
// states it announces.
class StorePanelTest : public testing_support::StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    // Without this hook Frames would not advance the tweens.
    engine::Loop::AddFrameHook([](float scaled, float unscaled) { engine::Tweens::Update(scaled, unscaled); },
                               engine::Loop::kTweensHook);
    WriteAsset("templates/Panel.json", kPanel);
    WriteAsset("templates/Tile.json", kTile);
    // The panel below is given the store, and Equipped dereferences the active product of a class,
    // so the defaults have to be in place first.
    StartWithDefaultsEquipped();
    panel = engine::InstantiateTemplate("Panel")->GetComponent<StorePanel>();
    panel->Setup(store.get(), nullptr, &fx, &texts);
    panel->Initialize(nullptr, nullptr);
    // Subscribed after Initialize, so `open` records just what the test itself causes. The
    // parameter hides the member of the same name, hence `this->open`.
    states = StorePanel::OnStorePanelStateUpdated.SubscribeScoped([this](bool open) { this->open.push_back(open); });
  }

  // Tiles and their order are read directly after this call, so two frames must be enough for the
  // panel to open.
  void Open() {
    store->OpenStore();
    Frames(2);
  }
  // Reads the children of the tab's root in sibling order, which is the order the panel arranges.
  // Each child must carry an IconHolder, since the result is used unchecked.
  std::vector<std::string> TabOrder(int tab) const {
    std::vector<std::string> names;
    engine::GameObject* root = panel->tabRoots[static_cast<size_t>(tab)].Get();
    for (const auto& child : root->Children()) names.push_back(child->GetComponent<IconHolder>()->Product().Name());
    return names;
  }
  // Requires an equipped product in the class, because the entry is dereferenced without a check.
  std::string Equipped(int productClass) const { return *store->ActiveProducts()[static_cast<size_t>(productClass)]; }
  // Unlocks through the store without payment. The tests rely on this leaving the equipped product
  // as it was.
  void Own(const std::string& name) { store->UnlockSkin(name, "DeveloperMenuUnlock", true, false); }

  fakes::RecordingStoreFx fx;
  fakes::MarkingLocalization texts;
  StorePanel* panel = nullptr;
  std::vector<bool> open;
  // Declared after `open`, so it is destroyed first and no late event can write to a dead vector.
  vantry::Commons::Events::EventSubscription states;
};

TEST_F(StorePanelTest, OpeningTwiceMakesTheTilesOnceWithTheEquippedFirstAndTheLockedLast) {
  Open();
  ASSERT_TRUE(panel->AreIconsCreated());
  EXPECT_EQ(TabOrder(0).front(), "Default_Rider");
  // All four riders share tab 0, Rider_Gold included, because this panel has one tab per class and
  // does not split subclasses.
  EXPECT_EQ(TabOrder(0).size(), 4u);
  EXPECT_EQ(TabOrder(1), (std::vector<std::string>{"Default_Stick", "Stick_A"}));
  EXPECT_TRUE(panel->Tile("Default_Rider")->IsSelectionShown());
  EXPECT_FALSE(panel->Tile("Rider_A")->IsSelectionShown());
  // Kept to compare addresses after the second opening: the same pointer means that the tile was
  // reused, not rebuilt.
  IconHolder* first = panel->Tile("Rider_A");

  // Changes ownership between the two openings, so the second one has to sort again although it
  // makes no tiles.
  Own("Rider_B");
  panel->OnCloseButtonClicked();
  Open();
  EXPECT_EQ(panel->Tile("Rider_A"), first);
  EXPECT_EQ(TabOrder(0).size(), 4u);
  const std::vector<std::string> order = TabOrder(0);
  EXPECT_EQ(order.front(), "Default_Rider");
  // Owned tiles before the locked ones.
  const auto at = [&order](const std::string& n) { return std::find(order.begin(), order.end(), n) - order.begin(); };
  // Compares positions instead of a full list, since the order between the two locked tiles is
  // left open. A missing name would give position 4, the end, so a lost Rider_B fails here too.
  EXPECT_LT(at("Rider_B"), at("Rider_A"));
  EXPECT_LT(at("Rider_B"), at("Rider_Gold"));
  // One entry per change: opened, closed by the button, opened again.
  EXPECT_EQ(open, (std::vector<bool>{true, false, true}));
}

TEST_F(StorePanelTest, ATapOnATileClaimsByVideoEquipsOrDoesNothing) {
  Own("Rider_B");
  Open();
  // Drops the sounds of opening, so the count of "select" further down covers the taps alone.
  fx.calls.clear();
  panel->Tile("Rider_A")->OnClicked();  // locked, bought with coins
  EXPECT_TRUE(ads.shown.empty());
  EXPECT_EQ(Equipped(0), "Default_Rider");

  // A tile claimed by videos starts one on the tap. The video isn't finished here, so nothing is
  // claimed and the equipped product stays.
  panel->Tile("Rider_Gold")->OnClicked();  // locked, claimed by videos
  EXPECT_EQ(ads.shown, std::vector<std::string>{"RV_Store_RVUnlockable_Skin_Claim_Step"});

  // While the strip moves, even an owned tile must ignore taps. The reported tab change below ends
  // the movement, and the same tap then works.
  panel->OnGliderMovement();
  panel->Tile("Rider_B")->OnClicked();  // owned, but the strip is moving
  EXPECT_EQ(Equipped(0), "Default_Rider");
  panel->OnTabChanged(0);
  panel->Tile("Rider_B")->OnClicked();
  EXPECT_EQ(Equipped(0), "Rider_B");
  // A count of one also shows that the refused taps before it made no selection sound.
  EXPECT_EQ(fx.Count("select"), 1);
  store->RequestCurrentProductUpdate();  // as the skin-store adapter does once the skin has changed
  EXPECT_TRUE(panel->Tile("Rider_B")->IsSelectionShown());
  EXPECT_FALSE(panel->Tile("Default_Rider")->IsSelectionShown());
}

TEST_F(StorePanelTest, TheRandomUnlockRevealsWithNinePicksThenEquipsAndRefusesClosingMeanwhile) {
  // Exactly the price of the first unlock, so the balance falls to zero.
  Bank().AddSoftCurrency(100);
  Open();
  fx.calls.clear();
  panel->OnRandomUnlockClicked();
  ASSERT_TRUE(panel->IsBusy());
  // The unlock is stored as soon as the button is pressed, before the reveal has played. Rider_A
  // and Rider_B are the possible prizes, since Rider_Gold is claimed by videos.
  const std::string won = store->StorePersistence()->IsUnlocked("Rider_A") ? "Rider_A" : "Rider_B";
  EXPECT_EQ(Bank().SoftCurrencyAmount(), 0);

  // The request to close must be ignored, not postponed: the panel is still open and continues the
  // reveal.
  panel->OnCloseButtonClicked();
  EXPECT_TRUE(panel->IsOpen());
  // The tile is revealed at 3.2 + 0.4 + 0.2 = 3.8 s and equipped 0.5 s later, at 4.3 s. Four
  // seconds lie between the two, so the unlock has sounded but the old rider is still equipped.
  Frames(60 * 4);  // 4 s: the picks (3.2 s), 0.4 s, then the real tile at 0.2 s
  EXPECT_EQ(fx.Count("step"), 8);
  EXPECT_EQ(fx.Count("unlocked"), 1);
  EXPECT_TRUE(panel->IsBusy());
  EXPECT_EQ(Equipped(0), "Default_Rider");
  // Brings the total to 4.5 s, just past the equipping at 4.3 s.
  Frames(30);  // 0.5 s later it is equipped
  EXPECT_FALSE(panel->IsBusy());
  EXPECT_EQ(Equipped(0), won);
  EXPECT_TRUE(panel->storeTabGlider->IsInteractable());
}

TEST_F(StorePanelTest, TheLastLockedTileOfATabIsRevealedAtOnce) {
  // With these two owned, Rider_A is the one locked tile left, so there is nothing to pick
  // between.
  Own("Rider_B");
  Own("Rider_Gold");
  Bank().AddSoftCurrency(500);
  Open();
  fx.calls.clear();
  panel->OnRandomUnlockClicked();
  // 0.2 s is 12 frames, and one more gives a margin for rounding. The exact list of calls shows
  // that no "step" was played before the unlock.
  Frames(13);  // 0.2 s
  EXPECT_EQ(fx.calls, (std::vector<std::string>{"random unlock", "unlocked"}));
  EXPECT_NE(Equipped(0), "Rider_A");
  // The 0.5 s until equipping are 30 frames, again with one to spare.
  Frames(31);
  EXPECT_EQ(Equipped(0), "Rider_A");
  EXPECT_FALSE(panel->IsBusy());
}

TEST_F(StorePanelTest, RevealCandidatesAreTheTabsLockedTilesThenTheWonTile) {
  Open();
  // Unlocked before asking, as in a real reveal, where the won tile is already owned. Rider_B and
  // Rider_Gold remain locked, which with the winner makes three candidates.
  Own("Rider_A");
  IconHolder* won = panel->Tile("Rider_A");
  // The draw is random, so several seeds are tried. Whatever the order of the locked tiles, the
  // winner must come last, because the reveal ends on it.
  for (int seed = 0; seed < 8; ++seed) {
    engine::Random::SetSeed(static_cast<std::uint32_t>(seed));
    const std::vector<IconHolder*> candidates = panel->RevealCandidates(won);
    ASSERT_EQ(candidates.size(), 3u);
    EXPECT_EQ(candidates.back(), won);
    for (size_t i = 0; i + 1 < candidates.size(); ++i) {
      EXPECT_TRUE(store->IsLocked(candidates[i]->Product().Name())) << candidates[i]->Product().Name();
    }
  }
  Own("Rider_B");
  Own("Rider_Gold");
  // With no locked tile left the list is empty and does not hold even the winner. This is the case
  // in which the reveal skips its picks.
  EXPECT_TRUE(panel->RevealCandidates(won).empty());
}

TEST_F(StorePanelTest, OpeningAndEveryTabChangeDrawFromTheBasicSubclass) {
  store->SetCurrentStoreSubclass(1);  // left by an automatic opening for a legendary prize
  Open();
  EXPECT_EQ(store->CurrentActiveStoreSubclass(), 0);
  // Set again because opening has just reset it. The tab change has to do its own reset to 0.
  store->SetCurrentStoreSubclass(1);
  panel->OnTabChanged(1);
  EXPECT_EQ(store->CurrentActiveStoreSubclass(), 0);
  EXPECT_EQ(store->CurrentActiveStoreClass(), 1);
  // Here a tab number is also the class number, so tab 1 selects class 1.
  EXPECT_EQ(panel->CurrentProductClass(), 1);
}

TEST_F(StorePanelTest, TheUnlockButtonShowsThePriceAndIsPressableOnlyWhenAffordable) {
  Open();
  EXPECT_EQ(panel->randomUnlockButtonCurrencyTxt->GetText(), "100");
  EXPECT_EQ(panel->randomUnlockButtonLabelTxt->GetText(), "random_unlock!");
  EXPECT_FALSE(panel->randomUnlockButton->interactable);
  Bank().AddSoftCurrency(150);
  // Coins added directly to the bank need this call before the button is checked. 150 covers the
  // price of 100, so the button becomes pressable, and the display shows the whole balance, not
  // what would remain.
  panel->OnUpdateUnlockCap();
  EXPECT_TRUE(panel->randomUnlockButton->interactable);
  EXPECT_EQ(panel->ownedCurrencyDisplay->GetText(), "150");
}

}  // namespace
