// Pointer input that reports a drag as local-space deltas of the pointer's hit, each capped at
// maxDragMagnitudePerFrame.
#pragma once
#include "framework/Input/BaseSinglePointerInput.h"
#include "framework/Input/IDragInputHandler.h"

namespace Commons::Input {

class DragInput : public BaseSinglePointerInput<IDragInputHandler> {
 public:
  float maxDragMagnitudePerFrame = 0.5f;

  template <class F>
  static void Describe(F& f) {
    f.Field("maxDragMagnitudePerFrame", &DragInput::maxDragMagnitudePerFrame);
  }

  void OnCreated() override;
  void OnEnabled() override { Enable(); }
  void OnDisabled() override { Disable(); }
  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;

 private:
  glm::vec3 previousLocalHitPos{0.0f};
  float maxSqrDragMagnitudePerFrame = 0.25f;
};

}  // namespace Commons::Input
