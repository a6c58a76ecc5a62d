/*
 * Loads a sprite by path and puts it on an image, turning a load failure into one log line and a
 * false result.
 */
#include "gameplay/UI/UiIcon.h"

#include <exception>
#include <string>

#include "engine/platform/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiAssets.h"

namespace vantry::Game::UI {

bool SetIconSprite(engine::Image* image, std::string_view spritePath, std::string_view owner) {
  if (image == nullptr || spritePath.empty()) return false;
  try {
    // The assignment happens only once the load has returned, so a throw leaves the old sprite in
    // place.
    image->sprite = engine::UiAssets::LoadSprite(spritePath);
    return true;
  } catch (const std::exception& error) {
    engine::Log::Warning("[" + std::string(owner) + "] no icon " + std::string(spritePath) + ": " + error.what());
    return false;
  }
}

}  // namespace vantry::Game::UI
