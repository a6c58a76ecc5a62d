// Connects the level HUD to its daily login pop-up, which sits inactive in the HUD's template
// until it first opens: fills the HUD's daily-login slots (set-up, preparing and opening the
// pop-up, and the system's answers for the opening rules) while it lives.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "screens/DailyLogin/PopUpDailyLoginReward.h"

namespace vantry::Game::UI {

class DailyLoginPopUpSeams : public engine::Component {
 public:
  template <class F>
  static void Describe(F& f) {
    f.Field("popup", &DailyLoginPopUpSeams::popup);
  }

  void OnCreated() override;
  void OnDestroyed() override;

  engine::Ref<PopUpDailyLoginReward> popup;
};

}  // namespace vantry::Game::UI
