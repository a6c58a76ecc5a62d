// A list of callbacks a widget calls (a button's click, a toggle's new value). Listeners run in
// the order they were added; one may add or remove listeners (itself included): the call runs
// the list as it was when it started. An exception from a listener is logged by the caller's
// guard and ends the call.
#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UiAction {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns a token for RemoveListener.
  uint64_t AddListener(Listener listener) {
    listeners_.emplace_back(++lastToken_, std::move(listener));
    return lastToken_;
  }
  void RemoveListener(uint64_t token) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
      if (it->first == token) {
        listeners_.erase(it);
        return;
      }
    }
  }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t ListenerCount() const { return listeners_.size(); }

  void Invoke(Args... args) const {
    if (listeners_.empty()) return;
    const auto snapshot = listeners_;
    for (const auto& [token, listener] : snapshot) listener(args...);
  }

 private:
  std::vector<std::pair<uint64_t, Listener>> listeners_;
  uint64_t lastToken_ = 0;
};

}  // namespace engine
