// Opens the rich-text link under a click on its text. Only https links open (the platform
// refuses anything else), so a link in a text never starts another program.
#pragma once
#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace vantry::Game::UI {

class HyperLinkOpener : public engine::Component, public engine::IPointerClickHandler {
 public:
  template <class F>
  static void Describe(F&) {}
  void OnPointerClick(engine::PointerEventData& data) override;
};

}  // namespace vantry::Game::UI
