/*
 * Keeps a list of distinct listener pointers and passes each ad event on to all of them. The event
 * handlers wrap their arguments in a lambda and leave the delivery to Each, which copies the list
 * first and then walks the copy from back to front. A listener may therefore call Add or Remove
 * while handling an event, but the change takes effect from the next event on. The pointers are
 * not owned, so a listener has to stay valid until it is removed and any delivery in progress has
 * finished.
 */
#include "framework/Advertisements/Common/MultipleAdEventListenerholder.h"

#include <algorithm>
#include <stdexcept>

namespace vantry::Commons::Advertisements::Common {

void MultipleAdEventListenerholder::Add(IAdSystemListener* listener) {
  // Since a pointer is held at most once, one Remove is enough to stop its events. Null is not
  // filtered out and Each dereferences what it finds, so pass a real listener.
  if (std::find(listeners.begin(), listeners.end(), listener) == listeners.end()) listeners.push_back(listener);
}

void MultipleAdEventListenerholder::Remove(IAdSystemListener* listener) {
  auto it = std::find(listeners.begin(), listeners.end(), listener);
  // Thrown before the list is touched, so a failed Remove leaves it as it was.
  if (it == listeners.end()) throw std::runtime_error("Trying to remove an ad listener which hasn't been added before!");
  // Erasing keeps the order of the rest: with A, B, C added in turn, removing B means later events
  // reach C and then A.
  listeners.erase(it);
}

void MultipleAdEventListenerholder::OnRewardEvent(const std::string& name, float amount) {
  // Capturing by reference is enough because Each makes its calls before it returns.
  Each([&](IAdSystemListener& l) { l.OnRewardEvent(name, amount); });
}
void MultipleAdEventListenerholder::OnRewardedVideoBufferEvent(Rewarded::RewardedVideoBufferEvents e) {
  Each([&](IAdSystemListener& l) { l.OnRewardedVideoBufferEvent(e); });
}
void MultipleAdEventListenerholder::OnRewardedVideoInteractionEvent(Rewarded::RewardedVideoInteractionEvents e) {
  Each([&](IAdSystemListener& l) { l.OnRewardedVideoInteractionEvent(e); });
}
void MultipleAdEventListenerholder::OnRewardedVideoDisplayEvent(Rewarded::RewardedVideoDisplayEvents e) {
  Each([&](IAdSystemListener& l) { l.OnRewardedVideoDisplayEvent(e); });
}
void MultipleAdEventListenerholder::OnInterstitialBufferEvent(Interstitial::InterstitialBufferEvents e) {
  Each([&](IAdSystemListener& l) { l.OnInterstitialBufferEvent(e); });
}
void MultipleAdEventListenerholder::OnInterstitialInteractionEvent(Interstitial::InterstitialInteractionEvents e) {
  Each([&](IAdSystemListener& l) { l.OnInterstitialInteractionEvent(e); });
}
void MultipleAdEventListenerholder::OnBannerBufferEvent(Banner::BannerBufferEvents e) {
  Each([&](IAdSystemListener& l) { l.OnBannerBufferEvent(e); });
}
void MultipleAdEventListenerholder::OnBannerInteractionEvent(Banner::BannerInteractionEvents e) {
  Each([&](IAdSystemListener& l) { l.OnBannerInteractionEvent(e); });
}
void MultipleAdEventListenerholder::OnSystemInitializationResult(SdkInitializationResult result) {
  Each([&](IAdSystemListener& l) { l.OnSystemInitializationResult(result); });
}
void MultipleAdEventListenerholder::OnSystemStateUpdate(bool isBusy) {
  Each([&](IAdSystemListener& l) { l.OnSystemStateUpdate(isBusy); });
}

}  // namespace vantry::Commons::Advertisements::Common
