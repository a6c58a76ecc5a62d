/*
 * Looks store text ids up in a fixed English table, whatever language the player uses. A new text
 * needs a row in that table.
 */
#include "store/Adapter/StoreLocalizationImpl.h"

#include <string_view>
#include <utility>

namespace vantry::Game::Gameplay::Systems {

std::string StoreLocalizationImpl::GetTranslationText(const std::string& id) {
  static constexpr std::pair<std::string_view, std::string_view> kTexts[] = {
      {"no_thanks_button", "No Thanks"}, {"random_unlock", "Random Unlock"},   {"free_coins_button", "FREE!"},
      {"legendary_skins", "Legendary"},  {"stick_skins", "Stick Skins"},       {"claim_button", "Claim"},
      {"basic_skins", "Basic"},          {"player_skins", "Player Skins"},
  };
  // The comparison is exact, so "Claim_Button" does not find "claim_button" and is shown as it
  // stands.
  for (const auto& [key, text] : kTexts)
    if (key == id) return std::string(text);
  return id;
}

}  // namespace vantry::Game::Gameplay::Systems
