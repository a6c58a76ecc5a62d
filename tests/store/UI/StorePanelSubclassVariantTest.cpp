// The subclass store screen over a real store: the tab each tile lands on, the class and subclass
// a tab selects, the tab the store opens on, the equipped badge across a class's tabs, and a
// template with a plain glider.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/SceneFile.h"
#include "engine/core/Loop.h"
#include "engine/tween/Tweens.h"
#include "store/StoreFixture.h"
#include "store/UI/StorePanelSubclassVariant.h"
#include "store/UI/StoreUiFakes.h"

namespace {

using vantry::Commons::Store::UI::IconHolder;
using vantry::Commons::Store::UI::StorePanelSubclassVariant;
using vantry::Commons::Store::UI::StoreTabGliderSubclassVariant;

// Riders in two subclasses and sticks in one: three flat tabs, each with its root and lock.
constexpr const char* kPanel = R"({"objects": [
  {"id": 1, "name": "StorePanel", "components": [{"type": "engine.ui.RectTransform"}, {"type": "engine.ui.Canvas"},
    {"type": "vantry.Commons.Store.UI.StorePanelSubclassVariant", "id": 2, "fields": {"tabRoots": [{"ref": 10}, {"ref": 11}, {"ref": 12}],
      "storeTabGlider": {"ref": 21}, "iconContentTemplate": "Tile", "subclassCountPerProductType": [2, 1]}}]},
  {"id": 10, "name": "Tab0", "parent": 1, "components": [{"type": "engine.ui.RectTransform"}]},
  {"id": 11, "name": "Tab1", "parent": 1, "components": [{"type": "engine.ui.RectTransform"}]},
  {"id": 12, "name": "Tab2", "parent": 1, "components": [{"type": "engine.ui.RectTransform"}]},
  {"id": 20, "name": "Window", "parent": 1, "components": [{"type": "engine.ui.RectTransform"},
    {"type": "vantry.Commons.Store.UI.StoreTabGliderSubclassVariant", "id": 21, "fields": {
      "horizontalContentLockingRoots": [{"ref": 23}, {"ref": 25}, {"ref": 29}], "contentMovementSliderRoot": {"ref": 27}}}]},
  {"id": 22, "name": "Lock0", "parent": 20, "components": [{"type": "engine.ui.RectTransform", "id": 23, "fields": {"anchoredPosition": [-2160, 0]}}]},
  {"id": 24, "name": "Lock1", "parent": 20, "components": [{"type": "engine.ui.RectTransform", "id": 25, "fields": {"anchoredPosition": [-1080, 0]}}]},
  {"id": 28, "name": "Lock2", "parent": 20, "components": [{"type": "engine.ui.RectTransform", "id": 29}]},
  {"id": 26, "name": "Strip", "parent": 20, "components": [{"type": "engine.ui.RectTransform", "id": 27}]}]})";
// The same screen with the plain glider.
constexpr const char* kPlainGliderPanel = R"({"objects": [
  {"id": 1, "name": "StorePanel", "components": [{"type": "engine.ui.RectTransform"},
    {"type": "vantry.Commons.Store.UI.StorePanelSubclassVariant", "fields": {"storeTabGlider": {"ref": 21}, "subclassCountPerProductType": [2, 1]}}]},
  {"id": 20, "name": "Window", "parent": 1, "components": [{"type": "vantry.Commons.Store.UI.StoreTabGlider", "id": 21}]}]})";
// Ids are shared by objects and components: 3 is the Image on Icon, while 4 is the Equipped object
// itself. Equipped starts inactive, so a badge seen in a test was switched on by the panel or
// tile.
constexpr const char* kTile = R"({"objects": [
  {"id": 1, "name": "Tile", "components": [{"type": "engine.ui.RectTransform"}, {"type": "vantry.Commons.Store.UI.IconHolder",
    "fields": {"productIconHolder": {"ref": 3}, "selectionIndicator": {"ref": 4}}}]},
  {"id": 2, "name": "Icon", "parent": 1, "components": [{"type": "engine.ui.Image", "id": 3}]},
  {"id": 4, "name": "Equipped", "active": false, "parent": 1}]})";

// Adds a panel built from JSON templates to the store fixture. The panel works on the real store,
// while effects and texts go to fakes owned by the fixture.
class StorePanelSubclassVariantTest : public testing_support::StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    // Ties the tweens to the frame loop, so that Frames advances animations along with everything
    // else.
    engine::Loop::AddFrameHook([](float scaled, float unscaled) { engine::Tweens::Update(scaled, unscaled); },
                               engine::Loop::kTweensHook);
    WriteAsset("templates/Panel.json", kPanel);
    WriteAsset("templates/PlainGliderPanel.json", kPlainGliderPanel);
    WriteAsset("templates/Tile.json", kTile);
    // Comes before MakePanel, which passes the store to Setup, and gives each class an equipped
    // product for the badge checks.
    StartWithDefaultsEquipped();
    panel = MakePanel("Panel");
  }
  // `name` is the template's file name without folder and extension, and the panel component must
  // sit on the template's root object. Setup supplies the store and the fakes before Initialize
  // uses them.
  StorePanelSubclassVariant* MakePanel(const std::string& name) {
    auto* made = engine::InstantiateTemplate(name)->GetComponent<StorePanelSubclassVariant>();
    made->Setup(store.get(), nullptr, &fx, &texts);
    made->Initialize(nullptr, nullptr);
    return made;
  }
  // The tests read tiles, tabs and store state straight after this, so opening has to be complete
  // within these two frames.
  void Open() {
    store->OpenStore();
    Frames(2);
  }
  // Sorted by name because the tests using it care which tiles are on a tab, not how they are
  // ordered. Expected lists must therefore be alphabetical.
  std::vector<std::string> TabNames(int tab) const {
    std::vector<std::string> names;
    for (const auto& ref : panel->Tabs()[static_cast<size_t>(tab)]) names.push_back(ref.Get()->Product().Name());
    std::sort(names.begin(), names.end());
    return names;
  }
  // Valid only for a panel whose glider is the subclass variant. With the plain glider the cast
  // gives null, which is dereferenced here.
  StoreTabGliderSubclassVariant& Glider() const { return *dynamic_cast<StoreTabGliderSubclassVariant*>(panel->storeTabGlider.Get()); }

  fakes::RecordingStoreFx fx;
  fakes::MarkingLocalization texts;
  StorePanelSubclassVariant* panel = nullptr;
};

TEST_F(StorePanelSubclassVariantTest, EachTileLandsOnTheTabOfItsClassAndSubclass) {
  Open();
  ASSERT_EQ(panel->Tabs().size(), 3u);
  // With counts {2, 1}, class 0 takes flat tabs 0 and 1 and class 1 takes tab 2. Rider_Gold is in
  // subclass 1 of class 0, so it lands on tab 0 + 1 = 1.
  const std::vector<std::vector<std::string>> expected = {
      {"Default_Rider", "Rider_A", "Rider_B"}, {"Rider_Gold"}, {"Default_Stick", "Stick_A"}};
  for (int tab = 0; tab < 3; ++tab) {
    EXPECT_EQ(TabNames(tab), expected[static_cast<size_t>(tab)]) << "tab " << tab;
    for (const auto& ref : panel->Tabs()[static_cast<size_t>(tab)]) {
      // The panel's own list and the scene must agree: a tile listed under a tab also has to hang
      // below that tab's root.
      EXPECT_EQ(ref.Get()->GetGameObject().Parent(), panel->tabRoots[static_cast<size_t>(tab)].Get()) << "tab " << tab;
    }
  }
}

// A flat tab number and the class and subclass the store should hold once that tab is reported.
struct TabCase {
  int tab;
  int productClass;
  int productSubclass;
};

// The panel fixture isn't a parameterised one, so the parameter interface is mixed in beside it.
class SubclassVariantPanelTabTest : public StorePanelSubclassVariantTest, public testing::WithParamInterface<TabCase> {};

TEST_P(SubclassVariantPanelTabTest, ATabSelectsItsClassAndSubclassInTheStore) {
  const TabCase c = GetParam();
  Open();
  // Puts the panel on the move first, so the final check shows that OnTabChanged ends that state.
  panel->OnGliderMovement();
  // Subclasses here are 0 or 1, so subtracting from 1 gives the other one. The expected value can
  // then come only from OnTabChanged.
  store->SetCurrentStoreSubclass(1 - c.productSubclass);  // whatever was left before
  panel->OnTabChanged(c.tab);
  EXPECT_EQ(store->CurrentActiveStoreClass(), c.productClass);
  EXPECT_EQ(store->CurrentActiveStoreSubclass(), c.productSubclass);
  // Despite its name, this holds the flat tab for this panel: tab 1 gives 1 although its class is
  // 0, and the out-of-range tab 7 is kept as 7.
  EXPECT_EQ(panel->CurrentProductClass(), c.tab);
  EXPECT_FALSE(panel->IsOnTheMove());
}

// Tab 7 lies beyond the three tabs that the counts {2, 1} give, and falls back to class 0,
// subclass 0.
INSTANTIATE_TEST_SUITE_P(Tabs, SubclassVariantPanelTabTest,
                         testing::Values(TabCase{0, 0, 0}, TabCase{1, 0, 1}, TabCase{2, 1, 0}, TabCase{7, 0, 0}));

TEST_F(StorePanelSubclassVariantTest, OpeningOnALegendaryPrizeGoesToItsTabAndKeepsTheSubclass) {
  // Asks for class 0, subclass 1. The store opens by itself during the following frames, without a
  // call to OpenStore.
  store->SetImmediateOpenStoreOnNextFrame(0, 1);
  Frames(2);
  ASSERT_TRUE(panel->IsOpen());
  EXPECT_EQ(store->CurrentActiveStoreSubclass(), 1);
  ASSERT_TRUE(Glider().Target().has_value());
  // Class 0, subclass 1 is flat tab 1. The locks are listed from the last tab to the first, at
  // -2160, -1080 and 0, so tab 1 rests at the middle one.
  EXPECT_FLOAT_EQ(*Glider().Target(), -1080.0f);
  // Two seconds at 60 frames a second let the glide end. Its arrival is reported as a tab change,
  // and that report must leave the store on subclass 1 instead of returning it to the basic one.
  Frames(120);
  EXPECT_EQ(panel->CurrentProductClass(), 1);
  EXPECT_EQ(store->CurrentActiveStoreClass(), 0);
  EXPECT_EQ(store->CurrentActiveStoreSubclass(), 1);
}

TEST_F(StorePanelSubclassVariantTest, TheEquippedBadgeMovesAcrossTheClassesTabsOnly) {
  Open();
  ASSERT_TRUE(panel->Tile("Default_Rider")->IsSelectionShown());
  // Rider_Gold is on tab 1 and Default_Rider on tab 0, but both belong to class 0, so the old
  // badge has to be cleared on a tab other than the new one's. Default_Stick is in class 1 and
  // keeps its badge.
  panel->UpdateSelection("Rider_Gold");
  EXPECT_TRUE(panel->Tile("Rider_Gold")->IsSelectionShown());
  EXPECT_FALSE(panel->Tile("Default_Rider")->IsSelectionShown());
  EXPECT_TRUE(panel->Tile("Default_Stick")->IsSelectionShown());
}

TEST_F(StorePanelSubclassVariantTest, APlainGliderLeavesTheScreenUninitialised) {
  EXPECT_TRUE(panel->IsInitialized());
  // MakePanel runs the same Setup and Initialize as for the regular panel, so the glider's type is
  // what makes initialisation stop. The panel from SetUp serves as the counterexample.
  StorePanelSubclassVariant* plain = MakePanel("PlainGliderPanel");
  EXPECT_FALSE(plain->IsInitialized());
  EXPECT_TRUE(plain->GetGameObject().ActiveSelf());  // never hidden by the panel's initialisation
}

}  // namespace
