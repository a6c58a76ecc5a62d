/*
 * Smooths the frame time and shows it in a text widget on a canvas the component builds for
 * itself. OnCreated builds the objects and keeps references to them, which the later callbacks
 * resolve again on each use and skip when empty. Each frame Update runs first, BuildLabel then
 * formats into a fixed buffer, and ShowLabel copies the result to the widgets.
 */
#include "framework/Utility/FPSDisplay.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace vantry::Commons::Utility {

ENGINE_REGISTER_COMPONENT(FPSDisplay, "vantry.Commons.Utility.FPSDisplay");

namespace {

// Cuts the text to the room left and returns the new end, so calls can be chained without
// overrunning the buffer.
char* AppendText(char* out, char* end, std::string_view text) {
  const std::size_t room = static_cast<std::size_t>(end - out);
  return std::copy_n(text.begin(), std::min(room, text.size()), out);
}

// Appends a fixed-point number (locale-independent); infinity as the "∞" sign.
char* AppendFixed(char* out, char* end, double value, int decimals) {
  if (std::isinf(value)) {
    return AppendText(out, end, "\xE2\x88\x9E");
  }
  // On success ptr is one past the last character written; if the number does not fit, it equals
  // end, so later appends add nothing.
  return std::to_chars(out, end, value, std::chars_format::fixed, decimals).ptr;
}

}  // namespace

void FPSDisplay::OnCreated() {
  // A canvas without a scaler: one unit is one pixel, as the label's sizes are given.
  engine::GameObject* holder = engine::GameObject::CreateChild(GetGameObject(), "FPSDisplay label");
  holder->AddComponent<engine::RectTransform>();
  auto* overlay = holder->AddComponent<engine::Canvas>();
  overlay->sortingOrder = kSortingOrder;
  overlay->overrideSorting = true;  // its own layer even when placed under another canvas
  canvas = overlay;
  engine::GameObject* labelObject = engine::GameObject::CreateChild(*holder, "Text");
  rect = labelObject->AddComponent<engine::RectTransform>();
  // Placed from the screen's top-left corner, y down, as the label's rectangle is given.
  rect->anchorMin = rect->anchorMax = glm::vec2(0.0f, 1.0f);
  rect->pivot = glm::vec2(0.0f, 1.0f);
  auto* label = labelObject->AddComponent<engine::Text>();
  label->alignment = engine::TextAlign::Left;
  label->verticalAlignment = engine::TextVerticalAlign::Top;
  label->richText = false;
  label->raycastTarget = false;
  text = label;
  // Starts hidden; OnEnabled turns the canvas on.
  overlay->SetEnabled(false);
}

void FPSDisplay::OnEnabled() {
  if (engine::Canvas* c = canvas.Get()) c->SetEnabled(true);
}

void FPSDisplay::OnDisabled() {
  if (engine::Canvas* c = canvas.Get()) c->SetEnabled(false);
}

void FPSDisplay::OnDestroyed() {
  // The canvas sits on a child object, so removing the component alone would leave the label
  // behind.
  if (engine::Canvas* c = canvas.Get()) engine::Destroy(&c->GetGameObject());
}

void FPSDisplay::OnFrame() {
  Update(engine::Time::UnscaledDeltaTime());
  const glm::ivec2 screen = engine::Canvas::ScreenSize();
  ShowLabel(BuildLabel({screen.x, screen.y}));
}

void FPSDisplay::ShowLabel(const Label& label) {
  engine::RectTransform* r = rect.Get();
  engine::Text* t = text.Get();
  if (r == nullptr || t == nullptr) return;
  // Label y grows downwards while anchoredPosition grows upwards, so 100 becomes -100.
  r->anchoredPosition = glm::vec2(label.x, -label.y);
  r->sizeDelta = glm::vec2(label.width, label.height);
  t->fontSize = static_cast<float>(label.fontSize);
  t->color = glm::vec4(label.color[0], label.color[1], label.color[2], label.color[3]);
  // Only a changed text is set (setting one builds a string).
  if (t->GetText() != label.Text()) t->SetText(std::string(label.Text()));
}

// An exponential average: with 0.020 stored and a frame of 0.010, the result is 0.019. It starts
// from 0, so the first frames read too low.
void FPSDisplay::Update(float unscaledDeltaTime) { deltaTime += (unscaledDeltaTime - deltaTime) * 0.1f; }

FPSDisplay::Label FPSDisplay::BuildLabel(ScreenSize screen) const {
  Label label;
  // Integer arithmetic, rounded down: a height of 1080 gives 2160 / 100 = 21.
  label.fontSize = screen.height * 2 / 100;
  label.x = 0;
  label.y = 100;
  label.width = static_cast<float>(screen.width);
  label.height = static_cast<float>(label.fontSize);
  label.color = {0.0f, 0.0f, 0.5f, 1.0f};
  char* out = label.buffer.data();
  char* end = out + label.buffer.size();
  out = AppendFixed(out, end, static_cast<double>(deltaTime) * 1000.0, 1);
  out = AppendText(out, end, " ms (");
  // Before the first Update deltaTime is 0, so this divides to infinity, which AppendFixed
  // handles. A deltaTime of 0.0167 gives 59.88, shown as 60.
  out = AppendFixed(out, end, 1.0 / static_cast<double>(deltaTime), 0);
  out = AppendText(out, end, " fps)");
  label.length = static_cast<std::size_t>(out - label.buffer.data());
  return label;
}

}  // namespace vantry::Commons::Utility
