// Turns the enabled canvases into the screen-space part of a frame's draw list: lays them out,
// then adds every visible graphic, lowest canvas first, in hierarchy order within a canvas
// (later on top). The renderer's frame building calls Draw once per frame, after the late
// callbacks; AttachToLoop adds a frame hook that lays the canvases out after the frame
// callbacks, so routines waiting for the end of the frame see this frame's layout.
#pragma once

namespace engine {

class DrawList;

class UiRenderer {
 public:
  static void Draw(DrawList& list);
  static void AttachToLoop();
};

}  // namespace engine
