// An ordered list of engine notification listeners identified by tokens. A notification runs the
// listeners of the list as it stood when it started, each inside the callback guard, so a listener
// may add or remove listeners (itself included) and one that throws does not stop the others.
// Tokens are unique across every list, so one Remove call can serve several lists.
#pragma once
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Loop.h"

namespace engine {

int NextListenerToken();

template <class... Args>
class Listeners {
 public:
  using Function = std::function<void(Args...)>;

  int Add(Function fn) {
    const int token = NextListenerToken();
    list_.push_back({token, std::move(fn)});
    return token;
  }
  // False when the token is not in this list.
  bool Remove(int token) {
    const auto before = list_.size();
    std::erase_if(list_, [&](const Entry& e) { return e.token == token; });
    return list_.size() != before;
  }
  void Notify(const char* what, Args... args) const {
    const auto snapshot = list_;
    for (const Entry& e : snapshot) GuardedCall(what, nullptr, [&] { e.fn(args...); });
  }
  void Clear() { list_.clear(); }
  size_t Size() const { return list_.size(); }

 private:
  struct Entry {
    int token;
    Function fn;
  };
  std::vector<Entry> list_;
};

}  // namespace engine
