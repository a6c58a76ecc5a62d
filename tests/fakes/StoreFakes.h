// Fakes of what the store needs of the game: analytics that records each event with its
// parameters as text, and a rewarded-ad provider whose videos end when the test says so.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "store/Interfaces/IRewardedAdProvider.h"
#include "store/Interfaces/IStoreAnalytics.h"

namespace fakes {

// "NAME" or "NAME Key=value Key=value" per event, values as text (bools true/false).
inline std::string StoreEventText(const std::string& id, const vantry::Commons::Store::Interfaces::StoreEventParameters& p) {
  std::string text = id;
  for (const auto& [key, value] : p) {
    text += " " + key + "=";
    std::visit(
        [&](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, std::string>) text += v;
          else if constexpr (std::is_same_v<V, bool>) text += v ? "true" : "false";
          else text += std::to_string(v);
        },
        value);
  }
  return text;
}

class RecordingStoreAnalytics : public vantry::Commons::Store::Interfaces::IStoreAnalytics {
 public:
  void LogEvent(const std::string& id) override { events.push_back(id); }
  void LogEvent(const std::string& id, std::optional<float>,
                const vantry::Commons::Store::Interfaces::StoreEventParameters& products) override {
    events.push_back(StoreEventText(id, products));
  }
  std::vector<std::string> events;
};

class ScriptedRewardedAds : public vantry::Commons::Store::Interfaces::IRewardedAdProvider {
 public:
  void ShowRewardedVideo(std::function<void(bool)> callback, const std::string& rewardedTypeId) override {
    shown.push_back(rewardedTypeId);
    pending = std::move(callback);
  }
  vantry::Commons::Events::Event<bool>& OnRewardedReady() override { return ready; }
  bool IsRewardedVideoAvailable() override { return true; }
  void RewardedVideoCompleted(const vantry::Commons::Store::Interfaces::StoreEventParameters& parameters) override {
    completed.push_back(StoreEventText("completed", parameters));
  }
  // Ends the video last shown.
  void Finish(bool hasReward) {
    auto callback = std::move(pending);
    pending = nullptr;
    if (callback) callback(hasReward);
  }

  std::vector<std::string> shown;
  std::vector<std::string> completed;
  std::function<void(bool)> pending;
  vantry::Commons::Events::Event<bool> ready;
};

}  // namespace fakes
