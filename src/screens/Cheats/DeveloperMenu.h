// The developer menu: a hidden debug panel that jumps to a level, skips one, adds coins and
// unlocks skins. Players have no way to it: nothing in the game raises its open request; a
// developer opens it with the command line's --developer-menu. Every hide saves the store.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"
#include "framework/Events/Event.h"
#include "screens/UI/ScreenSeams.h"

namespace vantry::Game::Cheats {

// The menu's opener: its click does nothing, and the open request has no raiser in the game.
class DeveloperMenuButton : public engine::Component {
 public:
  static constexpr int MENU_UNLOCK_CLICK_NEEDED = 15;

  template <class F>
  static void Describe(F&) {}

  void OnDeveloperMenuButtonClicked() {}

  static inline std::function<void()> OnDeveloperMenuOpenRequest;
  static inline int menuUnlockClickCount = 0;
};

class DeveloperMenu : public engine::Component {
 public:
  static inline auto& OnDeveloperMenuActiveStateChanged = ProjectInitializer::UI::DeveloperMenuEvents::OnDeveloperMenuActiveStateChanged;

  template <class F>
  static void Describe(F& f) {
    f.Field("panelRoot", &DeveloperMenu::panelRoot);
    f.Field("levelLoadInputField", &DeveloperMenu::levelLoadInputField);
    f.Field("currencyAddInputField", &DeveloperMenu::currencyAddInputField);
    f.Field("wrongLevelNumberText", &DeveloperMenu::wrongLevelNumberText);
    f.Field("wrongCurrencyAmountText", &DeveloperMenu::wrongCurrencyAmountText);
  }

  // Hide, then Initialize. Opens at once when a developer asked for the menu at start.
  void OnCreated() override;
  void OnDestroyed() override;
  void Initialize();
  void Open();
  void Hide();

  // Bound to the menu's buttons.
  void TryLoadInputtedLevel();
  void SkipLevel();
  void AddInputtedCurrency();
  void UnlockAllSkins();
  void UnlockAllPlayerBasicSkins();
  void UnlockAllPlayerLegendarySkins();
  void UnlockAllStickBasicSkins();
  void UnlockAllStickLegendarySkins();

  void LoadLevel(int levelNumber);
  void AddCurrency(int amount);
  void UnlockAllSkinsOfClass(int skinClass, std::optional<int> subClass, bool willBypassPriceDispensingLevel);

  // A whole number above 0 written in plain digits (no sign, no spaces, within 32 bits), or none.
  static std::optional<int> ParsePositive(std::string_view text);

  // --developer-menu: the menu opens as soon as it is created.
  static inline bool openAtStart = false;

  engine::Ref<engine::GameObject> panelRoot;
  engine::Ref<engine::InputField> levelLoadInputField;
  engine::Ref<engine::InputField> currencyAddInputField;
  engine::Ref<engine::GameObject> wrongLevelNumberText;
  engine::Ref<engine::GameObject> wrongCurrencyAmountText;

 private:
  void ResetElements();
};

}  // namespace vantry::Game::Cheats
