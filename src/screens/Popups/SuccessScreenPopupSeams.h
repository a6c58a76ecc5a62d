// Plugs the success screen's partial-unlock panel and claim pop-up into the result screens' seams:
// it sits on an active object of the success screen's template (the two start inactive, so they
// cannot do it themselves), fills the slots nothing filled yet when it is created, forwards the
// pop-up's close, and empties what it filled when it goes.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "screens/Popups/SkinPartialUnlockPanel.h"
#include "screens/Popups/SkinPartialUnlockPopUp.h"

namespace vantry::Game::UI {

class SuccessScreenPopupSeams : public engine::Component {
 public:
  template <class F>
  static void Describe(F& f) {
    f.Field("skinPartialUnlockPanel", &SuccessScreenPopupSeams::skinPartialUnlockPanel);
    f.Field("skinPartialUnlockPopUp", &SuccessScreenPopupSeams::skinPartialUnlockPopUp);
  }

  void OnCreated() override;
  void OnDestroyed() override;

  engine::Ref<SkinPartialUnlockPanel> skinPartialUnlockPanel;
  engine::Ref<SkinPartialUnlockPopUp> skinPartialUnlockPopUp;

 private:
  std::vector<std::function<void()>> filled;
  Commons::Events::EventToken closedToken{};
  bool forwarding = false;
};

}  // namespace vantry::Game::UI
