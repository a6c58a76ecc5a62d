// The one event type behind every static hub and per-object event: an ordered handler list that
// is replaced as a whole on subscribe and unsubscribe, so a raise runs the list it read when it
// started. Handlers compare by identity (object + method, or the token of a lambda).
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/Events/EventSubscription.h"

namespace vantry::Commons::Events {

// Names one lambda subscription; hand it back to Unsubscribe. Tokens never repeat in a process.
struct EventToken {
  std::uint64_t value = 0;
  friend bool operator==(EventToken, EventToken) = default;
};

// Contract for every event built on this type:
// - Raise calls the handlers in subscription order; with no handler it does nothing.
// - A handler may subscribe, unsubscribe (itself or others) and raise again, this event
//   included: a raise keeps the list it read at its start, so changes made during it reach only
//   later raises, and a handler removed during a raise still runs in it if it had not run yet.
// - An exception from a handler ends the raise (later handlers are not called) and reaches the
//   raiser; the event itself catches nothing.
// - Subscribing and unsubscribing are safe from any thread; raising happens on the main thread.
// - A handler subscribed n times runs n times per raise; each unsubscribe removes its last
//   occurrence; unsubscribing a handler that is not there changes nothing.
// - The event does not keep targets alive. A target that is an engine object (a component) is
//   held by handle: once it is destroyed its handler is skipped, so a forgotten unsubscribe is
//   harmless. Any other target must be unsubscribed before it dies, or hold the
//   EventSubscription from SubscribeScoped, which unsubscribes on destruction.
template <class... Args>
class Event {
 public:
  using Function = std::function<void(Args...)>;

  constexpr Event() noexcept = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // target->*Method, identified by (target, Method).
  template <auto Method, class T>
  void Subscribe(T* target) {
    if constexpr (std::is_base_of_v<engine::Object, T>) {
      Add(Handler{target, MethodId<Method>(), [handle = engine::Ref<T>(target)](Args... args) {
                    if (T* alive = handle.Get()) std::invoke(Method, alive, args...);
                  }});
    } else {
      Add(Handler{target, MethodId<Method>(), [target](Args... args) { std::invoke(Method, target, args...); }});
    }
  }
  template <auto Method, class T>
  void Unsubscribe(T* target) {
    Remove(target, MethodId<Method>());
  }

  // A free function or static method, identified by itself.
  template <auto FreeFunction>
  void Subscribe() {
    Add(Handler{nullptr, MethodId<FreeFunction>(), [](Args... args) { std::invoke(FreeFunction, args...); }});
  }
  template <auto FreeFunction>
  void Unsubscribe() {
    Remove(nullptr, MethodId<FreeFunction>());
  }

  // Any callable; the returned token is its identity.
  [[nodiscard]] EventToken Subscribe(Function function) {
    const EventToken token = NextToken();
    Add(Handler{TokenTarget(), TokenMethod(token), std::move(function)});
    return token;
  }
  void Unsubscribe(EventToken token) { Remove(TokenTarget(), TokenMethod(token)); }

  // Subscribes and returns a guard that unsubscribes when it is destroyed. The event must
  // outlive the guard (static hubs always do).
  template <auto Method, class T>
  [[nodiscard]] EventSubscription SubscribeScoped(T* target) {
    Subscribe<Method>(target);
    return EventSubscription([this, target] { Unsubscribe<Method>(target); });
  }
  [[nodiscard]] EventSubscription SubscribeScoped(Function function) {
    const EventToken token = Subscribe(std::move(function));
    return EventSubscription([this, token] { Unsubscribe(token); });
  }

  void Raise(Args... args) const {
    const std::shared_ptr<const List> list = handlers_.load(std::memory_order_acquire);
    if (!list) {
      return;
    }
    for (const Handler& handler : *list) {
      handler.call(args...);
    }
  }

  bool HasSubscribers() const { return handlers_.load(std::memory_order_acquire) != nullptr; }
  std::size_t SubscriberCount() const {
    const std::shared_ptr<const List> list = handlers_.load(std::memory_order_acquire);
    return list ? list->size() : 0;
  }

  // Drops every handler. For the hubs' test resets only.
  void Clear() { handlers_.store(nullptr, std::memory_order_release); }

 private:
  struct Handler {
    const void* target;
    const void* method;
    Function call;
  };
  // nullptr stands for the empty list, so an event without handlers owns nothing.
  using List = std::vector<Handler>;

  template <auto Callable>
  struct MethodTag {
    static inline char tag = 0;  // its address is the callable's identity
  };
  template <auto Callable>
  static const void* MethodId() {
    return &MethodTag<Callable>::tag;
  }

  static const void* TokenTarget() {
    static const char tokenTarget = 0;
    return &tokenTarget;
  }
  static const void* TokenMethod(EventToken token) {
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(token.value));
  }
  static EventToken NextToken() {
    static std::atomic<std::uint64_t> next{0};
    return EventToken{next.fetch_add(1, std::memory_order_relaxed) + 1};
  }

  void Add(Handler handler) {
    Replace([&](const std::shared_ptr<const List>& current) {
      auto next = current ? std::make_shared<List>(*current) : std::make_shared<List>();
      next->push_back(handler);
      return std::shared_ptr<const List>(std::move(next));
    });
  }

  void Remove(const void* target, const void* method) {
    Replace([&](const std::shared_ptr<const List>& current) -> std::shared_ptr<const List> {
      if (!current) {
        return current;
      }
      for (std::size_t i = current->size(); i-- > 0;) {
        const Handler& handler = (*current)[i];
        if (handler.target == target && handler.method == method) {
          if (current->size() == 1) {
            return nullptr;
          }
          auto next = std::make_shared<List>(*current);
          next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
          return next;
        }
      }
      return current;
    });
  }

  // Compare-and-swap against the list that was read; on a lost race, edit the newer list.
  template <class Edit>
  void Replace(Edit edit) {
    std::shared_ptr<const List> current = handlers_.load(std::memory_order_acquire);
    while (true) {
      std::shared_ptr<const List> next = edit(current);
      if (next == current ||
          handlers_.compare_exchange_weak(current, std::move(next), std::memory_order_acq_rel,
                                          std::memory_order_acquire)) {
        return;
      }
    }
  }

  std::atomic<std::shared_ptr<const List>> handlers_;
};

}  // namespace vantry::Commons::Events
