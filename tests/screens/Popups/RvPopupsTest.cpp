// The rewarded-video pop-ups: the bonus level (watch to play it, no thanks to skip it), the skin
// offer (once per run, only for a player without a skin of their own) and the partial-unlock
// claim; their no-thanks delay, video results and reports.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "framework/Data/CommonData.h"
#include "framework/Data/Persistence.h"
#include "screens/Popups/PopUpBonusLevelRv.h"
#include "screens/Popups/PopupSkinOffer.h"
#include "screens/Popups/PopupsFixture.h"
#include "screens/Popups/SkinPartialUnlockPopUp.h"

namespace {

using vantry::Game::UI::PopUpBonusLevelRv;
using vantry::Game::UI::PopupSkinOffer;
using vantry::Game::UI::RvPopupPanel;
using vantry::Game::UI::SkinPartialUnlockPopUp;

// An inactive pop-up of `type` with its video button (video and loading icons), no-thanks button,
// availability controller and fader; `fields` adds to the pop-up's fields.
std::string PopupTemplate(const std::string& type, const std::string& fields = "") {
  // The refs wire the parts as on a real screen: both buttons name component 2, the pop-up, as
  // their click target. The text in `fields` is pasted straight after the screenFader entry, so it
  // has to begin with a comma when it is not empty. Fader has no parent and therefore does not sit
  // below the pop-up.
  return R"({"objects": [
    {"id": 1, "name": "Popup", "active": false, "components": [{"type": "engine.ui.RectTransform"},
      {"type": ")" + type + R"(", "id": 2, "fields": {"rvButton": {"ref": 11}, "noThanksButton": {"ref": 21},
        "rvButtonInteractivityController": {"ref": 3}, "screenFader": {"ref": 4})" + fields + R"(}},
      {"type": "vantry.Game.UI.RvButtonInteractivityController", "id": 3, "fields": {"rvButton": {"ref": 11}, "rvIcon": {"ref": 12}, "loadingIcon": {"ref": 13}}},
      {"type": "vantry.Game.UI.ScreenFader", "id": 4, "fields": {"fadeImg": {"ref": 31}}}]},
    {"id": 10, "name": "Video", "parent": 1, "components": [{"type": "engine.ui.Button", "id": 11,
      "fields": {"onClickCalls": [{"target": {"ref": 2}, "method": "OnRvButtonPressed"}]}}]},
    {"id": 12, "name": "VideoIcon", "parent": 10},
    {"id": 13, "name": "Loading", "parent": 10},
    {"id": 20, "name": "NoThanks", "parent": 1, "components": [{"type": "engine.ui.Button", "id": 21,
      "fields": {"onClickCalls": [{"target": {"ref": 2}, "method": "OnNoThanksButtonPressed"}]}}]},
    {"id": 30, "name": "Fader", "components": [{"type": "engine.ui.Image", "id": 31, "fields": {"color": [0, 0, 0, 0]}}]},
    {"id": 40, "name": "Icon", "parent": 1, "components": [{"type": "engine.ui.Image", "id": 41}]}]})";
}

// The tests share one course: start the services they need, build a pop-up with Make, prepare and
// open it, step frames, then press its buttons by name. The helpers for parts and buttons read
// root, so Make has to come before them.
class RvPopupsTest : public testing_support::PopupsFixture {
 protected:
  // Each call overwrites the same template file and points root at the new pop-up. T has to be the
  // component that `type` names, because the result of GetComponent is dereferenced unchecked.
  template <class T>
  T& Make(const std::string& type, const std::string& fields = "") {
    WriteAsset("templates/Popup.json", PopupTemplate(type, fields));
    root = engine::InstantiateTemplate("Popup", nullptr);
    return *root->GetComponent<T>();
  }
  engine::GameObject& Part(const char* name) const {
    // The fader is looked up in the whole scene, since a search below root would not reach it.
    if (std::string_view(name) == "Fader") return *engine::GameObject::Find("Fader");
    return *FindIn(*root, name);
  }
  engine::Button& Button(const char* name) const { return *Part(name).GetComponent<engine::Button>(); }
  // Presses a button as a finger does: only an interactable, active one reacts.
  void Press(const char* name) {
    // The check covers the parents too, so a press is dropped once the pop-up's object is
    // inactive, even if the button's own flag is still on.
    if (Part(name).ActiveInHierarchy()) Button(name).Press();
  }
  int StoredIndex() const {
    // The default of -1 cannot be mistaken for a level index, so a missing entry fails the
    // comparison.
    return vantry::Commons::Data::Persistence::Instance().GetData<int32_t>(vantry::Commons::Data::CommonData::LevelIndex, -1);
  }
  std::vector<std::string> VideoReports() const {
    std::vector<std::string> out;
    for (const std::string& line : Traces("analytics"))
      if (line.find("REWARDED_VIDEO_FINISHED") != std::string::npos) out.push_back(line);
    return out;
  }
  // The bonus pop-up opened on a created bonus level 5, counting the watched callbacks.
  PopUpBonusLevelRv& OpenBonusPopup(engine::SdkAdsMode ads = engine::SdkAdsMode::Fill) {
    StartAds(ads);
    UseSwitches({true, true});
    // This returns once level 5 has been created, so a later skip has a current level to destroy.
    CreateLevel(5, true);
    auto& popup = Make<PopUpBonusLevelRv>("vantry.Game.UI.PopUpBonusLevelRv");
    // The callback is handed over before opening, and `watched` then counts how often the pop-up
    // reports a finished video.
    popup.PreparePanel([this] { ++watched; });
    popup.Open(0.0f);
    return popup;
  }

  engine::GameObject* root = nullptr;
  int watched = 0;
};

TEST_F(RvPopupsTest, BonusNoThanksAppearsAfterThreeSecondsAndSkipsTheBonusLevelOnceEvenWhenPressedTwice) {
  auto& popup = OpenBonusPopup();
  // 2.5 s is below the three-second delay; the next second takes the total to about 3.5 s, past
  // it.
  StepSeconds(2.5f);
  EXPECT_TRUE(popup.IsOpen());
  EXPECT_FALSE(Part("NoThanks").ActiveSelf());
  StepSeconds(1.0f);
  ASSERT_TRUE(Part("NoThanks").ActiveSelf());
  // Creating level 5 has already left events behind, so they are cleared to count just what the
  // skip causes.
  events.clear();
  Press("NoThanks");
  Press("NoThanks");  // during the closing animation
  Step();
  Press("NoThanks");
  // Skipping moves the stored index from 5 to 6 and builds that level; the counts of one below
  // show that the repeated presses did not skip again.
  StepUntil([&] { return Saw("created 6"); });
  EXPECT_EQ(StoredIndex(), 6);
  EXPECT_EQ(Count(events, "destroying 5"), 1);
  EXPECT_EQ(Count(events, "created 6"), 1);
  EXPECT_EQ(watched, 0);
  EXPECT_EQ(Traces("popup"), (std::vector<std::string>{"popup PopUpBonusLevelRv opened", "popup PopUpBonusLevelRv closed: no thanks"}));
  // The closing animation needs this time before the object is deactivated.
  StepSeconds(0.5f);
  EXPECT_FALSE(root->ActiveSelf());
}

TEST_F(RvPopupsTest, BonusVideoWatchedClosesThePopUpAndKeepsTheBonusLevel) {
  auto& popup = OpenBonusPopup();
  Step(2);
  EXPECT_TRUE(Part("VideoIcon").ActiveSelf());
  EXPECT_FALSE(Part("Loading").ActiveSelf());
  // The fader image starts with alpha 0 in the template, so a value above it after two frames
  // means that the fade has begun.
  EXPECT_GT(Part("Fader").GetComponent<engine::Image>()->color.a, 0.0f);
  Press("Video");
  // The video's result arrives over later frames, so the test waits for the callback, with 120 as
  // the frame limit.
  StepUntil([&] { return watched > 0; }, 120);
  // A second press after the reward must neither start another video nor raise `watched` to 2.
  Press("Video");
  StepSeconds(4.0f);  // past the no-thanks delay: it stays hidden
  EXPECT_EQ(watched, 1);
  EXPECT_FALSE(popup.IsOpen());
  EXPECT_FALSE(Part("NoThanks").ActiveSelf());
  // Watching keeps index 5, unlike the refusal, which goes on to 6.
  EXPECT_EQ(StoredIndex(), 5);
  EXPECT_FALSE(Saw("destroying 5"));
  EXPECT_EQ(VideoReports(), std::vector<std::string>{
                                "analytics REWARDED_VIDEO_FINISHED class 0 [Rewarded_Type :: RV_BonusLevelStart] [Has_Finished_Watching :: True]"});
  EXPECT_FALSE(Part("Fader").GetComponent<engine::Image>()->Enabled());
}

TEST_F(RvPopupsTest, AVideoNotWatchedToTheEndLeavesThePopUpOpenAndIsReported) {
  // In this mode the video can be requested but is not watched to the end, so the reward callback
  // must stay silent.
  auto& popup = OpenBonusPopup(engine::SdkAdsMode::Fail);
  Step(2);
  Press("Video");
  StepSeconds(1.0f);
  EXPECT_TRUE(popup.IsOpen());
  EXPECT_EQ(watched, 0);
  // The size is asserted first because the next line reads element 0.
  ASSERT_EQ(VideoReports().size(), 1u);
  EXPECT_NE(VideoReports()[0].find("[Has_Finished_Watching :: False]"), std::string::npos);
}

TEST_F(RvPopupsTest, WithoutAVideoTheButtonWaitsOnTheLoadingIconAndAPressDoesNothing) {
  auto& popup = OpenBonusPopup(engine::SdkAdsMode::None);
  Step(2);
  EXPECT_FALSE(Button("Video").interactable);
  EXPECT_FALSE(Part("VideoIcon").ActiveSelf());
  EXPECT_TRUE(Part("Loading").ActiveSelf());
  // The handler is called directly, past the disabled button, so the pop-up itself has to cope
  // with there being no video.
  popup.OnRvButtonPressed();
  Step(2);
  EXPECT_TRUE(popup.IsOpen());
  EXPECT_TRUE(VideoReports().empty());
}

// The skin offer's decision, by what the player owns and whether it was offered this run.
TEST_F(RvPopupsTest, SkinOfferPrepares) {
  struct Case {
    const char* name;
    std::string fields;
    bool ownsASkin, openedBefore;
    // A message here means that PreparePanel must throw it, and `prepared` is then not read.
    const char* throws;  // message, or nullptr
    bool prepared;
  };
  // Both default skins are listed, so a player who owns just these counts as having no skin of
  // their own. The error cases leave out one of the two fields or name a product that the
  // catalogue lacks.
  const std::string good = R"(, "offeredSkinData": "Rider_B", "defaultActiveSkins": ["Default_Rider", "Default_Stick"])";
  for (const Case& c : {Case{"a new player", good, false, false, nullptr, true},
                        Case{"owns a skin", good, true, false, nullptr, false},
                        Case{"offered before", good, false, true, nullptr, false},
                        Case{"no skin set", R"(, "defaultActiveSkins": ["Default_Rider"])", false, false, PopupSkinOffer::kMissingReferences, false},
                        Case{"no skin settings", R"(, "offeredSkinData": "Rider_B")", false, false, PopupSkinOffer::kMissingReferences, false},
                        Case{"not a product", R"(, "offeredSkinData": "Rider_Z", "defaultActiveSkins": ["Default_Rider"])", false, false,
                             PopupSkinOffer::kNotAProduct, false}}) {
    SCOPED_TRACE(c.name);
    // A fresh store record per case.
    vantry::Commons::Data::Persistence::ResetForTests();
    // Resetting the instance is not enough: the file is deleted as well, so that the previous
    // case's unlocks cannot be read back.
    std::filesystem::remove(vantry::Commons::Data::Persistence::FilePath());
    StartStore();
    // Rider_A is not among the default skins, so owning it rules out the offer.
    if (c.ownsASkin) Systems::StoreSystem->UnlockSkin("Rider_A", "Test", false, false);
    auto& offer = Make<PopupSkinOffer>("vantry.Game.UI.PopupSkinOffer", c.fields);
    // The offer is really shown and closed here, so that the PreparePanel call below is a second
    // attempt in the same run.
    if (c.openedBefore) {
      ASSERT_TRUE(offer.PreparePanel());
      offer.Open(0.0f);
      Step(2);
      offer.Close(false);
    }
    if (c.throws != nullptr) {
      try {
        offer.PreparePanel();
        // Reached just when PreparePanel returns without throwing, which would otherwise pass
        // unnoticed.
        ADD_FAILURE() << "no error";
      } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), c.throws);
      }
    } else {
      EXPECT_EQ(offer.PreparePanel(), c.prepared);
    }
    // The pop-up is removed and a frame run before the next case builds its own under the same
    // name.
    engine::Destroy(root);
    Step();
  }
}

TEST_F(RvPopupsTest, SkinOfferVideoUnlocksAndEquipsTheSkinAndClosingOpensTheStoreOnItsClass) {
  StartAds();
  auto& store = StartStore();
  auto& offer = Make<PopupSkinOffer>("vantry.Game.UI.PopupSkinOffer",
                                     R"(, "offeredSkinData": "Rider_Gold", "defaultActiveSkins": ["Default_Rider", "Default_Stick"])");
  ASSERT_TRUE(offer.PreparePanel());
  offer.Open(0.0f);
  Step(2);
  Press("Video");
  // The pop-up closes by itself once the video has been watched, so its state serves as the signal
  // to go on.
  StepUntil([&] { return !offer.IsOpen(); }, 120);
  EXPECT_FALSE(store.IsLocked("Rider_Gold"));
  // Rider_Gold is in class 0, so equipping it shows up as the active skin of that class.
  EXPECT_EQ(store.StorePersistence()->GetActiveSkin(0), vantry::Commons::Data::Text("Rider_Gold"));
  EXPECT_EQ(Count(fx, "UI_NewProductUnlocked"), 1);
  // The store is only scheduled at this point; the test checks the step before a further frame can
  // carry it out.
  EXPECT_EQ(store.AutoOpenStep(), vantry::Commons::Store::SystemTypes::StoreAutoOpenStep::WillOpenTheStoreOnTheNextFrame);
  EXPECT_EQ(Traces("popup").back(), "popup PopupSkinOffer closed: video watched, skin unlocked");
  EXPECT_FALSE(offer.PreparePanel());  // once per run
}

TEST_F(RvPopupsTest, SkinOfferNoThanksLeavesTheSkinLockedAndStillOpensTheStore) {
  // No ads are started, since refusing the offer does not depend on a video.
  auto& store = StartStore();
  auto& offer = Make<PopupSkinOffer>("vantry.Game.UI.PopupSkinOffer",
                                     R"(, "offeredSkinData": "Rider_B", "defaultActiveSkins": ["Default_Rider", "Default_Stick"])");
  ASSERT_TRUE(offer.PreparePanel());
  offer.Open(0.0f);
  // The no-thanks button is already usable after 2.5 s here, whereas the bonus pop-up still hides
  // it at that time.
  StepSeconds(2.5f);
  Press("NoThanks");
  Press("NoThanks");
  EXPECT_TRUE(store.IsLocked("Rider_B"));
  // One closing sound for two presses shows that the second was ignored.
  EXPECT_EQ(Count(fx, "UI_CloseWindow"), 1);
  EXPECT_EQ(store.AutoOpenStep(), vantry::Commons::Store::SystemTypes::StoreAutoOpenStep::WillOpenTheStoreOnTheNextFrame);
}

TEST_F(RvPopupsTest, PartialUnlockClaimedByVideoUnlocksTheTargetAndReportsTheClaim) {
  StartAds();
  auto& store = StartStore(3);
  vantry::Commons::Levels::LevelEvents::TriggerLevelCreated(2);  // the third of three levels: 100 %
  ASSERT_NE(store.PartialProductState(), nullptr);
  // The name is copied now because a claim clears the current partial product, and the checks
  // afterwards still need it.
  const std::string target = store.PartialProductState()->Name();
  // This pop-up has an additional field, skinIcon, wired to the Image component 41 on Icon.
  auto& popup = Make<SkinPartialUnlockPopUp>("vantry.Game.UI.SkinPartialUnlockPopUp", R"(, "skinIcon": {"ref": 41})");
  std::vector<bool> closed;
  static_cast<void>(popup.OnPartialSkinPopupClosed.Subscribe([&](bool claimed) { closed.push_back(claimed); }));
  // Setup gives the pop-up its product before it opens, so the claim knows what to unlock.
  popup.Setup(*store.PartialProductState());
  popup.Open(0.0f);
  Step(2);
  Press("Video");
  StepUntil([&] { return !closed.empty(); }, 120);
  // Pressing again after the claim must not add a second entry to `closed` or a second video
  // report.
  Press("Video");
  Step(2);
  EXPECT_EQ(closed, std::vector<bool>{true});
  EXPECT_FALSE(store.IsLocked(target));
  EXPECT_EQ(store.StorePersistence()->CurrentPartialUnlockProduct().value_or(""), "");
  ASSERT_EQ(VideoReports().size(), 1u);
  EXPECT_NE(VideoReports()[0].find("RV_PartialSkinUnlock"), std::string::npos);
}

TEST_F(RvPopupsTest, PartialUnlockRefusedPutsTheSkinBackOnceEvenWhenNoThanksIsPressedTwice) {
  auto& store = StartStore(3);
  // Index 2 again completes the three levels, so there is a target to refuse.
  vantry::Commons::Levels::LevelEvents::TriggerLevelCreated(2);
  ASSERT_NE(store.PartialProductState(), nullptr);
  const std::string target = store.PartialProductState()->Name();
  auto& popup = Make<SkinPartialUnlockPopUp>("vantry.Game.UI.SkinPartialUnlockPopUp");
  std::vector<bool> closed;
  static_cast<void>(popup.OnPartialSkinPopupClosed.Subscribe([&](bool claimed) { closed.push_back(claimed); }));
  popup.Setup(*store.PartialProductState());
  popup.Open(0.0f);
  StepSeconds(2.5f);
  Press("NoThanks");
  Press("NoThanks");
  Step();
  // The list holds one false, so the second press did not raise the event again.
  EXPECT_EQ(closed, std::vector<bool>{false});
  // Refusing leaves the skin locked and also ends its turn as the current partial product, as the
  // next check shows.
  EXPECT_TRUE(store.IsLocked(target));
  EXPECT_EQ(store.StorePersistence()->CurrentPartialUnlockProduct().value_or(""), "");
}

}  // namespace
