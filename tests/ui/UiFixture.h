// Fixture for UI suites: a 1080x1920 screen, one root canvas (no scaler: one unit = one pixel),
// an event system fed by a fake pointer, and helpers that build rectangles and press the pointer.
#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "fakes/EngineFixture.h"
#include "fakes/FakeInputSource.h"

namespace testing_support {

class UiFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::Canvas::SetScreenSize({1080, 1920});
    engine::Input::SetSource(&pointer_);
    engine::Input::AttachToLoop();
    engine::GameObject* es = engine::GameObject::Create("EventSystem");
    events_ = es->AddComponent<engine::EventSystem>();
    canvasObject_ = engine::GameObject::Create("Canvas");
    canvasObject_->AddComponent<engine::RectTransform>();
    canvas_ = canvasObject_->AddComponent<engine::Canvas>();
  }

  // A child rectangle with fixed anchors at the parent's bottom-left corner: its pixel rect is
  // (x, y, w, h) inside an unscaled parent.
  engine::RectTransform* Rect(engine::GameObject* parent, const std::string& name, float x, float y, float w,
                              float h) {
    engine::GameObject* o = engine::GameObject::CreateChild(parent != nullptr ? *parent : *canvasObject_, name);
    auto* r = o->AddComponent<engine::RectTransform>();
    r->anchorMin = r->anchorMax = glm::vec2(0.0f);
    r->pivot = glm::vec2(0.0f);
    r->anchoredPosition = {x, y};
    r->sizeDelta = {w, h};
    return r;
  }
  // The same with an Image, so it takes pointer hits.
  engine::Image* ImageRect(engine::GameObject* parent, const std::string& name, float x, float y, float w, float h) {
    return Rect(parent, name, x, y, w, h)->GetGameObject().AddComponent<engine::Image>();
  }

  void Push(engine::InputEventType type, glm::vec2 at, int id = -1) {
    engine::InputEvent e;
    e.type = type;
    e.pointerId = id;
    e.position = at;
    e.time = 0.0;
    pointer_.Push(e);
  }
  // Each runs one frame.
  void Down(glm::vec2 at) {
    Push(engine::InputEventType::PointerDown, at);
    Frames(1);
  }
  void MoveTo(glm::vec2 at) {
    Push(engine::InputEventType::PointerDrag, at);
    Frames(1);
  }
  void Up(glm::vec2 at) {
    Push(engine::InputEventType::PointerUp, at);
    Frames(1);
  }
  void Tap(glm::vec2 at) {
    Push(engine::InputEventType::PointerDown, at);
    Push(engine::InputEventType::PointerUp, at);
    Frames(1);
  }

  fakes::FakeInputSource pointer_;
  engine::EventSystem* events_ = nullptr;
  engine::GameObject* canvasObject_ = nullptr;
  engine::Canvas* canvas_ = nullptr;
};

}  // namespace testing_support
