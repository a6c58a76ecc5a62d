// Pointer input that reports each accepted pointer down as a tap.
#pragma once
#include "framework/Input/BaseSinglePointerInput.h"
#include "framework/Input/ITapInputHandler.h"

namespace Commons::Input {

class TapInput : public BaseSinglePointerInput<ITapInputHandler> {
 public:
  template <class F>
  static void Describe(F&) {}

  void OnCreated() override { myTransform = &GetTransform(); }
  void OnEnabled() override { Enable(); }
  void OnDisabled() override { Disable(); }
  void OnPointerDown(const PointerEventData& e) override;
};

}  // namespace Commons::Input
