// The small key counter: shown for 3 s after each key with the held keys filled in.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "framework/Events/Event.h"

namespace vantry::Game::UI {

class KeyCanvas : public engine::Component {
 public:
  template <class F>
  static void Describe(F& f) {
    f.Field("DisabledKeys", &KeyCanvas::DisabledKeys);
    f.Field("EnableKeys", &KeyCanvas::EnableKeys);
    f.Field("Root", &KeyCanvas::Root);
  }

  // Hides Root and listens to the keys manager (when there is one).
  void OnCreated() override;
  void OnDestroyed() override;
  void OnKeyCollected();

  std::vector<engine::Ref<engine::GameObject>> DisabledKeys;
  std::vector<engine::Ref<engine::GameObject>> EnableKeys;
  engine::Ref<engine::GameObject> Root;

 private:
  bool subscribed = false;
  engine::Tween hideCall;
};

}  // namespace vantry::Game::UI
