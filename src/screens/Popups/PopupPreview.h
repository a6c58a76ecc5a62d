// Opens one pop-up of a panel template on its own, for screenshots and layout review (the scenes
// "SkinOfferPreview" and "PartialUnlockPreview"); the game never uses it. The panel is shown first
// (by the scene's PanelPreview), then the pop-up named here opens over it, as it would in play.
#pragma once
#include <string>

#include "engine/core/Component.h"

namespace vantry::Game::UI {

class PopupPreview : public engine::Component {
 public:
  template <class F>
  static void Describe(F& f) {
    f.Field("popupObjectName", &PopupPreview::popupObjectName);
  }

  // One frame after the start, so that the panel is open: throws std::logic_error naming the
  // object when no pop-up of that name is loaded.
  void OnFrame() override;

  std::string popupObjectName;

 private:
  bool opened = false;
};

}  // namespace vantry::Game::UI
