// A scene component that receives routed pointer events (a raycast target). The router calls
// these from the frame's input routing, in event order; handlers may do what frame callbacks may.
#pragma once
#include "engine/core/Component.h"
#include "framework/Input/PointerEventData.h"

namespace Commons::Input {

class PointerReceiver : public engine::Component {
 public:
  // A pointer went down on this receiver.
  virtual void OnPointerDown(const PointerEventData&) {}
  // A pointer that went down on this receiver moved (wherever it is now).
  virtual void OnDrag(const PointerEventData&) {}
  // A pointer that went down on this receiver lifted (wherever it is now).
  virtual void OnPointerUp(const PointerEventData&) {}

  // Joins / leaves the router's targets; subclasses call these from OnEnabled / OnDisabled.
  void JoinRouting();
  void LeaveRouting();
};

}  // namespace Commons::Input
