// A scene component that asks the engine for 60 frames per second when it is created, if the
// editor ticked target60Fps.
#pragma once
#include "engine/core/Component.h"

namespace vantry::Commons::Utility {

class GameUtility : public engine::Component {
 public:
  static constexpr int TargetFrameRate = 60;

  bool target60Fps = false;  // editor-set

  template <class F>
  static void Describe(F& f) {
    f.Field("target60Fps", &GameUtility::target60Fps);
  }

  // Sets the engine's target frame rate to 60 when target60Fps; otherwise leaves it.
  void OnCreated() override;
};

}  // namespace vantry::Commons::Utility
