/*
 * Tests the layer between the game and an ad adapter: start-up, loading, showing, and the timers
 * that step in when an adapter stays silent. Three kinds of adapter are used: a stub that answers
 * after delays, one that does not answer at all, and one whose events the test reports by hand.
 * Calls go from the ad system to its provider, and events come back through the layer to a
 * Recorder that turns them into text. A test adds its listener before Initialize and then moves
 * time with Advance, which ticks the timers without running engine frames. Most checks advance to
 * just before or just after a time limit.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "fakes/EngineFixture.h"
#include "fakes/LogCapture.h"
#include "framework/Advertisements/AdSystemBase.h"
#include "framework/Advertisements/EditorStub/StubAdSystemProvider.h"
#include "framework/Utility/Timer/TimerUtility.h"

namespace {

using namespace vantry::Commons::Advertisements;
using Common::RewardedVideoProvider;
using EditorStub::StubAdSystemProvider;
using EditorStub::StubAdSystemView;
using RV = RewardedVideoProvider;
using IS = InterstitialProviderBase;

// Records every event as text, in order.
class Recorder : public IAdSystemListener {
 public:
  std::vector<std::string> log;
  // One decimal keeps the text stable for a float amount, as in "reward Test Reward 5.1".
  void OnRewardEvent(const std::string& n, float a) override { char amount[16];
    std::snprintf(amount, sizeof amount, "%.1f", a);
    log.push_back("reward " + n + " " + amount);
  }
  void OnRewardedVideoBufferEvent(RV::RewardedVideoBufferEvents e) override {
    // Any event other than Loaded is written as a failure.
    log.push_back(e == RV::RewardedVideoBufferEvents::Loaded ? "rv loaded" : "rv load failed");
  }
  void OnRewardedVideoInteractionEvent(RV::RewardedVideoInteractionEvents) override { log.push_back("rv interaction"); }
  void OnRewardedVideoDisplayEvent(RV::RewardedVideoDisplayEvents e) override {
    // Indexed by the enum's numeric value, so the order must match its declaration: 0 closed, 1
    // failed, 2 expired, 3 shown.
    static const char* names[] = {"rv closed", "rv failed", "rv expired", "rv shown"};
    log.push_back(names[static_cast<int>(e)]);
  }
  void OnInterstitialBufferEvent(IS::InterstitialBufferEvents e) override {
    log.push_back(e == IS::InterstitialBufferEvents::Loaded ? "is loaded" : "is load failed");
  }
  void OnInterstitialInteractionEvent(IS::InterstitialInteractionEvents e) override {
    // Also indexed by enum value; 0 is dismissed, which the EndBeforeShown rows rely on.
    static const char* names[] = {"is dismissed", "is expired", "is clicked", "is shown"};
    log.push_back(names[static_cast<int>(e)]);
  }
  void OnBannerBufferEvent(Common::BannerProviderBase::BannerBufferEvents e) override {
    log.push_back(e == Common::BannerProviderBase::BannerBufferEvents::Loaded ? "banner loaded" : "banner failed");
  }
  // Left out of the log, so banner interactions cannot disturb the exact comparisons.
  void OnBannerInteractionEvent(Common::BannerProviderBase::BannerInteractionEvents) override {}
  void OnSystemInitializationResult(SdkInitializationResult r) override {
    log.push_back(r == SdkInitializationResult::Success ? "init ok" : "init failed");
  }
  void OnSystemStateUpdate(bool busy) override { log.push_back(busy ? "busy" : "idle"); }
};

// The provider is a public member so that tests can reach its view; it is owned here, and the
// layer only borrows a pointer to it.
class StubAdSystem : public AdSystemBase {
 public:
  StubAdSystemProvider provider;

 protected:
  Common::AdSystemProviderBase* GetAdSystemProvider() override { return &provider; }
};

// An adapter that never answers, to show the layer's time-outs.
class SilentProvider : public Common::AdSystemProviderBase {
 public:
  SilentProvider() : AdSystemProviderBase("unit", "", "") {}
  // The counters see restarts as well as the first start, while the base calls still do the real
  // work of keeping the listener.
  int initializeCalls = 0;
  int releaseCalls = 0;
  bool connected = false;
  void Initialize(IAdSystemListener* l) override {
    ++initializeCalls;
    AdSystemProviderBase::Initialize(l);
  }
  void Release() override {
    ++releaseCalls;
    AdSystemProviderBase::Release();
  }
  // A plain flag: setting it by hand gives an adapter that counts as connected without having
  // reported a start-up result.
  bool IsConnected() const override { return connected; }
  void SetIsConnected(bool c) override { connected = c; }

 protected:
  // Builds no providers, so requests to load or show get no answer and only the layer's own timers
  // can end them.
  void Setup() override {}
};

class SilentAdSystem : public AdSystemBase {
 public:
  SilentProvider provider;

 protected:
  Common::AdSystemProviderBase* GetAdSystemProvider() override { return &provider; }
};

// An adapter whose providers record requests; the test reports events through Report().
class ScriptedProvider : public Common::AdSystemProviderBase {
 public:
  ScriptedProvider() : AdSystemProviderBase("unit", "unit", "") {}
  int rewardedLoads = 0;
  int interstitialRequests = 0;
  bool IsConnected() const override { return true; }
  void SetIsConnected(bool) override {}
  // Gives the test the listener that the layer handed to the adapter, so events pass through the
  // layer before the Recorder sees them. It needs Initialize to have run.
  IAdSystemListener* Report() const { return listener; }

 protected:
  void Setup() override {
    // These providers only count requests. They refer back to the ScriptedProvider that owns them,
    // so the reference stays valid for their whole life.
    struct Rewarded : RV {
      // The base gets null for all four arguments because the events are raised through Report()
      // instead.
      explicit Rewarded(ScriptedProvider& p) : RV(nullptr, nullptr, nullptr, nullptr), owner(p) {}
      void Show() override {}
      void Load() override { ++owner.rewardedLoads; }
      // Reports an ad as available whatever was loaded, so a show request does not depend on a
      // load event.
      bool IsAvailable() override { return true; }
      ScriptedProvider& owner;
    };
    struct Interstitial : IS {
      explicit Interstitial(ScriptedProvider& p) : IS(nullptr, nullptr), owner(p) {}
      void Request() override { ++owner.interstitialRequests; }
      void Show() override {}
      bool IsAvailable() override { return true; }
      ScriptedProvider& owner;
    };
    rewarded = std::make_unique<Rewarded>(*this);
    interstitial = std::make_unique<Interstitial>(*this);
  }
};

class ScriptedAdSystem : public AdSystemBase {
 public:
  ScriptedProvider provider;

 protected:
  Common::AdSystemProviderBase* GetAdSystemProvider() override { return &provider; }
};

class AdvertisingLayerTest : public testing_support::EngineFixture {
 protected:
  // Ticks in steps of 0.1 s. Rounding could leave the sum just under the target and add one tick
  // too many; the 1e-4 margin stops that, so 0.2 gives two ticks.
  void Advance(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += 0.1f) {
      // The clock and frame number carry on between calls, so delays add up: Advance(4.9f) and
      // then Advance(0.2f) ends at 5.1 s.
      now_ += 0.1;
      timers_.Tick(0.1f, now_, ++frame_);
    }
  }
  // The ad systems are not handed this object, yet its ticks drive their delays. As a fixture
  // member it exists before a test creates its system and outlives it.
  vantry::Commons::Utility::Timer::TimerUtility timers_{0.0};
  double now_ = 0;
  uint64_t frame_ = 0;
  Recorder recorder_;
};

TEST_F(AdvertisingLayerTest, InitializeBeforeReadingListenersIsRefused) {
  StubAdSystem system;
  try {
    // Listeners() has not been called yet, which is what the refusal is about; the other tests add
    // a listener first.
    system.Initialize();
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "No event listeners set. Initialization callback might be lost.");
  }
  // The exception must come before any connection is made.
  EXPECT_FALSE(system.IsConnected());
}

TEST_F(AdvertisingLayerTest, StubConnectsAfterFiveSecondsThenLoadsBothFormats) {
  StubAdSystem system;
  system.Listeners().Add(&recorder_);
  system.Initialize();
  // Stops just short of the 5-second connection delay; the next 0.2 s crosses it.
  Advance(4.9f);
  EXPECT_TRUE(recorder_.log.empty());
  Advance(0.2f);
  EXPECT_EQ(recorder_.log, std::vector<std::string>{"init ok"});
  // Connecting starts both loads by itself, with no request from the test. They are done by 7.1 s,
  // the time other tests advance to when they need loaded ads.
  Advance(2.0f);
  // Both loads end in one tick; the timer list reports the later-registered one first.
  EXPECT_EQ(recorder_.log, (std::vector<std::string>{"init ok", "rv loaded", "is loaded"}));
  EXPECT_TRUE(system.RewardedVideo().IsAvailable());
  EXPECT_TRUE(system.Interstitial().IsAvailable());
}

TEST_F(AdvertisingLayerTest, WatchedRewardedGrantsTheRewardThenClosesAndReloads) {
  StubAdSystem system;
  system.Listeners().Add(&recorder_);
  system.Initialize();
  Advance(7.1f);
  // Drops the start-up events so that the comparison below covers the show alone.
  recorder_.log.clear();
  system.RewardedVideo().Show();
  // The panel does not open at once; 0.6 s is enough for it to appear.
  Advance(0.6f);
  ASSERT_NE(system.provider.View(), nullptr);
  EXPECT_TRUE(system.provider.View()->PanelShown(StubAdSystemView::PanelType::Rewarded));
  system.provider.View()->Click(StubAdSystemView::ButtonTypes::Watched);
  // The order is part of the contract: the reward comes before the close, and the layer is idle
  // again before listeners hear that the video closed.
  EXPECT_EQ(recorder_.log, (std::vector<std::string>{"busy", "rv shown", "reward Test Reward 5.1", "idle", "rv closed"}));
  Advance(2.1f);
  EXPECT_EQ(recorder_.log.back(), "rv loaded") << "a new load starts at once after closing";
  // Nothing times out later: the play watchdog was disarmed.
  Advance(20);
  // 20 s is longer than the 15-second limit on an unanswered show, so a timer left running would
  // have added an entry.
  EXPECT_EQ(recorder_.log.back(), "rv loaded");
}

TEST_F(AdvertisingLayerTest, TimeoutButtonFailsWithoutRewardAndNoLaterTimeoutFires) {
  StubAdSystem system;
  system.Listeners().Add(&recorder_);
  system.Initialize();
  Advance(7.1f);
  recorder_.log.clear();
  system.RewardedVideo().Show();
  Advance(0.6f);
  system.provider.View()->Click(StubAdSystemView::ButtonTypes::Timeout);
  EXPECT_EQ(recorder_.log, (std::vector<std::string>{"busy", "rv shown", "idle", "rv failed"}));
  Advance(30);
  // The one failure is the click's own; 30 s would have been enough for the 15-second play timer
  // to add another.
  EXPECT_EQ(std::count(recorder_.log.begin(), recorder_.log.end(), "rv failed"), 1);
}

TEST_F(AdvertisingLayerTest, ShowWithoutShownTimesOutAndReloadsFiveSecondsLater) {
  SilentAdSystem system;
  // Without this the adapter would count as unconnected, and an early request can restart it
  // instead of being passed on.
  system.provider.connected = true;
  system.Listeners().Add(&recorder_);
  system.Initialize();
  system.RewardedVideo().Show();
  // Just past the 15-second limit for a show that is never confirmed. The layer goes back to idle
  // before it reports the failure.
  Advance(15.1f);
  EXPECT_EQ(recorder_.log, (std::vector<std::string>{"busy", "idle", "rv failed"}));
  // Reaches 20.1 s, just past the 5-second wait between the failure and the reload.
  Advance(5.0f);
  // The reload arms the load watchdog; 10 s later it reports a failed load and schedules again.
  Advance(10.1f);
  EXPECT_EQ(recorder_.log.back(), "rv load failed");
}

TEST_F(AdvertisingLayerTest, SilentAdapterIsRestartedEveryTwentySeconds) {
  SilentAdSystem system;
  system.Listeners().Add(&recorder_);
  system.Initialize();
  Advance(20.1f);
  // The layer reports the failure itself, since this adapter sends nothing.
  EXPECT_EQ(recorder_.log, (std::vector<std::string>{"idle", "init failed"}));
  EXPECT_EQ(system.provider.releaseCalls, 1);
  // One call from the test and one from the restart, which released the adapter first.
  EXPECT_EQ(system.provider.initializeCalls, 2);
  // Now at 40.1 s, past the second 20-second period, so the restarts go on.
  Advance(20.0f);
  EXPECT_EQ(system.provider.initializeCalls, 3);
}

TEST_F(AdvertisingLayerTest, ASecondInitializeFromInsideAStartUpTimeOutOnlyWarns) {
  SilentAdSystem system;
  // A listener that starts the ad system again when its start-up is reported failed.
  struct Reinitializer : Recorder {
    AdSystemBase* system = nullptr;
    void OnSystemInitializationResult(SdkInitializationResult r) override {
      Recorder::OnSystemInitializationResult(r);
      // Calls back into Initialize while the layer is still reporting the failed start-up, which
      // is the re-entrant case under test.
      system->Initialize();
    }
  } listener;
  // Set before Initialize, because the handler uses the pointer without checking it.
  listener.system = &system;
  system.Listeners().Add(&listener);
  system.Initialize();
  // Created after the first Initialize, so the single warning expected below must come from the
  // nested call.
  fakes::LogCapture log;
  Advance(20.1f);
  EXPECT_EQ(listener.log, (std::vector<std::string>{"idle", "init failed"}));
  EXPECT_EQ(log.Warnings(),
            std::vector<std::string>{"[AdSystemBase] Initialize called again; the ad system is already initialised"});
  EXPECT_EQ(system.provider.initializeCalls, 2) << "the running rekindler restarted the adapter";
  Advance(20.0f);
  // Still one start per 20 s: a second restart timer set off by the nested call would have raised
  // the count faster.
  EXPECT_EQ(system.provider.initializeCalls, 3);
}

TEST_F(AdvertisingLayerTest, ALoadRequestBeforeConnectingRestartsTheAdapter) {
  StubAdSystem system;
  system.Listeners().Add(&recorder_);
  system.Initialize();
  Advance(1.0f);
  system.RewardedVideo().Load();  // not connected yet: restart
  // At 5.5 s the first start has reported (due at 5 s) but the restart made at 1 s has not (due at
  // 6 s).
  Advance(4.5f);
  EXPECT_EQ(recorder_.log, std::vector<std::string>{"init ok"}) << "the first Initialize still reports";
  // At 6.5 s the restart's report has arrived too.
  Advance(1.0f);
  EXPECT_EQ(std::count(recorder_.log.begin(), recorder_.log.end(), "init ok"), 2) << "the restart reports 5 s after it";
}

TEST_F(AdvertisingLayerTest, BannerShowsAfterOneSecondAndAnUnansweredOneFailsOnce) {
  StubAdSystem system;
  system.Listeners().Add(&recorder_);
  system.Initialize();
  Advance(5.1f);
  system.Banner().LoadAndShowBanner(Common::IBannerProvider::BannerPositionType::TopCenter,
                                    Common::IBannerProvider::MaxAdSize::Width320Height50);
  // The banner panel opens one second after the request.
  Advance(1.1f);
  EXPECT_TRUE(system.Banner().IsShown());
  EXPECT_TRUE(system.provider.View()->PanelShown(StubAdSystemView::PanelType::Banner));

  SilentAdSystem silent;
  silent.provider.connected = true;
  // Both systems run on the same timers, so the silent one gets its own recorder to keep the
  // stub's events out of the count.
  Recorder other;
  silent.Listeners().Add(&other);
  silent.Initialize();
  silent.Banner().LoadAndShowBanner(Common::IBannerProvider::BannerPositionType::TopCenter,
                                    Common::IBannerProvider::MaxAdSize::Width320Height50);
  Advance(30);
  // Exactly one failure in 30 s shows that the banner time-out does not repeat.
  EXPECT_EQ(std::count(other.log.begin(), other.log.end(), "banner failed"), 1);
}

TEST_F(AdvertisingLayerTest, ListenersHearEventsLastAddedFirstAndUnknownRemovalIsAnError) {
  Common::MultipleAdEventListenerholder holder;
  std::vector<int> order;
  // Logs a number instead of text, so the order of two listeners can be told apart.
  struct Tagged : Recorder {
    Tagged(std::vector<int>& o, int t) : order(o), tag(t) {}
    void OnSystemStateUpdate(bool) override { order.push_back(tag); }
    std::vector<int>& order;
    int tag;
  } a(order, 1), b(order, 2);
  holder.Add(&a);
  holder.Add(&b);
  // Adding a listener twice has no effect: the event reaches it once and in its old place, giving
  // {2, 1}.
  holder.Add(&a);
  holder.OnSystemStateUpdate(true);
  EXPECT_EQ(order, (std::vector<int>{2, 1}));
  // One removal is enough despite the two additions, so the next one finds nothing and throws.
  holder.Remove(&a);
  EXPECT_THROW(holder.Remove(&a), std::runtime_error);
}

TEST_F(AdvertisingLayerTest, StubViewSurvivesTheActiveSceneUnloading) {
  engine::Scene& level = engine::SceneManager::CreateEmpty("Level_1");
  // Made active before the system starts, so the view is created while this scene is the active
  // one and would go with it if it belonged to it.
  engine::SceneManager::SetActive(level);
  StubAdSystem system;
  system.Listeners().Add(&recorder_);
  system.Initialize();
  ASSERT_NE(system.provider.View(), nullptr);
  system.provider.View()->Show(StubAdSystemView::PanelType::Rewarded);
  system.provider.View()->Click(StubAdSystemView::ButtonTypes::Skipped);
  engine::SceneManager::Unload("Level_1");
  // Runs a frame so that destruction put off until the end of a frame has also happened before the
  // view is checked.
  engine::Loop::RunFrame(1.0f / 60);
  ASSERT_NE(system.provider.View(), nullptr);
  system.provider.View()->Show(StubAdSystemView::PanelType::Interstitial);
  // A pointer that is not null would not prove much; showing a panel checks that the view's
  // objects still work.
  EXPECT_TRUE(system.provider.View()->CanvasEnabled());
}

// The event is an int because the rewarded and interstitial rows use different enum types; the
// test casts it according to the flag.
struct EndBeforeShownCase {
  const char* name;
  bool rewarded;
  int event;  // RewardedVideoDisplayEvents or InterstitialInteractionEvents value
  friend void PrintTo(const EndBeforeShownCase& c, std::ostream* os) { *os << c.name; }
};
class EndBeforeShown : public AdvertisingLayerTest, public ::testing::WithParamInterface<EndBeforeShownCase> {};

TEST_P(EndBeforeShown, DisarmsThePlayTimeout) {
  ScriptedAdSystem system;
  system.Listeners().Add(&recorder_);
  system.Initialize();
  // This adapter reports nothing by itself, so the test has to supply the start-up result.
  system.provider.Report()->OnSystemInitializationResult(SdkInitializationResult::Success);
  recorder_.log.clear();
  if (GetParam().rewarded) {
    system.RewardedVideo().Show();
    // The ad ends without a Shown event ever arriving, so this event alone has to disarm the play
    // timer.
    system.provider.Report()->OnRewardedVideoDisplayEvent(static_cast<RV::RewardedVideoDisplayEvents>(GetParam().event));
  } else {
    system.Interstitial().Show();
    system.provider.Report()->OnInterstitialInteractionEvent(
        static_cast<IS::InterstitialInteractionEvents>(GetParam().event));
  }
  // A copy taken straight after the ending; 30 s later the same counts must still hold.
  const auto reported = recorder_.log;
  Advance(30);
  // Only what the adapter itself reported (and the load watchdogs of the reloads) may appear: no
  // second failure from the play watchdog.
  const auto fails = [](const std::vector<std::string>& log, const char* what) {
    return std::count(log.begin(), log.end(), what);
  };
  // Only these counts are compared, not whole logs, because unanswered reloads may add load
  // failures in the meantime.
  EXPECT_EQ(fails(recorder_.log, "rv failed"), fails(reported, "rv failed"));
  EXPECT_EQ(fails(recorder_.log, "is dismissed"), fails(reported, "is dismissed"));
}

// The numbers are enum values as the Recorder's name tables read them: rewarded 1 is failed and 0
// closed, interstitial 0 is dismissed.
INSTANTIATE_TEST_SUITE_P(Cases, EndBeforeShown,
                         ::testing::Values(EndBeforeShownCase{"RewardedFailed", true, 1},
                                           EndBeforeShownCase{"RewardedClosed", true, 0},
                                           EndBeforeShownCase{"InterstitialDismissed", false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdvertisingLayerTest, AReportedLoadFailureReloadsAfterTheDelayNotAtOnce) {
  ScriptedAdSystem system;
  system.Listeners().Add(&recorder_);
  system.Initialize();
  system.provider.Report()->OnSystemInitializationResult(SdkInitializationResult::Success);
  // A successful start-up requests the first load at once. The later counts build on this 1, so
  // the test stops here if it is wrong.
  ASSERT_EQ(system.provider.rewardedLoads, 1);
  system.provider.Report()->OnRewardedVideoBufferEvent(RV::RewardedVideoBufferEvents::Failed);
  system.provider.Report()->OnRewardedVideoBufferEvent(RV::RewardedVideoBufferEvents::Failed);
  EXPECT_EQ(system.provider.rewardedLoads, 1);
  // 4.8 s is just short of the 5-second reload delay, and the next 0.4 s passes it.
  Advance(4.8f);
  EXPECT_EQ(system.provider.rewardedLoads, 1);
  Advance(0.4f);
  EXPECT_EQ(system.provider.rewardedLoads, 2) << "two failures within the delay give one reload";
}

TEST_F(AdvertisingLayerTest, InterstitialShownThenDismissedGivesNoTimeout) {
  ScriptedAdSystem system;
  system.Listeners().Add(&recorder_);
  system.Initialize();
  system.provider.Report()->OnSystemInitializationResult(SdkInitializationResult::Success);
  // Answers the loads that start-up began, so that their watchdogs cannot report failures during
  // the long wait below.
  system.provider.Report()->OnInterstitialBufferEvent(IS::InterstitialBufferEvents::Loaded);
  system.provider.Report()->OnRewardedVideoBufferEvent(RV::RewardedVideoBufferEvents::Loaded);
  system.Interstitial().Show();
  Advance(1);
  // Arrives 1 s after the request, well within the 15-second limit for an unconfirmed show.
  system.provider.Report()->OnInterstitialInteractionEvent(IS::InterstitialInteractionEvents::Shown);
  Advance(5);
  system.provider.Report()->OnInterstitialInteractionEvent(IS::InterstitialInteractionEvents::Dismissed);
  // Answers the reload that follows the dismissal, so its watchdog is disarmed as well.
  system.provider.Report()->OnInterstitialBufferEvent(IS::InterstitialBufferEvents::Loaded);
  Advance(30);
  // The single entry is the adapter's own report; a play timer still running would have added a
  // second one.
  EXPECT_EQ(std::count(recorder_.log.begin(), recorder_.log.end(), "is dismissed"), 1);
  EXPECT_EQ(std::count(recorder_.log.begin(), recorder_.log.end(), "is load failed"), 0);
}

TEST(AdUnits, NeedAtLeastOneUnitAndPickTheFirstSet) {
  // The other two ids are empty, so the one that is set must be returned.
  EXPECT_EQ(SilentProvider().Units().UnitID(), "unit");
  // The overrides exist only to make the type concrete; the three empty ids are what is being
  // tested.
  struct NoUnits : Common::AdSystemProviderBase {
    NoUnits() : AdSystemProviderBase("", "", "") {}
    bool IsConnected() const override { return false; }
    void SetIsConnected(bool) override {}
    void Setup() override {}
  };
  // The check runs in the constructor, so an adapter without any unit id cannot be created at all.
  EXPECT_THROW(NoUnits(), std::runtime_error);
}

}  // namespace
