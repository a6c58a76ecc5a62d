// The store system: random unlock for coins, reward unlocks, video claims, the partial unlock,
// equipping, the auto-open state machine and the one save per frame.
#include <gtest/gtest.h>

#include "fakes/ContentErrors.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "framework/Data/Persistence.h"
#include "framework/Levels/LevelEvents.h"
#include "framework/Utility/FrameworkError.h"
#include "store/StoreFixture.h"

namespace {

using vantry::Commons::Data::Persistence;
using vantry::Commons::Data::Text;
using vantry::Commons::Levels::LevelEvents;
using vantry::Commons::Store::Data::StorePersistence;
using vantry::Commons::Store::SystemTypes::StoreAutoOpenStep;
using vantry::Commons::Utility::FrameworkError;

// Drives a started store through its public calls and observes it through its record, the coin
// bank, the dispenser's counts and the recorded analytics and ads. Changes take effect in memory
// at once, while the save, the record check and the opening of the store wait for Frames.
// Subscriptions capture locals of the test by reference, so each test drops its own before it
// ends.
class StoreSystemTest : public testing_support::StoreFixture {
 protected:
  // The store after its record check: the equipped defaults are owned.
  Store& Started() {
    Start();
    // The defaults are set on the record directly because an equip request for a product not yet
    // owned does nothing. The record check then finds them equipped and adds them to the owned
    // list.
    store->StorePersistence()->SetActiveProduct("Default_Rider", 0);
    store->StorePersistence()->SetActiveProduct("Default_Stick", 1);
    Frames(40);  // 0.5 s of frames: the record check runs once
    // Tests compare the whole event list, so anything reported while starting is removed.
    analytics.events.clear();
    return *store;
  }
  // Returns a copy, so a list taken before a call can be compared with the one after it.
  std::vector<std::string> Unlocked() const { return store->StorePersistence()->UnlockedSkins(); }
};

TEST_F(StoreSystemTest, TheRecordCheckOwnsTheEquippedProductsHalfASecondIn) {
  Start();
  store->StorePersistence()->SetActiveProduct("Default_Rider", 0);
  // 29 frames of 1/60 s make about 0.483 s, just short of the half second; the next frame reaches
  // it.
  Frames(29);  // 29/60 s
  EXPECT_FALSE(store->StorePersistence()->IsUnlocked("Default_Rider"));
  Frames(1);
  EXPECT_EQ(Unlocked(), (std::vector<std::string>{"Default_Rider"}));
  // Another full second. The record accepts the same name twice, so a check that ran again and
  // added blindly would show up as a second entry.
  Frames(60);
  EXPECT_EQ(Unlocked(), (std::vector<std::string>{"Default_Rider"}));
}

// With the rider class and its basic subclass selected, only Rider_A and Rider_B can be drawn.
// Rider_Gold is legendary and stays out, so the third attempt finds nothing.
TEST_F(StoreSystemTest, RandomUnlockChargesTheCurrentPriceOnceAndOnlyWhenSomethingIsLeft) {
  Started();
  std::vector<std::string> order;
  auto purchase = Store::OnPurchaseEvent.Subscribe([&] { order.push_back("purchase"); });
  auto reveal = store->OnPlayRandomUnlockAnimation.Subscribe([&](std::string name) { order.push_back("reveal " + name); });

  // One coin short of the first price: neither the charge nor the events may happen.
  Bank().AddSoftCurrency(99);
  store->OnRandomUnlock();  // 100 needed
  EXPECT_EQ(Bank().SoftCurrencyAmount(), 99);
  EXPECT_TRUE(order.empty());

  Bank().AddSoftCurrency(1000);
  store->OnRandomUnlock();
  store->OnRandomUnlock();
  EXPECT_EQ(Bank().SoftCurrencyAmount(), 1099 - 100 - 200);  // priced before each count rose
  ASSERT_EQ(order.size(), 4u);
  EXPECT_EQ(order[0], "purchase");
  // Which rider comes first is random, so only the start of the name is checked.
  EXPECT_TRUE(order[1].starts_with("reveal Rider_"));
  EXPECT_EQ(store->CurrentUnlockPrice(), 300);

  // Only the defaults and the equipped are left in the basic riders: nothing is charged.
  store->OnRandomUnlock();
  // 799 coins would cover the price of 300, so the refusal comes from the empty choice and not
  // from the balance.
  EXPECT_EQ(Bank().SoftCurrencyAmount(), 799);
  EXPECT_EQ(order.size(), 4u);
  EXPECT_EQ(analytics.events.size(), 2u);
  EXPECT_TRUE(analytics.events[0].starts_with("USER_UNLOCKED_STORE_SKIN Name=Rider_"));
  // This event is static and outlives the store. Left subscribed, the handler would write to a
  // destroyed list when a later test buys something.
  Store::OnPurchaseEvent.Unsubscribe(purchase);
  store->OnPlayRandomUnlockAnimation.Unsubscribe(reveal);
}

TEST_F(StoreSystemTest, TheCoinsAndTheUnlockReachTheFileInOneSaveAtTheEndOfTheFrame) {
  Started();
  Bank().AddSoftCurrency(150);
  store->OnRandomUnlock();
  store->ActivateProductRequest("Default_Stick", false);
  // Both calls only mark the save as pending; no frame has run since the coins were added.
  EXPECT_TRUE(store->HasPendingSave());
  // Nothing written yet: a new store read from the file knows nothing of the unlock.
  Persistence::ResetForTests();
  // The default of -1 comes back because the file has no coin entry yet.
  EXPECT_EQ(Persistence::Instance().GetData<int32_t>(10001, -1), -1);
  Persistence::ResetForTests();
  Started();  // a fresh store on the same process state, for the rest of the test
  Bank().AddSoftCurrency(150);
  store->OnRandomUnlock();
  Frames();
  EXPECT_FALSE(store->HasPendingSave());
  Persistence::ResetForTests();
  // 150 coins less the first price of 100. The reset lost the earlier unlock along with its coins,
  // so the balance starts from zero and the price is not yet 200.
  EXPECT_EQ(Persistence::Instance().GetData<int32_t>(10001, -1), 50);
  auto shape = Persistence::Instance().GetData<std::shared_ptr<StorePersistence>>(200, nullptr);
  ASSERT_TRUE(shape && shape->unlockedProducts);
  EXPECT_EQ(shape->unlockedProducts->Count(), 3);  // both defaults and the one bought
}

TEST_F(StoreSystemTest, UnlockTypesReportOrFailBeforeAnyChange) {
  Started();
  // Unlock types and the event each one reports. A null event marks a type that is accepted but
  // reports nothing.
  const struct {
    const char* type;
    const char* event;
  } cases[] = {
      {"ChestRoom", "USER_UNLOCKED_CHESTROOM_SKIN Name=Rider_A"},
      {"DailyLoginUnlock", "USER_UNLOCKED_DAILY_LOGIN_SKIN Name=Rider_A"},
      {"SkinOfferPopup", "USER_UNLOCKED_SKIN_OFFER_POPUP_SKIN Name=Rider_A"},
      {"GamifiedRvReward", "USER_UNLOCKED_GAMIFIED_RV_SKIN Name=Rider_A"},
      {"Missions", "USER_UNLOCKED_MISSION_SKIN Name=Rider_A"},
      {"Test", nullptr},
      {"DeveloperMenuUnlock", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    analytics.events.clear();
    // Called on its own, this reports the unlock without performing it: the count checked at the
    // end is still 0.
    store->HandleProductUnlockType(c.type, "Rider_A");
    EXPECT_EQ(analytics.events, c.event ? std::vector<std::string>{c.event} : std::vector<std::string>{});
  }
  // Taken before the failing call, to show that an unknown type throws before the product is added
  // or counted.
  const auto before = Unlocked();
  try {
    store->UnlockSkin("Rider_A", "Shop", false, false);
    FAIL();
  } catch (const FrameworkError& e) {
    EXPECT_EQ(e.GetKind(), FrameworkError::Kind::ArgumentOutOfRange);
    EXPECT_EQ(e.ParamName(), "productUnlockType");
  }
  EXPECT_EQ(Unlocked(), before);
  EXPECT_EQ(dispenser->UnlockedCount(0), 0);
}

TEST_F(StoreSystemTest, AnOwnedProductUnlockedAgainIsNotCountedTowardsThePrice) {
  Started();
  // Counted, which raises the rider count to 1. The same product unlocked again below adds neither
  // a count nor a second entry in the list.
  store->UnlockSkin("Rider_A", "ChestRoom", false, false);
  store->UnlockSkin("Rider_A", "SkinOfferPopup", false, false);
  store->UnlockSkin("Rider_B", "DailyLoginUnlock", true, false);  // bypasses the count
  EXPECT_EQ(dispenser->UnlockedCount(0), 1);
  // With one counted unlock the next rider is the second on the curve: 100 + 100 = 200. Had all
  // three calls counted, it would be past 300's place on the curve.
  EXPECT_EQ(store->CurrentUnlockPrice(), 200);
  EXPECT_EQ(Unlocked(), (std::vector<std::string>{"Default_Rider", "Default_Stick", "Rider_A", "Rider_B"}));
}

TEST_F(StoreSystemTest, VideoClaimsStepUpAndTheLastOneUnlocksAndEquipsWithoutRaisingThePrice) {
  Started();
  std::vector<std::string> equipped;
  auto token = Store::OnActivateProduct.Subscribe([&](std::string name, int c) { equipped.push_back(name + " " + std::to_string(c)); });
  // Requesting a locked video rider does not equip it but reports where its claim stands.
  // CurrentStep is -1 because no video has been rewarded yet, and MaxStep is the catalogue's 3 for
  // legendary riders.
  store->ActivateProductRequest("Rider_Gold", false);
  EXPECT_EQ(analytics.events, (std::vector<std::string>{"USER_COMPLETED_RVUNLOCKABLE_SKIN_STEP Name=Rider_Gold CurrentStep=-1 MaxStep=3"}));
  analytics.events.clear();

  store->ProcessRvClaimAttemptFor("Rider_Gold");
  ads.Finish(false);  // no reward: nothing changes, the completion is reported
  EXPECT_EQ(ads.completed, (std::vector<std::string>{"completed Rewarded_Type=RV_Store_RVUnlockable_Skin_Claim_Step Has_Finished_Watching=false"}));
  EXPECT_EQ(store->StorePersistence()->GetProductRvPartialUnlockStatus("Rider_Gold"), -1);
  EXPECT_TRUE(analytics.events.empty());

  // Progress goes from -1 to 1, then to 2. The third reward reaches the limit of 3, so it reports
  // the claim instead of a third step, unlocks the rider and equips it.
  for (int video = 1; video <= 3; ++video) {
    store->ProcessRvClaimAttemptFor("Rider_Gold");
    ads.Finish(true);
  }
  EXPECT_EQ(analytics.events, (std::vector<std::string>{
                                  "USER_COMPLETED_RVUNLOCKABLE_SKIN_STEP Name=Rider_Gold CurrentStep=1 MaxStep=3",
                                  "USER_COMPLETED_RVUNLOCKABLE_SKIN_STEP Name=Rider_Gold CurrentStep=2 MaxStep=3",
                                  "USER_CLAIMED_RVUNLOCKABLE_SKIN Name=Rider_Gold",
                              }));
  EXPECT_EQ(equipped, (std::vector<std::string>{"Rider_Gold 0"}));
  EXPECT_EQ(store->StorePersistence()->GetActiveSkin(0), Text("Rider_Gold"));
  // The claim removes the progress entry, so the status reads as if no video had been watched.
  EXPECT_EQ(store->StorePersistence()->GetProductRvPartialUnlockStatus("Rider_Gold"), -1);
  // The claim bypasses the count, so the first coin unlock still costs 100.
  EXPECT_EQ(store->CurrentUnlockPrice(), 100);
  int state = 0, limit = 0;
  EXPECT_FALSE(store->CheckProductRvClaimable("Rider_Gold", state, limit));
  Store::OnActivateProduct.Unsubscribe(token);
}

TEST_F(StoreSystemTest, EquippingALockedProductDoesNothing) {
  Started();
  // Even with a video offered, a locked product shows no ad. The offer is for owned products that
  // wait for a claim.
  store->ActivateProductRequest("Rider_A", true);
  EXPECT_EQ(store->StorePersistence()->GetActiveSkin(0), Text("Default_Rider"));
  EXPECT_TRUE(ads.shown.empty());
}

TEST_F(StoreSystemTest, PartialUnlockProgressRunsOverTheLevelsAndRedrawsAnOwnedTarget) {
  settings->isUsingPartialUnlock = true;
  Started();
  // Level numbers start at 0, so level 0 of 3 already fills a third and level 2 fills the bar.
  // With one level per unlock the bar is full at once.
  const struct {
    int levelCount, level;
    float perc;
  } cases[] = {{3, 0, 1.0f / 3}, {3, 1, 2.0f / 3}, {3, 2, 1.0f}, {3, 5, 1.0f}, {1, 0, 1.0f}, {1, 7, 1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.levelCount) + " levels, level " + std::to_string(c.level));
    // The store holds a pointer to these settings, so the new count applies at the next level
    // without a restart.
    settings->partialUnlockLevelCount = c.levelCount;
    LevelEvents::TriggerLevelCreated(c.level);
    ASSERT_NE(store->PartialProductState(), nullptr);
    EXPECT_FLOAT_EQ(store->PartialProductState()->Perc(), c.perc);
  }
  settings->partialUnlockLevelCount = 3;
  const std::string target = store->PartialProductState()->Name();
  // The target is drawn from the locked riders of both subclasses. Default_Rider is out, and so is
  // Stick_A, which belongs to the other class.
  EXPECT_TRUE(target == "Rider_A" || target == "Rider_B" || target == "Rider_Gold") << target;
  // Another route unlocks the target: the next level draws the other one.
  store->UnlockSkin(target, "SkinOfferPopup", false, false);
  // The owned target is replaced when a level is created, not at the moment of the unlock.
  LevelEvents::TriggerLevelCreated(3);
  const std::string next = store->StorePersistence()->CurrentPartialUnlockProduct().value_or("");
  EXPECT_NE(next, target);
  EXPECT_FALSE(next.empty());
  EXPECT_EQ(store->PartialProductState()->Name(), next);

  // The partial unlock at 100 %: unlocked once, counted once, equipped.
  const int countBefore = dispenser->UnlockedCount(0);
  store->RequestPartialSkinUnlock();
  const auto owned = Unlocked();
  // Counting the entries matters because the record would keep a duplicate, which a plain
  // ownership check would miss.
  EXPECT_EQ(std::count(owned.begin(), owned.end(), next), 1);
  EXPECT_EQ(dispenser->UnlockedCount(0), countBefore + 1);
  EXPECT_EQ(store->StorePersistence()->GetActiveSkin(0), Text(next));
  store->ResetPartialSkinState(false);
  // The reset stores an empty name, not a null one, so readers have to treat both as no target.
  EXPECT_EQ(store->StorePersistence()->CurrentPartialUnlockProduct(), Text(""));
}

TEST_F(StoreSystemTest, AutoOpenFollowsItsStateMachine) {
  Started();
  std::vector<std::string> seen;
  auto cls = store->OnUpdateProductClass.Subscribe([&](std::optional<int> c) { seen.push_back(c ? "class " + std::to_string(*c) : "class null"); });
  // Choosing a class while the store is closed only stores the choice. The event is meant for an
  // open store, where the podium and the shelves follow it.
  store->SetCurrentStoreClass(0);  // closed: nothing raised
  EXPECT_TRUE(seen.empty());

  store->SetToAutoOpenStoreOnNewLevelLoad();  // the success screen: the settings' class
  // Opening takes two steps: the created level arms it, and the next frame opens the store with
  // the class from the settings, which is 1 in the fixture.
  LevelEvents::TriggerLevelCreated(1);
  EXPECT_EQ(store->AutoOpenStep(), StoreAutoOpenStep::WillOpenTheStoreOnTheNextFrame);
  Frames();
  EXPECT_TRUE(store->IsStoreOpen());
  EXPECT_EQ(seen, (std::vector<std::string>{"class 1"}));
  store->StoreClosed();
  EXPECT_EQ(seen.back(), "class null");
  EXPECT_EQ(analytics.events.back(), "STORE_CLOSED HasSpentCurrency=false");

  // Set to legendary first, so that the 0 seen after opening must come from the settings and not
  // from what was chosen before.
  store->SetCurrentStoreSubclass(1);
  // The argument 0 overrides the settings' class 1.
  store->SetToAutoOpenStoreOnNewLevelLoad(0);  // the chest room: the won class, the settings' subclass
  LevelEvents::TriggerLevelCreated(2);
  Frames();
  EXPECT_EQ(store->CurrentActiveStoreClass(), 0);
  EXPECT_EQ(store->CurrentActiveStoreSubclass(), 0);
  store->StoreClosed();

  store->SetImmediateOpenStoreOnNextFrame();
  LevelEvents::TriggerLevelCreated(3);  // a level created first cancels the open
  Frames();
  EXPECT_FALSE(store->IsStoreOpen());
  // The cancelled request also returns the machine to Idle, so a later frame does not open the
  // store after all.
  EXPECT_EQ(store->AutoOpenStep(), StoreAutoOpenStep::Idle);
  store->OnUpdateProductClass.Unsubscribe(cls);
}

TEST_F(StoreSystemTest, UnlockAllOwnsEveryProductAndRefreshReportsTheEquipped) {
  Started();
  store->UnlockAll("DeveloperMenuUnlock", false);
  // Equal sizes also show that the two defaults, owned already, were not added a second time.
  EXPECT_EQ(Unlocked().size(), catalogue->Record().size());
  // Rider_A, Rider_B and Rider_Gold are counted; Default_Rider was owned beforehand and is not.
  EXPECT_EQ(dispenser->UnlockedCount(0), 3);
  std::vector<std::string> equipped;
  auto token = store->OnProductEquiped.Subscribe([&](std::string name) { equipped.push_back(name); });
  store->RequestCurrentProductUpdate();
  // One event per class, in class order. Unlocking everything left the equipped products as they
  // were.
  EXPECT_EQ(equipped, (std::vector<std::string>{"Default_Rider", "Default_Stick"}));
  store->OnProductEquiped.Unsubscribe(token);
}

}  // namespace

namespace {

TEST_F(StoreSystemTest, AProductWaitingForAClaimIsEquippedOnlyAfterARewardedVideo) {
  Started();
  // The last argument marks the product as waiting for a claim: it is owned, but cannot be
  // equipped until a video is rewarded.
  store->UnlockSkin("Rider_A", "ChestRoom", false, true);
  store->ActivateProductRequest("Rider_A", false);  // no video offered: nothing
  EXPECT_TRUE(ads.shown.empty());
  store->ActivateProductRequest("Rider_A", true);
  EXPECT_EQ(ads.shown, (std::vector<std::string>{"RV_Unclaimed_Product_Claim"}));
  // An unfinished video leaves the product unclaimed, so it can be offered again below.
  ads.Finish(false);
  EXPECT_EQ(store->StorePersistence()->GetActiveSkin(0), Text("Default_Rider"));
  store->ActivateProductRequest("Rider_A", true);
  ads.Finish(true);
  // The result is optional: false means owned and claimed, while a locked product would give no
  // value and fail here.
  EXPECT_EQ(store->StorePersistence()->IsUnclaimed("Rider_A"), false);
  EXPECT_EQ(store->StorePersistence()->GetActiveSkin(0), Text("Rider_A"));
}

TEST_F(StoreSystemTest, BrokenSettingsNameTheirField) {
  // Each case breaks one field, and the error has to name that field along with the settings file.
  const struct {
    const char* label;
    std::function<void(vantry::Commons::Store::SystemTypes::Settings&)> breakIt;
    const char* field;
  } cases[] = {
      {"no catalogue", [](auto& s) { s.dataHolder.asset.reset(); }, "settings.dataHolder"},
      {"no dispenser", [](auto& s) { s.productPriceDispenser.asset.reset(); }, "settings.productPriceDispenser"},
      {"no level per partial unlock", [](auto& s) { s.partialUnlockLevelCount = 0; }, "settings.partialUnlockLevelCount"},
      {"a class without a price holder", [](auto& s) { s.productTypePrices.prices.pop_back(); }, "settings.productTypePrices"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case works on its own copy. Resetting an asset there drops only the copy's pointer, so
    // the fixture's settings stay whole for the last check.
    auto broken = *settings;
    c.breakIt(broken);
    fakes::ExpectContentError([&](const std::string& f) { broken.Check(f); }, "assets/settings/Store/StoreSystemParameters.json", c.field);
  }
  EXPECT_NO_THROW(settings->Check("x"));
}

}  // namespace

namespace {

TEST_F(StoreSystemTest, TheRandomPickOffersOnlyLockedProductsThatNoOtherRuleHolds) {
  // Unlike Default_Rider, this one is neither equipped nor owned, so its name alone keeps it out
  // of the draw.
  catalogue->productRecord.push_back({"DefaultBlue_Rider", "", 0, 0});  // "Default…" is never offered
  Started();
  store->SetSkinClaimedByMission("Rider_B");
  // Collects the distinct names from 30 draws. With two equally likely names, the chance of
  // missing one is about two in a billion, so the set shows the whole choice.
  auto picks = [&](std::optional<int> subclass) {
    std::set<std::string> names;
    for (int i = 0; i < 30; ++i) names.insert(store->GetRandomProductName(0, true, subclass));
    return names;
  };
  // No subclass means both are drawn from. Rider_B is missing because a mission holds it.
  EXPECT_EQ(picks(std::nullopt), (std::set<std::string>{"Rider_A", "Rider_Gold"}));
  EXPECT_EQ(picks(1), (std::set<std::string>{"Rider_Gold"}));
  // The partial unlock's target is held back too, which leaves Rider_A alone.
  store->StorePersistence()->SetCurrentPartialUnlockProductTo(std::string("Rider_Gold"));
  EXPECT_EQ(picks(std::nullopt), (std::set<std::string>{"Rider_A"}));
  store->UnlockSkin("Rider_A", "Test", false, false);
  // Rider_A is owned, Rider_B held by the mission and Rider_Gold by the partial unlock. An empty
  // choice gives an empty name here and a null pointer from the call that returns the product's
  // data.
  EXPECT_EQ(picks(std::nullopt), (std::set<std::string>{""}));
  EXPECT_EQ(store->GetRandomLockedProductDataOfType(0, true), nullptr);
  store->UnlockSkin("Rider_B", "Missions", false, false);  // a mission unlock frees the name, but it is owned now
  EXPECT_EQ(picks(std::nullopt), (std::set<std::string>{""}));
}

}  // namespace
