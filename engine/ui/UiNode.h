// One graphic as the canvas walk found it this frame: where it is on the screen, the mask
// rectangle it is cut to, the alpha of its canvas groups and whether it may take pointer hits.
#pragma once
#include "engine/render/ScreenRect.h"

namespace engine {

class Graphic;

struct UiNode {
  const Graphic* graphic = nullptr;
  ScreenRect rect;
  ScreenRect clip;       // valid when clipped
  bool clipped = false;  // under a mask
  float alpha = 1.0f;    // product of the enclosing canvas groups' alpha
  bool blocksRaycasts = true;
  float pixelScale = 1.0f;  // pixels per unit (vertical), for text sizes
};

}  // namespace engine
