/*
 * Imitates an ad network with timers and an overlay. Setup creates the overlay object and one
 * provider per format, wired to the event setters of the adapter base. A load timer marks a format
 * as available and reports it loaded; a show timer reports it shown and opens its panel. Button
 * presses on a panel return through OnStubPanelFeedback, which turns them into reward and closing
 * events. The adapter and its providers share one alive token, which lets timers that fire after
 * their destruction do nothing.
 */
#include "framework/Advertisements/EditorStub/StubAdSystemProvider.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "framework/Utility/Timer/TimerUtility.h"

namespace vantry::Commons::Advertisements::EditorStub {
namespace {

using Utility::Timer::CountdownScope;
using Utility::Timer::TimerUtility;
using RV = Common::RewardedVideoProvider;
using IS = Advertisements::InterstitialProviderBase;
using BN = Common::BannerProviderBase;

// Runs fn after `seconds` of game time unless the owner is gone.
void After(float seconds, const std::shared_ptr<bool>& alive, std::function<void()> fn) {
  // The timer holds the token weakly, since a shared_ptr in the callback would itself keep the
  // token from expiring. Timers are not cancelled: a late one still fires, finds the token expired
  // and skips fn. What counts is whether the token still exists, not the value of its bool.
  std::weak_ptr<bool> weak = alive;
  TimerUtility::RequiredInstance().RegisterTimer(seconds, CountdownScope::Game, [weak, fn = std::move(fn)](const std::string&) {
    if (!weak.expired()) fn();
  });
}

// Loading always succeeds here, 2 s after Load; the one source of a Failed display event is the
// Timeout button on the panel.
class StubRewardedVideoProvider : public RV {
 public:
  StubRewardedVideoProvider(std::function<void(RewardedVideoDisplayEvents)> d, std::function<void(RewardedVideoInteractionEvents)> i,
                            std::function<void(RewardedVideoBufferEvents)> b, std::function<void(const std::string&, float)> r,
                            std::function<void()> onShow, std::shared_ptr<bool> alive)
      : RV(std::move(d), std::move(i), std::move(b), std::move(r)), onShow(std::move(onShow)), alive(std::move(alive)) {}
  void Load() override {
    After(2.0f, alive, [this] {
      // Set before the callback, so that a listener asking IsAvailable from within the Loaded
      // event gets true.
      isAvailable = true;
      onRewardedVideoBufferEventCallback(RewardedVideoBufferEvents::Loaded);
    });
  }
  void Show() override {
    // Shown goes out while IsAvailable is still true. The flag is cleared next, so another Load is
    // needed before it turns true again, and the panel opens last.
    After(0.5f, alive, [this] {
      onRewardedVideoDisplayCallback(RewardedVideoDisplayEvents::Shown);
      isAvailable = false;
      onShow();
    });
  }
  bool IsAvailable() override { return isAvailable; }
  void OnRewardEarned(const std::string& name, float amount) { onRewardAcquiredCallback(name, amount); }
  void OnClose(RewardedVideoDisplayEvents e) {
    // The listener runs before the flag is cleared. A Load it starts from this event is not undone
    // by that, because its timer sets the flag only 2 s later.
    onRewardedVideoDisplayCallback(e);
    isAvailable = false;
  }

 private:
  bool isAvailable = false;
  std::function<void()> onShow;
  std::shared_ptr<bool> alive;
};

// Follows the same course as the rewarded stub, with 2 s to load and 0.5 s to show, but reports
// showing and closing as interaction events and has no reward.
class StubInterstitialProvider : public IS {
 public:
  StubInterstitialProvider(std::function<void(InterstitialInteractionEvents)> i, std::function<void(InterstitialBufferEvents)> b,
                           std::function<void()> onShow, std::shared_ptr<bool> alive)
      : IS(std::move(i), std::move(b)), onShow(std::move(onShow)), alive(std::move(alive)) {}
  void Request() override {
    After(2.0f, alive, [this] {
      isInterstitialAvailable = true;
      onInterstitialBufferEvent(InterstitialBufferEvents::Loaded);
    });
  }
  void Show() override {
    After(0.5f, alive, [this] {
      onInterstitialInteractionCallback(InterstitialInteractionEvents::Shown);
      isInterstitialAvailable = false;
      onShow();
    });
  }
  bool IsAvailable() override { return isInterstitialAvailable; }
  void OnClosed() {
    onInterstitialInteractionCallback(InterstitialInteractionEvents::Dismissed);
    isInterstitialAvailable = false;
  }

 private:
  bool isInterstitialAvailable = false;
  std::function<void()> onShow;
  std::shared_ptr<bool> alive;
};

// A single 1 s timer covers both loading and showing. Once a banner has loaded, IsAvailable stays
// true, even after HideBanner; IsShown is what follows the banner's visibility.
class StubBannerProvider : public BN {
 public:
  StubBannerProvider(std::function<void(BannerInteractionEvents)> i, std::function<void(BannerBufferEvents)> b,
                     std::function<void()> onShowBanner, std::function<void()> onHideBanner, std::shared_ptr<bool> alive)
      : BN(std::move(i), std::move(b)), onShowBanner(std::move(onShowBanner)), onHideBanner(std::move(onHideBanner)),
        alive(std::move(alive)) {}
  void LoadAndShowBanner(BannerPositionType, MaxAdSize) override {
    After(1.0f, alive, [this] {
      isBannerAvailable = true;
      // Listeners hear Loaded before the panel opens and before SetIsShown, so for a first banner
      // IsShown still returns false inside this event.
      onBannerBufferEvent(BannerBufferEvents::Loaded);
      onShowBanner();
      SetIsShown(true);
    });
  }
  void HideBanner() override {
    SetIsShown(false);
    onHideBanner();
  }
  bool IsAvailable() override { return isBannerAvailable; }

 private:
  bool isBannerAvailable = false;
  std::function<void()> onShowBanner;
  std::function<void()> onHideBanner;
  std::shared_ptr<bool> alive;
};

}  // namespace

StubAdSystemProvider::StubAdSystemProvider() : AdSystemProviderBase("TestAdUnit", "", "") {}

StubAdSystemProvider::~StubAdSystemProvider() {
  *alive = false;
  // Its buttons call back into this adapter.
  if (engine::GameObject* object = stubViewObject.Get()) engine::Destroy(object);
}

void StubAdSystemProvider::Initialize(IAdSystemListener* newListener) {
  AdSystemProviderBase::Initialize(newListener);
  // The connected flag is set before the result is reported, so a listener that asks IsConnected
  // from the callback gets true. The token covers the adapter alone: a non-null listener has to
  // stay valid until this timer has fired or the adapter is gone.
  After(5.0f, alive, [this, newListener] {
    isConnected = true;
    isInitialized = true;
    if (newListener) newListener->OnSystemInitializationResult(SdkInitializationResult::Success);
  });
}

void StubAdSystemProvider::Setup() {
  engine::GameObject* object = engine::GameObject::Create("[Advertisement Stub]");
  stubViewObject.Reset(object);
  auto* v = object->AddComponent<StubAdSystemView>();
  view.Reset(v);
  v->Setup(*object, [this](StubAdSystemView::ButtonTypes b, StubAdSystemView::PanelType p) { OnStubPanelFeedback(b, p); });
  // Builds the onShow callback for one panel type. The view is looked up when the callback runs,
  // not now, so a view that no longer exists is simply skipped.
  auto showPanel = [this](StubAdSystemView::PanelType type) {
    return [this, type] {
      if (auto* vw = view.Get()) vw->Show(type);
    };
  };
  // OnStubPanelFeedback casts rewarded and interstitial back to the stub classes created here, so
  // a change of type must be made in both places.
  rewarded = std::make_unique<StubRewardedVideoProvider>(
      [this](RV::RewardedVideoDisplayEvents e) { SetRewardedVideoDisplayEvent(e); },
      [this](RV::RewardedVideoInteractionEvents e) { SetRewardedVideoInteractionEvent(e); },
      [this](RV::RewardedVideoBufferEvents e) { SetRewardedVideoBufferEvent(e); },
      [this](const std::string& n, float a) { SetRewardEvent(n, a); }, showPanel(StubAdSystemView::PanelType::Rewarded),
      alive);
  interstitial = std::make_unique<StubInterstitialProvider>(
      [this](IS::InterstitialInteractionEvents e) { SetInterstitialInteractionEvent(e); },
      [this](IS::InterstitialBufferEvents e) { SetInterstitialBufferEvent(e); },
      showPanel(StubAdSystemView::PanelType::Interstitial), alive);
  banner = std::make_unique<StubBannerProvider>(
      [this](BN::BannerInteractionEvents e) { SetBannerInteractionEvent(e); },
      [this](BN::BannerBufferEvents e) { SetBannerBufferEvent(e); }, showPanel(StubAdSystemView::PanelType::Banner),
      [this] {
        if (auto* vw = view.Get()) vw->HideBanner();
      },
      alive);
}

void StubAdSystemProvider::OnStubPanelFeedback(StubAdSystemView::ButtonTypes buttonType,
                                               StubAdSystemView::PanelType activePanelType) {
  using B = StubAdSystemView::ButtonTypes;
  // Only rewarded and interstitial panels are handled; a button on a banner panel has no effect
  // here.
  if (activePanelType == StubAdSystemView::PanelType::Rewarded) {
    auto* stub = static_cast<StubRewardedVideoProvider*>(rewarded.get());
    switch (buttonType) {
      case B::Watched:
        // The reward goes out before Closed, so a listener already knows of it when the ad closes.
        // Watched gives "Test Reward" with 5.1 and then Closed, Skipped gives Closed alone, and
        // Timeout gives Failed.
        stub->OnRewardEarned("Test Reward", 5.1f);
        stub->OnClose(RV::RewardedVideoDisplayEvents::Closed);
        break;
      case B::Skipped: stub->OnClose(RV::RewardedVideoDisplayEvents::Closed); break;
      case B::Timeout: stub->OnClose(RV::RewardedVideoDisplayEvents::Failed); break;
      default: throw std::out_of_range("buttonType");
    }
  } else if (activePanelType == StubAdSystemView::PanelType::Interstitial) {
    // With no reward at stake, Watched and Skipped both end as Dismissed. Other buttons are
    // ignored here, whereas the rewarded branch throws for one it does not know.
    if (buttonType == B::Watched || buttonType == B::Skipped) {
      static_cast<StubInterstitialProvider*>(interstitial.get())->OnClosed();
    }
  }
}

}  // namespace vantry::Commons::Advertisements::EditorStub
