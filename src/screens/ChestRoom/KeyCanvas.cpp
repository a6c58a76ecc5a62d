/*
 * Shows the key count briefly after each pickup. The manager's event drives it: OnKeyCollected
 * reads the saved count, sets the icons, shows Root and starts a timer that hides it again.
 */
#include "screens/ChestRoom/KeyCanvas.h"

#include "engine/tween/Tweens.h"
#include "screens/ChestRoom/ChestRoomKeysManager.h"

ENGINE_REGISTER_COMPONENT(vantry::Game::UI::KeyCanvas, "vantry.Game.UI.KeyCanvas");

namespace vantry::Game::UI {

using OmbrelPackages::Tech::ChestRoom::ChestRoomKeysManager;

void KeyCanvas::OnCreated() {
  if (engine::GameObject* root = Root.Get()) root->SetActive(false);
  if (ChestRoomKeysManager* manager = ChestRoomKeysManager::Instance()) {
    manager->OnKeyCollected.Subscribe<&KeyCanvas::OnKeyCollected>(this);
    subscribed = true;
  }
}

void KeyCanvas::OnDestroyed() {
  hideCall.Kill();
  // Without a manager at creation nothing was subscribed, and one found now would not know this
  // canvas.
  if (!subscribed) return;
  if (ChestRoomKeysManager* manager = ChestRoomKeysManager::Instance()) manager->OnKeyCollected.Unsubscribe<&KeyCanvas::OnKeyCollected>(this);
}

void KeyCanvas::OnKeyCollected() {
  ChestRoomKeysManager* manager = ChestRoomKeysManager::Instance();
  const int keys = manager != nullptr ? manager->CurrentKeys() : 0;
  // The two lists are complementary by index: with 2 keys of 3, enabled icons 0 and 1 show, and so
  // does disabled icon 2.
  for (size_t i = 0; i < DisabledKeys.size(); ++i) {
    if (engine::GameObject* icon = DisabledKeys[i].Get()) icon->SetActive(static_cast<int>(i) >= keys);
  }
  for (size_t i = 0; i < EnableKeys.size(); ++i) {
    if (engine::GameObject* icon = EnableKeys[i].Get()) icon->SetActive(static_cast<int>(i) < keys);
  }
  if (engine::GameObject* root = Root.Get()) root->SetActive(true);
  // Restarts the wait: a second key after 2 s keeps the counter up until 5 s.
  hideCall.Kill();
  hideCall = engine::Tweens::DelayedCall(
      3.0f,
      [self = engine::Ref<KeyCanvas>(this)] {
        if (KeyCanvas* canvas = self.Get()) {
          if (engine::GameObject* root = canvas->Root.Get()) root->SetActive(false);
        }
      },
      true);
}

}  // namespace vantry::Game::UI
