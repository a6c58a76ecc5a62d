// The window's size in pixels, as the display helpers ask for it. The engine's window (or the
// headless run) installs the query at the wiring step; until then asking is an error.
#pragma once
#include <functional>
#include <stdexcept>
#include <utility>

namespace vantry::Commons::Utility {

class ScreenSize {
 public:
  int width = 0;
  int height = 0;

  using Query = std::function<ScreenSize()>;
  static void SetQuery(Query query) { QuerySlot() = std::move(query); }
  // The current size; throws std::logic_error while no query is installed.
  static ScreenSize Current() {
    if (!QuerySlot()) {
      throw std::logic_error("No screen-size query is installed");
    }
    return QuerySlot()();
  }

 private:
  static Query& QuerySlot() {
    static Query query;
    return query;
  }
};

}  // namespace vantry::Commons::Utility
