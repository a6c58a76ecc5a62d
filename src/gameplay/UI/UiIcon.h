// Shows a content-named icon (a product's or a power-up's sprite) on an image. A missing or
// unreadable file is a content fault, not a reason to stop a screen: it logs one warning naming
// the owner and the path and leaves the image as it was.
#pragma once
#include <string_view>

namespace engine {
class Image;
}

namespace vantry::Game::UI {

// false when there is no image, the path is empty or the sprite cannot be loaded.
bool SetIconSprite(engine::Image* image, std::string_view spritePath, std::string_view owner);

}  // namespace vantry::Game::UI
