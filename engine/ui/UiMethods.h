// The component methods that UI files may bind a button's click to, by name: a component type
// registers each method it offers (no argument, or one int), and a template's button lists
// {target component, method name, int argument} calls. Only registered methods can be named,
// so a file cannot reach anything else.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

// One call a file binds: target is a component id of the same file.
struct UiCall {
  Ref<Component> target;
  std::string method;
  int argument = 0;

  template <class F>
  static void Describe(F& f) {
    f.Field("target", &UiCall::target);
    f.Field("method", &UiCall::method);
    f.Field("argument", &UiCall::argument);
  }
};

class UiMethods {
 public:
  using Invoker = std::function<void(Component&, int)>;

  template <class T>
  static void Register(std::string name, void (T::*method)()) {
    Add(std::move(name), [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; },
        [method](Component& c, int) { (static_cast<T&>(c).*method)(); });
  }
  template <class T>
  static void Register(std::string name, void (T::*method)(int)) {
    Add(std::move(name), [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; },
        [method](Component& c, int argument) { (static_cast<T&>(c).*method)(argument); });
  }

  // A callable for call, or an empty function (with an error logged naming the method, the
  // target and `owner`) when its target is missing or has no such registered method.
  static std::function<void()> Bind(const UiCall& call, const Component& owner);

 private:
  static void Add(std::string name, std::function<bool(Component&)> accepts, Invoker invoke);
};

}  // namespace engine
