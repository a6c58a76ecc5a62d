// A developer's panel for trying the advertising layer in the window without any ad network: it
// starts an ad system over the editor stub and offers buttons that show a rewarded video, an
// interstitial or the banner, and hide the banner; the last events the layer reported are listed
// below them. Placed by the tester scene "AdStub" (run: ./play --scene AdStub), with a timer
// utility and an event system beside it.
#pragma once
#include <array>
#include <deque>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace vantry::Commons::Advertisements::EditorStub {

class StubAdSystemTester : public engine::Component {
 public:
  enum Action : int { ShowRewarded = 0, ShowInterstitial = 1, ShowBanner = 2, HideBanner = 3 };
  static constexpr int kActionCount = 4;
  static constexpr std::size_t kEventLines = 8;

  template <class F>
  static void Describe(F&) {}

  StubAdSystemTester();
  ~StubAdSystemTester() override;

  // Builds the panel.
  void OnCreated() override;
  // Starts the ad system (the timer utility beside it exists by then).
  void OnStart() override;

  void Act(int action);
  engine::Button* ActionButton(int action) const;
  // The listed events, oldest first.
  const std::deque<std::string>& Events() const { return events; }

 private:
  class System;
  class Listener;
  void Report(std::string line);

  std::unique_ptr<System> system;
  std::unique_ptr<Listener> listener;
  std::array<engine::Ref<engine::Button>, kActionCount> buttons;
  engine::Ref<engine::Text> eventText;
  std::deque<std::string> events;
};

}  // namespace vantry::Commons::Advertisements::EditorStub
