// The scene component every Job's routines run on; made on first use when no scene has one.
#pragma once
#include "engine/core/Component.h"

namespace vantry::Commons::Utility::Routines {

class JobManager : public engine::Component {
 public:
  template <class F>
  static void Describe(F&) {}

  // The registered manager; else the first active one in the loaded scenes; else a new object
  // "JobManaber" with one. Main thread.
  static JobManager& Instance();

  void OnDestroyed() override;
};

}  // namespace vantry::Commons::Utility::Routines
