/*
 * Turns the frame's pointer events into handler calls on components. Process finds the pointer's
 * slot, updates its position and delta, then runs Down, Drag or Up. Down picks the press and drag
 * targets that the other two reuse, so it has to come first for each pointer. Raycast asks the
 * world raycaster only when the UI returns no hit. The current system and the raycaster are
 * statics shared by all instances, and frame events are handled by the current one alone.
 */
#include "engine/ui/EventSystem.h"

#include <glm/geometric.hpp>

#include "engine/core/Loop.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiTree.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(EventSystem, "engine.ui.EventSystem");

namespace {

struct Statics {
  EventSystem* current = nullptr;
  EventSystem::WorldRaycaster world;
};

Statics& S() {
  static Statics s;
  return s;
}

// Initializing this flag is what registers the reset; its value is not used.
[[maybe_unused]] const bool g_reset = [] {
  AddEngineReset([] { EventSystem::ResetForTests(); });
  return true;
}();

// Calls fn on every live component of the object that implements Handler.
template <class Handler, class Fn>
void Execute(GameObject* object, const char* callback, Fn&& fn) {
  if (object == nullptr) return;
  const auto& components = object->Components();
  // The index and the re-read size keep the loop valid when a handler adds components, which could
  // invalidate iterators.
  for (size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i].get();
    auto* handler = dynamic_cast<Handler*>(c);
    // Checked just before each call, so a component disabled by an earlier handler is skipped.
    if (handler == nullptr || !c->IsActiveAndEnabled()) continue;
    GuardedCall(callback, c, [&] { fn(*handler); });
  }
}

}  // namespace

void EventSystem::OnEnabled() {
  if (S().current == nullptr) S().current = this;
}

void EventSystem::OnDisabled() {
  if (S().current == this) S().current = nullptr;
}

EventSystem* EventSystem::Current() { return S().current; }

void EventSystem::SetWorldRaycaster(WorldRaycaster raycaster) { S().world = std::move(raycaster); }

void EventSystem::ResetForTests() { S() = Statics{}; }

void EventSystem::OnFrame() {
  if (S().current != this) return;
  for (const InputEvent& e : Input::Events()) Process(e);
}

EventSystem::PointerState* EventSystem::StateFor(int pointerId, bool create) {
  PointerState* freeSlot = nullptr;
  for (PointerState& p : pointers_) {
    if (p.used && p.data.pointerId == pointerId) {
      if (create) {  // a second down without an up starts over
        p = PointerState{};
        p.used = true;
        p.data.pointerId = pointerId;
      }
      return &p;
    }
    if (!p.used && freeSlot == nullptr) freeSlot = &p;
  }
  if (!create) return nullptr;  // moves and ups of a pointer whose down we never saw
  // More pointers than slots: the last slot is reused.
  PointerState& slot = freeSlot != nullptr ? *freeSlot : pointers_.back();
  // If the last slot was taken over, its former pointer is forgotten: later moves and ups with
  // that id find no slot.
  slot = PointerState{};
  slot.used = true;
  slot.data.pointerId = pointerId;
  return &slot;
}

void EventSystem::Process(const InputEvent& event) {
  if (event.type != InputEventType::PointerDown && event.type != InputEventType::PointerDrag &&
      event.type != InputEventType::PointerUp)
    return;
  PointerState* state = StateFor(event.pointerId, event.type == InputEventType::PointerDown);
  if (state == nullptr) return;
  PointerEventData& data = state->data;
  // The delta must be taken before the next line, while data.position still holds the previous
  // event's place. A down has no previous place, so it gets zero.
  data.delta = event.type == InputEventType::PointerDown ? glm::vec2(0.0f) : event.position - data.position;
  data.position = event.position;
  if (event.type == InputEventType::PointerDown) {
    Down(data);
  } else if (event.type == InputEventType::PointerDrag) {
    Drag(data);
  } else {
    Up(data);
    *state = PointerState{};
  }
}

GameObject* EventSystem::RaycastUi(glm::vec2 screen) {
  // Layout runs at most once per frame here, on the first raycast; later raycasts in the same
  // frame reuse the result.
  if (layoutFrame_ != Time::FrameCount()) {
    // Layout groups place their children when laid out; hits must see this frame's places.
    Canvas::ForceUpdateCanvases();
    layoutFrame_ = Time::FrameCount();
  }
  UiTree::Collect(nodes_);
  // Walked from the end because later nodes are drawn on top, so the first match is the topmost.
  for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
    const UiNode& node = *it;
    if (!node.blocksRaycasts || !node.graphic->raycastTarget) continue;
    // HitTest expects a point inside the node's rectangle, so the bounds and mask checks come
    // before it.
    if (!node.rect.Contains(screen) || (node.clipped && !node.clip.Contains(screen))) continue;
    if (!node.graphic->HitTest(screen, node)) continue;
    return &node.graphic->GetGameObject();
  }
  return nullptr;
}

GameObject* EventSystem::Raycast(glm::vec2 screen, bool& overWorld) {
  overWorld = false;
  if (GameObject* ui = RaycastUi(screen)) return ui;
  // Calling an empty std::function throws, so an unset raycaster counts as no hit.
  if (!S().world) return nullptr;
  GameObject* world = S().world(screen);
  overWorld = world != nullptr;
  return world;
}

// Stores every target before any handler runs, so OnPointerDown already sees the complete press in
// data.
void EventSystem::Down(PointerEventData& data) {
  data.pressPosition = data.position;
  data.dragging = false;
  data.eligibleForClick = true;
  GameObject* hit = Raycast(data.position, data.overWorld);
  data.pointerEnter.Reset(hit);
  data.rawPointerPress.Reset(hit);
  GameObject* press = FindHandler<IPointerDownHandler>(hit);
  if (press == nullptr) press = FindHandler<IPointerClickHandler>(hit);
  data.pointerPress.Reset(press);
  data.pointerDrag.Reset(FindHandler<IDragHandler>(hit));
  Execute<IPointerDownHandler>(FindHandler<IPointerDownHandler>(hit), "OnPointerDown",
                               [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::Drag(PointerEventData& data) {
  GameObject* drag = data.pointerDrag.Get();
  if (drag == nullptr) return;
  if (!data.dragging) {
    // Straight distance from the press, not path length: with a threshold of 10, an offset of (6,
    // 7) is about 9.2 and does nothing, while (6, 8) is exactly 10 and starts the drag.
    if (glm::length(data.position - data.pressPosition) < static_cast<float>(pixelDragThreshold)) return;
    data.dragging = true;
    Execute<IBeginDragHandler>(drag, "OnBeginDrag", [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    // A press taken by another object than the drag's ends here: it neither clicks nor waits.
    if (GameObject* press = data.pointerPress.Get(); press != nullptr && press != drag) {
      Execute<IPointerUpHandler>(press, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
      data.eligibleForClick = false;
      // With the press cleared, Up finds no target and does not send OnPointerUp a second time.
      data.pointerPress.Reset();
      data.rawPointerPress.Reset();
    }
  }
  // Fetched again, since the handlers above may have destroyed the drag target.
  if (GameObject* target = data.pointerDrag.Get()) {
    Execute<IDragHandler>(target, "OnDrag", [&](IDragHandler& h) { h.OnDrag(data); });
  }
}

void EventSystem::Up(PointerEventData& data) {
  GameObject* press = data.pointerPress.Get();
  Execute<IPointerUpHandler>(press, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  // A local flag, so data.overWorld keeps the value from the press.
  bool overWorld = false;
  GameObject* over = Raycast(data.position, overWorld);
  data.pointerEnter.Reset(over);
  press = data.pointerPress.Get();  // an up handler may have destroyed it
  // The click handler is searched upward from the release point, so pressing one child of a button
  // and releasing over another still clicks the button.
  if (press != nullptr && data.eligibleForClick && FindHandler<IPointerClickHandler>(over) == press) {
    Execute<IPointerClickHandler>(press, "OnPointerClick", [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  }
  // dragging is set only where OnBeginDrag is sent, so a press that stayed below the threshold
  // gets no OnEndDrag.
  if (data.dragging) {
    Execute<IEndDragHandler>(data.pointerDrag.Get(), "OnEndDrag", [&](IEndDragHandler& h) { h.OnEndDrag(data); });
  }
}

}  // namespace engine
