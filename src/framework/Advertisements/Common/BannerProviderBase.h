// Banner format: the interface the ad system exposes and the base an adapter's provider derives from.
#pragma once
#include <functional>

namespace vantry::Commons::Advertisements::Common {

class BannerProviderBase;

class IBannerProvider {
 public:
  // StubAdSystemTester asks for TopCenter; AdSystemRekindler starts its pending parameters at
  // BottomCenter.
  enum class BannerPositionType { TopLeft = 0, TopCenter = 1, TopRight = 2, Centered = 3, BottomLeft = 4, BottomCenter = 5, BottomRight = 6 };
  enum class MaxAdSize {
    Width300Height50 = 0, Width300Height250 = 1, Width320Height50 = 2, Width336Height280 = 3,
    Width468Height60 = 4, Width728Height90 = 5, Width970Height90 = 6, Width970Height250 = 7,
    ScreenWidthHeight50 = 8, ScreenWidthHeight90 = 9, ScreenWidthHeight250 = 10, ScreenWidthHeight280 = 11
  };
  virtual ~IBannerProvider() = default;
  // Loading and showing are one request: there is no separate show call, so the outcome comes back
  // later through the callbacks of the provider base.
  virtual void LoadAndShowBanner(BannerPositionType location, MaxAdSize maxAdSize) = 0;
  virtual void HideBanner() = 0;
  virtual bool IsAvailable() = 0;
  virtual bool IsShown() = 0;
};

// Keeps the shown flag and the two callbacks for an adapter's provider, which still has to supply
// LoadAndShowBanner, HideBanner and IsAvailable.
class BannerProviderBase : public IBannerProvider {
 public:
  enum class BannerInteractionEvents { Clicked = 0, Expanded = 1, Collapsed = 2 };
  enum class BannerBufferEvents { Failed = 0, Loaded = 1 };
  enum class BannerType { Size320x50 = 0, Size300x250 = 1, Size728x90 = 2, Size160x600 = 3 };

  // The callbacks are stored without a check, and calling an empty std::function throws
  // std::bad_function_call, so pass callable ones.
  BannerProviderBase(std::function<void(BannerInteractionEvents)> onInteraction,
                     std::function<void(BannerBufferEvents)> onBuffer)
      : onBannerInteractionCallback(std::move(onInteraction)), onBannerBufferEvent(std::move(onBuffer)) {}

  bool IsShown() override { return isShown; }

 protected:
  // The sole way to change what IsShown returns. Nothing in this base calls it, so the derived
  // provider must do so itself when its banner appears and when it goes.
  void SetIsShown(bool shown) { isShown = shown; }
  std::function<void(BannerInteractionEvents)> onBannerInteractionCallback;
  std::function<void(BannerBufferEvents)> onBannerBufferEvent;

 private:
  bool isShown = false;
};

}  // namespace vantry::Commons::Advertisements::Common
