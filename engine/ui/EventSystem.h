// Routes the frame's pointer events (from engine/input) to the UI and, where no UI is in front,
// to the 3D scene. Put one on an object of the first scene; it works in its frame callback.
//
// For one press: the down goes to the first object, from the topmost hit graphic up through its
// parents, with a down handler (else a click handler); that object gets the up and, if the
// pointer goes up over it again without having dragged, the click. The drag target is the first
// object up from the hit with a drag handler: once the pointer moves past the drag threshold it
// gets begin-drag, drags and, at the up, end-drag. A hit graphic without handlers above it
// swallows the press (UI in front blocks the scene). Graphics under a canvas group that does not
// block raycasts let the press through. With nothing of the UI hit, the world raycaster (a seam:
// physics or the render camera fill it) names the 3D object, which is routed to the same way.
//
// Handlers run inside this component's frame callback, each guarded (an exception is logged and
// the routing goes on); they may change the UI, load scenes and destroy objects.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSource.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiNode.h"

namespace engine {

class EventSystem : public Component {
 public:
  // Pixels the pointer must move from its press before a drag begins.
  int pixelDragThreshold = 10;

  template <class F>
  static void Describe(F& f) {
    f.Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
  }

  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

  // Routes one event now (the frame callback does this for each of the frame's events).
  void Process(const InputEvent& event);

  // The topmost UI object under a screen point that takes hits, or nullptr.
  GameObject* RaycastUi(glm::vec2 screen);

  // The 3D object under a screen point, or nullptr. Default: none.
  using WorldRaycaster = std::function<GameObject*(glm::vec2 screen)>;
  static void SetWorldRaycaster(WorldRaycaster raycaster);

  // The enabled event system that processes input (the first one enabled), or nullptr.
  static EventSystem* Current();

  // The first object from `from` up through its parents with an active, enabled component
  // implementing Handler, or nullptr.
  template <class Handler>
  static GameObject* FindHandler(GameObject* from) {
    for (GameObject* o = from; o != nullptr; o = o->Parent()) {
      for (const auto& c : o->Components()) {
        if (dynamic_cast<Handler*>(c.get()) != nullptr && c->IsActiveAndEnabled()) return o;
      }
    }
    return nullptr;
  }

  static void ResetForTests();

 private:
  struct PointerState {
    bool used = false;
    PointerEventData data;
  };
  // The pointer's state; create (on a down) takes a slot for a new pointer.
  PointerState* StateFor(int pointerId, bool create);
  void Down(PointerEventData& data);
  void Drag(PointerEventData& data);
  void Up(PointerEventData& data);
  GameObject* Raycast(glm::vec2 screen, bool& overWorld);

  std::array<PointerState, 10> pointers_{};
  std::vector<UiNode> nodes_;
  int64_t layoutFrame_ = -1;
};

}  // namespace engine
