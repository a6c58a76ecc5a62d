/*
 * Puts up a test screen for the stub adapter, with a title, one button per action and a running
 * list of events. OnCreated builds the interface, and OnStart then creates the ad system, attaches
 * the listener and starts the connection. A button press goes through Act to one of the ad
 * system's format interfaces. What follows comes back as events to Listener, which words each as a
 * line for Report to log and display.
 */
#include "framework/Advertisements/EditorStub/StubAdSystemTester.h"

#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/Advertisements/AdSystemBase.h"
#include "framework/Advertisements/EditorStub/StubAdSystemProvider.h"

namespace vantry::Commons::Advertisements::EditorStub {

ENGINE_REGISTER_COMPONENT(StubAdSystemTester, "vantry.Commons.Advertisements.EditorStub.StubAdSystemTester");

// Plugs the stub adapter into AdSystemBase. The adapter is a member, so the returned pointer stays
// owned by this object; it is constructed after the base class part and destroyed before it.
class StubAdSystemTester::System : public AdSystemBase {
 public:
  ~System() override = default;

 protected:
  Common::AdSystemProviderBase* GetAdSystemProvider() override { return &provider; }

 private:
  StubAdSystemProvider provider;
};

// Writes each event as one line.
class StubAdSystemTester::Listener : public IAdSystemListener {
 public:
  // Keeps a reference to the tester, so it must not outlive it; the tester holds it in its own
  // member.
  explicit Listener(StubAdSystemTester& owner) : owner(owner) {}
  void OnRewardEvent(const std::string& rewardName, float amount) override {
    std::ostringstream line;
    line << "reward " << rewardName << " " << amount;
    owner.Report(line.str());
  }
  void OnRewardedVideoBufferEvent(Rewarded::RewardedVideoBufferEvents e) override {
    owner.Report(e == Rewarded::RewardedVideoBufferEvents::Loaded ? "rewarded loaded" : "rewarded failed to load");
  }
  void OnRewardedVideoInteractionEvent(Rewarded::RewardedVideoInteractionEvents e) override {
    owner.Report(e == Rewarded::RewardedVideoInteractionEvents::Clicked ? "rewarded clicked" : "rewarded leaving app");
  }
  void OnRewardedVideoDisplayEvent(Rewarded::RewardedVideoDisplayEvents e) override {
    static const char* const names[] = {"rewarded closed", "rewarded failed", "rewarded expired", "rewarded shown"};
    // The names stand in the order of the enum's values: Closed is 0 and gives "rewarded closed",
    // Shown is 3 and gives "rewarded shown". The mask keeps the index within the four entries, so
    // a value of 5 would read entry 1.
    owner.Report(names[static_cast<int>(e) & 3]);
  }
  void OnInterstitialBufferEvent(Interstitial::InterstitialBufferEvents e) override {
    owner.Report(e == Interstitial::InterstitialBufferEvents::Loaded ? "interstitial loaded"
                                                                     : "interstitial failed to load");
  }
  void OnInterstitialInteractionEvent(Interstitial::InterstitialInteractionEvents e) override {
    static const char* const names[] = {"interstitial dismissed", "interstitial expired", "interstitial clicked",
                                        "interstitial shown"};
    // This table too must follow the numeric order of its enum, or events would be logged under
    // the wrong name.
    owner.Report(names[static_cast<int>(e) & 3]);
  }
  void OnBannerBufferEvent(Banner::BannerBufferEvents e) override {
    owner.Report(e == Banner::BannerBufferEvents::Loaded ? "banner loaded" : "banner failed to load");
  }
  void OnBannerInteractionEvent(Banner::BannerInteractionEvents) override { owner.Report("banner interaction"); }
  void OnSystemInitializationResult(SdkInitializationResult result) override {
    owner.Report(result == SdkInitializationResult::Success ? "connected" : "connection failed");
  }
  void OnSystemStateUpdate(bool isBusy) override { owner.Report(isBusy ? "busy" : "idle"); }

 private:
  StubAdSystemTester& owner;
};

namespace {

// The position in this table is the number passed to Act, so the order has to match the action
// constants. The same strings name the button objects and serve as their captions.
constexpr const char* kLabels[StubAdSystemTester::kActionCount] = {"Show Rewarded", "Show Interstitial",
                                                                   "Show Banner", "Hide Banner"};

engine::RectTransform* AddRect(engine::GameObject& parent, const char* name) {
  return engine::GameObject::CreateChild(parent, name)->AddComponent<engine::RectTransform>();
}

engine::Text* AddText(engine::RectTransform& parent, const char* content, float size, glm::vec4 color) {
  engine::RectTransform* rect = AddRect(parent.GetGameObject(), "Text");
  // Anchors from 0 to 1 with no extra size stretch the text over its parent, so that centring
  // places it in the middle of the button or panel.
  rect->anchorMin = glm::vec2(0.0f);
  rect->anchorMax = glm::vec2(1.0f);
  rect->sizeDelta = glm::vec2(0.0f);
  auto* text = rect->GetGameObject().AddComponent<engine::Text>();
  text->fontSize = size;
  text->alignment = engine::TextAlign::Center;
  text->verticalAlignment = engine::TextVerticalAlign::Middle;
  text->richText = false;
  // Keeps the caption from catching the pointer, so that a press reaches the button it lies on.
  text->raycastTarget = false;
  text->color = color;
  text->SetText(content);
  return text;
}

// A rectangle anchored at the top centre, its top edge `top` units below the canvas's.
engine::RectTransform* TopCentred(engine::GameObject& parent, const char* name, float top, glm::vec2 size) {
  engine::RectTransform* rect = AddRect(parent, name);
  rect->anchorMin = rect->anchorMax = glm::vec2(0.5f, 1.0f);
  // With the pivot on the top edge, the offset measures to that edge whatever the height. Upwards
  // is positive, hence the minus sign: the title, with top 260 and height 100, spans 260 to 360
  // below the canvas top.
  rect->pivot = glm::vec2(0.5f, 1.0f);
  rect->anchoredPosition = glm::vec2(0.0f, -top);
  rect->sizeDelta = size;
  return rect;
}

}  // namespace

// Constructor and destructor are defined here because System and Listener are complete types only
// in this source file, and destroying them through a unique_ptr needs the full type.
StubAdSystemTester::StubAdSystemTester() = default;
StubAdSystemTester::~StubAdSystemTester() = default;

void StubAdSystemTester::OnCreated() {
  engine::RectTransform* root = AddRect(GetGameObject(), "Ad stub tester");
  root->GetGameObject().AddComponent<engine::Canvas>();
  root->GetGameObject().AddComponent<engine::CanvasScaler>()->matchWidthOrHeight = 1.0f;
  auto* background = root->GetGameObject().AddComponent<engine::Image>();
  background->color = glm::vec4(0.11f, 0.16f, 0.27f, 1.0f);
  background->raycastTarget = false;

  AddText(*TopCentred(root->GetGameObject(), "Title", 260.0f, {900.0f, 100.0f}), "Ad stub tester", 72.0f,
          glm::vec4(1.0f));
  for (int i = 0; i < kActionCount; ++i) {
    // The tops come to 440, 630, 820 and 1010. At a height of 150 this leaves gaps of 40, and the
    // last button ends at 1160, 80 above the event list at 1240.
    engine::RectTransform* rect = TopCentred(root->GetGameObject(), kLabels[i], 440.0f + 190.0f * i, {640.0f, 150.0f});
    auto* image = rect->GetGameObject().AddComponent<engine::Image>();
    image->color = glm::vec4(0.96f, 0.65f, 0.14f, 1.0f);
    auto* button = rect->GetGameObject().AddComponent<engine::Button>();
    // The index is captured by value, so each button keeps its own action number after the loop
    // has moved on.
    button->onClick.AddListener([this, i] { Act(i); });
    buttons[static_cast<size_t>(i)] = button;
    AddText(*rect, kLabels[i], 48.0f, glm::vec4(0.12f, 0.12f, 0.16f, 1.0f));
  }
  engine::RectTransform* log = TopCentred(root->GetGameObject(), "Events", 1240.0f, {900.0f, 520.0f});
  eventText = AddText(*log, "", 36.0f, glm::vec4(0.8f, 0.86f, 1.0f, 1.0f));
}

void StubAdSystemTester::OnStart() {
  system = std::make_unique<System>();
  listener = std::make_unique<Listener>(*this);
  // The listener is attached before Initialize so that it misses no event of the start-up. Only a
  // raw pointer is handed over; the member keeps the object alive.
  system->Listeners().Add(listener.get());
  system->Initialize();
  Report("connecting (5 s)");
}

void StubAdSystemTester::Act(int action) {
  // The buttons exist from OnCreated but the system only from OnStart, so an action in between is
  // dropped.
  if (!system) return;
  switch (action) {
    // Availability is not checked before showing; whatever comes of the request appears in the
    // event list.
    case ShowRewarded: system->RewardedVideo().Show(); break;
    case ShowInterstitial: system->Interstitial().Show(); break;
    case ShowBanner:
      system->Banner().LoadAndShowBanner(Common::BannerProviderBase::BannerPositionType::TopCenter,
                                         Common::BannerProviderBase::MaxAdSize::Width320Height50);
      break;
    case HideBanner: system->Banner().HideBanner(); break;
    default: break;
  }
}

engine::Button* StubAdSystemTester::ActionButton(int action) const {
  // The bounds check comes before the cast to size_t, which would turn a negative number into a
  // huge index.
  if (action < 0 || action >= kActionCount) return nullptr;
  return buttons[static_cast<size_t>(action)].Get();
}

// Adds the line at the end, drops the oldest ones beyond kEventLines and rebuilds the whole text
// from what is left. If the text component is gone, the line is still logged and kept.
void StubAdSystemTester::Report(std::string line) {
  // Logged first, because the next statement moves the string away.
  engine::Log::Info("[AdStub] " + line);
  events.push_back(std::move(line));
  while (events.size() > kEventLines) events.pop_front();
  std::string text;
  // The line break goes in front of a line only once there is text before it: "busy" and "idle"
  // become "busy\nidle", with no break at either end.
  for (const std::string& each : events) text += (text.empty() ? "" : "\n") + each;
  if (engine::Text* t = eventText.Get()) t->SetText(std::move(text));
}

}  // namespace vantry::Commons::Advertisements::EditorStub
