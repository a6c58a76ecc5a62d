// Fakes for the store screen's tests: feedback and texts that record what the screen asked for.
#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "store/Interfaces/IStoreLocalizationProvider.h"
#include "store/UI/Interfaces/IStoreFxProvider.h"

namespace fakes {

class RecordingStoreFx : public vantry::Commons::Store::UI::Interfaces::IStoreFxProvider {
 public:
  void TriggerRandomUnlockButtonClicked() override { calls.push_back("random unlock"); }
  void TriggerCloseWindow() override { calls.push_back("close"); }
  void TriggerButtonClicked() override { calls.push_back("button"); }
  void TriggerUIScrollSnap(int type) override { calls.push_back("snap " + std::to_string(type)); }
  void TriggerUISelectProduct() override { calls.push_back("select"); }
  void TriggerNewProductUnlocked() override { calls.push_back("unlocked"); }
  void TriggerRandomSelectionStep() override { calls.push_back("step"); }
  int Count(const std::string& call) const {
    int n = 0;
    for (const auto& c : calls) n += c == call ? 1 : 0;
    return n;
  }
  std::vector<std::string> calls;
};

// "<id>!" for every id, so a test sees which id a text came from.
class MarkingLocalization : public vantry::Commons::Store::Interfaces::IStoreLocalizationProvider {
 public:
  std::string GetTranslationText(const std::string& id) override { return id + "!"; }
};

// A glider of type G on a new "Window" with `locks` lock positions `width` apart (the rightmost
// at 0 is tab 0) and its strip; not yet initialised.
template <class G>
G& MakeGliderStrip(int locks, float width, engine::RectTransform*& strip) {
  engine::GameObject* window = engine::GameObject::Create("Window");
  window->AddComponent<engine::RectTransform>();
  G* glider = window->AddComponent<G>();
  for (int i = 0; i < locks; ++i) {
    auto* lock = engine::GameObject::CreateChild(*window, "Lock")->AddComponent<engine::RectTransform>();
    lock->anchoredPosition.x = -static_cast<float>(locks - 1 - i) * width;
    glider->horizontalContentLockingRoots.emplace_back(lock);
  }
  strip = engine::GameObject::CreateChild(*window, "Strip")->AddComponent<engine::RectTransform>();
  glider->contentMovementSliderRoot.Reset(strip);
  return *glider;
}

}  // namespace fakes
