// A subscription that ends itself: holds the unsubscribe of one handler and runs it when the
// guard is destroyed or reset, so an owner that keeps it as a member cannot forget to unsubscribe.
#pragma once
#include <functional>
#include <utility>

namespace vantry::Commons::Events {

class EventSubscription {
 public:
  EventSubscription() = default;
  explicit EventSubscription(std::function<void()> unsubscribe) : unsubscribe_(std::move(unsubscribe)) {}
  EventSubscription(const EventSubscription&) = delete;
  EventSubscription& operator=(const EventSubscription&) = delete;
  EventSubscription(EventSubscription&& other) noexcept : unsubscribe_(std::exchange(other.unsubscribe_, {})) {}
  EventSubscription& operator=(EventSubscription&& other) noexcept {
    if (this != &other) {
      Reset();
      unsubscribe_ = std::exchange(other.unsubscribe_, {});
    }
    return *this;
  }
  ~EventSubscription() { Reset(); }

  // Unsubscribes now; later calls do nothing.
  void Reset() {
    if (unsubscribe_) {
      std::exchange(unsubscribe_, {})();
    }
  }

 private:
  std::function<void()> unsubscribe_;
};

}  // namespace vantry::Commons::Events
