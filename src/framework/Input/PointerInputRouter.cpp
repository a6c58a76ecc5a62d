/*
 * Delivers the frame's input events to the receivers that have joined. A down picks one target,
 * which is remembered per pointer so that later drags and the up go to it wherever the pointer has
 * moved. All state sits in one static object whose references can turn null, so each is checked
 * before use. The first join hooks routing into the frame loop.
 */
#include "framework/Input/PointerInputRouter.h"

#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/Loop.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "framework/Input/PointerReceiver.h"

namespace Commons::Input {

namespace {

struct RouterState {
  std::vector<engine::Ref<PointerReceiver>> receivers;
  // Press targets by pointer: the mouse (-1) at 0, finger k at k + 1.
  std::array<engine::Ref<PointerReceiver>, engine::Input::kMaxPointers + 1> pressed{};
  PointerInputRouter::Raycaster raycaster;
  // Handle of the frame hook; negative while none is installed.
  int hook = -1;
};

RouterState& State() {
  static RouterState state;
  return state;
}

engine::Ref<PointerReceiver>* PressSlot(int pointerId) {
  const int index = pointerId + 1;
  // Valid ids run from -1 to kMaxPointers - 1; for others the null makes Route skip the event.
  if (index < 0 || index >= static_cast<int>(State().pressed.size())) return nullptr;
  return &State().pressed[static_cast<size_t>(index)];
}

bool Hit(const PointerReceiver& target, glm::vec2 screen, RaycastResult& hit) {
  // Without a raycaster every target counts as hit, at the screen point with z 0, so the latest
  // enabled receiver to join gets the press.
  if (State().raycaster) return State().raycaster(target, screen, hit);
  hit.worldPosition = glm::vec3(screen, 0.0f);
  hit.screenPosition = screen;
  return true;
}

// The comma expression registers the reset during static initialisation; the stored true only
// gives the variable a value.
const bool g_resetRegistered = (engine::AddEngineReset([] { PointerInputRouter::ResetForTests(); }), true);

}  // namespace

void PointerInputRouter::Install() {
  // Every join calls this, and a second hook would deliver each event twice.
  if (State().hook >= 0) return;
  State().hook = engine::Loop::AddFrameHook([](float, float) { Route(engine::Input::Events()); },
                                            engine::Loop::kTimersHook);
}

void PointerInputRouter::SetRaycaster(Raycaster raycaster) { State().raycaster = std::move(raycaster); }

void PointerInputRouter::Route(std::span<const engine::InputEvent> events) {
  for (const engine::InputEvent& event : events) {
    PointerEventData data;
    data.pointerId = event.pointerId;
    data.position = event.position;
    data.delta = event.delta;
    engine::Ref<PointerReceiver>* slot = PressSlot(event.pointerId);
    if (slot == nullptr) continue;
    switch (event.type) {
      case engine::InputEventType::PointerDown: {
        // Forgets the previous press first, so a down that the UI takes or that hits nothing
        // leaves this pointer's drags and up without a target.
        slot->Reset();
        // A press on a UI element in front (a HUD button) belongs to the UI, not to the game's
        // pointer inputs behind it.
        if (engine::EventSystem* ui = engine::EventSystem::Current(); ui != nullptr && ui->RaycastUi(event.position) != nullptr) {
          break;
        }
        auto& receivers = State().receivers;
        // Runs from the latest joined to the earliest and stops right after the call, so a handler
        // that joins or leaves receivers does not disturb the loop.
        for (size_t i = receivers.size(); i-- > 0;) {
          PointerReceiver* target = receivers[i].Get();
          if (target == nullptr || !target->IsActiveAndEnabled()) continue;
          if (!Hit(*target, event.position, data.pointerCurrentRaycast)) continue;
          slot->Reset(target);
          target->OnPointerDown(data);
          break;
        }
        break;
      }
      // A press target that was disabled or deactivated since the down hears no more of it.
      case engine::InputEventType::PointerDrag:
        if (PointerReceiver* target = slot->Get(); target != nullptr && target->IsActiveAndEnabled()) {
          // The result is ignored on purpose: a drag that has left the target still reaches it.
          Hit(*target, event.position, data.pointerCurrentRaycast);
          target->OnDrag(data);
        }
        break;
      case engine::InputEventType::PointerUp:
        if (PointerReceiver* target = slot->Get()) {
          // Cleared before the enabled check, so the press ends even when the target no longer
          // hears of it.
          slot->Reset();
          if (!target->IsActiveAndEnabled()) break;
          Hit(*target, event.position, data.pointerCurrentRaycast);
          target->OnPointerUp(data);
        }
        break;
      default:
        break;
    }
  }
}

void PointerInputRouter::Join(PointerReceiver& receiver) {
  Install();
  // Removes an earlier entry, so a receiver is listed once and joining again makes it the first
  // one tried.
  Leave(receiver);
  State().receivers.emplace_back(&receiver);
}

void PointerInputRouter::Leave(PointerReceiver& receiver) {
  auto& receivers = State().receivers;
  receivers.erase(std::remove_if(receivers.begin(), receivers.end(),
                                 [&](const engine::Ref<PointerReceiver>& r) {
                                   PointerReceiver* live = r.Get();
                                   // Also sweeps out entries whose receiver no longer exists.
                                   return live == nullptr || live == &receiver;
                                 }),
                  receivers.end());
}

void PointerInputRouter::ResetForTests() {
  // Must come before the state is replaced, which loses the handle; the next join installs a new
  // hook.
  if (State().hook >= 0) engine::Loop::RemoveFrameHook(State().hook);
  State() = RouterState{};
}

void PointerReceiver::JoinRouting() { PointerInputRouter::Join(*this); }

void PointerReceiver::LeaveRouting() { PointerInputRouter::Leave(*this); }

}  // namespace Commons::Input
