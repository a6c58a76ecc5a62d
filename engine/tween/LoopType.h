// How a tween runs its second and later loops.
#pragma once

namespace engine {

enum class LoopType {
  Restart,      // each loop starts again from the start value
  Yoyo,         // odd loops run back from the end to the start
  Incremental,  // each loop continues from where the last one ended (sequences: as Restart)
};

}  // namespace engine
