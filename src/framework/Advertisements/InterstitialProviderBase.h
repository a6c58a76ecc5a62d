// Interstitial format: the interface the ad system exposes and the base an adapter's provider
// derives from.
#pragma once
#include <functional>

namespace vantry::Commons::Advertisements {

class IInterstitialProvider {
 public:
  // Virtual, so that a provider can be deleted through the interface.
  virtual ~IInterstitialProvider() = default;
  virtual void Request() = 0;
  virtual void Show() = 0;
  virtual bool IsAvailable() = 0;
};

// Stores the two callbacks and leaves Request, Show and IsAvailable to the derived adapter, so it
// cannot be instantiated itself.
class InterstitialProviderBase : public IInterstitialProvider {
 public:
  enum class InterstitialInteractionEvents { Dismissed = 0, Expired = 1, Clicked = 2, Shown = 3 };
  enum class InterstitialBufferEvents { Failed = 0, Loaded = 1 };

  InterstitialProviderBase(std::function<void(InterstitialInteractionEvents)> onInteraction,
                           std::function<void(InterstitialBufferEvents)> onBuffer)
      : onInterstitialInteractionCallback(std::move(onInteraction)), onInterstitialBufferEvent(std::move(onBuffer)) {}

 protected:
  // Stored as given, without a check. Calling an empty std::function throws
  // std::bad_function_call, so a derived class needs both set or must test them first.
  std::function<void(InterstitialInteractionEvents)> onInterstitialInteractionCallback;
  std::function<void(InterstitialBufferEvents)> onInterstitialBufferEvent;
};

}  // namespace vantry::Commons::Advertisements
