/*
 * Keeps a list of named component methods and turns a call read from a file into a callable. The
 * name and target type are checked once, when binding; the callable then only checks that its
 * target still exists.
 */
#include "engine/ui/UiMethods.h"

#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

namespace {
struct Entry {
  std::string name;
  std::function<bool(Component&)> accepts;
  UiMethods::Invoker invoke;
};
std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}
}  // namespace

void UiMethods::Add(std::string name, std::function<bool(Component&)> accepts, Invoker invoke) {
  Entries().push_back({std::move(name), std::move(accepts), std::move(invoke)});
}

std::function<void()> UiMethods::Bind(const UiCall& call, const Component& owner) {
  Component* target = call.target.Get();
  if (target == nullptr) {
    Log::Error("[UiMethods] '" + owner.GetGameObject().Name() + "': the call to '" + call.method + "' has no target");
    return {};
  }
  // A subclass matches a method registered for its base; the first accepting entry wins.
  for (const Entry& e : Entries()) {
    if (e.name == call.method && e.accepts(*target)) {
      Ref<Component> handle(target);
      // Copied, because a later registration can grow the vector and leave a reference into it
      // dangling.
      const Invoker invoke = e.invoke;
      const int argument = call.argument;
      return [handle, invoke, argument] {
        // The handle is resolved at each call, so a target destroyed after binding makes the call
        // do nothing.
        if (Component* alive = handle.Get()) invoke(*alive, argument);
      };
    }
  }
  Log::Error("[UiMethods] '" + owner.GetGameObject().Name() + "': no method '" + call.method + "' registered for " +
             TypeRegistry::NameOf(typeid(*target)) + " on '" + target->GetGameObject().Name() + "'");
  return {};
}

}  // namespace engine
