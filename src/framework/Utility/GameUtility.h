// A scene component that asks the engine for 60 frames per second when it is created, if the
// editor ticked target60Fps. The wiring step passes the engine's frame-rate setter to OnCreated.
#pragma once
#include <functional>

namespace vantry::Commons::Utility {

class GameUtility {
 public:
  static constexpr int TargetFrameRate = 60;

  bool target60Fps = false;  // editor-set

  // Creation callback: sets the target frame rate to 60 when target60Fps; otherwise leaves it.
  void OnCreated(const std::function<void(int framesPerSecond)>& setTargetFrameRate) const {
    if (target60Fps && setTargetFrameRate) {
      setTargetFrameRate(TargetFrameRate);
    }
  }
};

}  // namespace vantry::Commons::Utility
