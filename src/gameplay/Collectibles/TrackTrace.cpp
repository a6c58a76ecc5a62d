/*
 * Builds one trace line from the object's world z and name, and returns before any formatting when
 * tracing is off.
 */
#include "gameplay/Collectibles/TrackTrace.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/platform/Trace.h"

namespace vantry::Game::Gameplay {

void TraceTrackObject(std::string_view category, std::string_view kind, const engine::Component& object,
                      std::string_view detail) {
  if (!engine::Trace::Enabled()) return;
  char z[32];
  std::snprintf(z, sizeof z, "%.2f", static_cast<double>(object.GetTransform().Position().z));
  std::string line(kind);
  // An empty detail drops its leading space too, giving for example "magnet at z 12.50 (Name)".
  if (!detail.empty()) line.append(" ").append(detail);
  line.append(" at z ").append(z).append(" (").append(object.GetGameObject().Name()).append(")");
  engine::Trace::Line(category, line);
}

}  // namespace vantry::Game::Gameplay
