// One listener of the effects bus: a callback taking the event's record (nullptr for none).
// Copies are the same listener, so the copy a subscriber keeps removes what it added.
#pragma once
#include <functional>
#include <memory>

#include "framework/Gameplay/Fx/FxArguments.h"

namespace vantry::Game::Gameplay::Fx {

class FxListener {
 public:
  using Function = std::function<void(const FxArguments::FxEventArgs* args)>;

  FxListener() = default;
  explicit FxListener(Function function) : function(std::make_shared<const Function>(std::move(function))) {}

  void operator()(const FxArguments::FxEventArgs* args) const {
    if (function && *function) (*function)(args);
  }
  explicit operator bool() const { return function && *function; }
  friend bool operator==(const FxListener& a, const FxListener& b) { return a.function == b.function; }

 private:
  std::shared_ptr<const Function> function;
};

}  // namespace vantry::Game::Gameplay::Fx
