// The pointer callbacks a component can implement; the event system (EventSystem.h) calls them
// during its frame callback, in this order for one press: down, then (after the pointer moved
// past the drag threshold) begin-drag and drags, then up, then click or end-drag. A handler may
// change the UI, destroy objects and forward the event to another handler by calling it.
#pragma once
#include "engine/ui/PointerEventData.h"

namespace engine {

// The pointer went down over this object (or a child without a down handler).
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};

// The pointer that went down on this object went up, wherever it is now.
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};

// Down and up on this object without a drag in between.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};

// The press moved past the drag threshold; drags follow.
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};

// The pointer of a drag moved. Having this makes an object the drag target of presses on it and
// its children without one.
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& data) = 0;
};

// The pointer of a drag went up.
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& data) = 0;
};

}  // namespace engine
