// The window's stand-in for a full-screen ad: while the publisher's SDK plays one, a dark card
// over everything with "Ad" and the seconds left. Drawn as the last screen-space overlay.
#pragma once
#include <glm/glm.hpp>

namespace engine {
class DrawList;
class Font;
}  // namespace engine

namespace palomir {

class AdCard {
 public:
  static constexpr glm::vec4 kBackground{0.05f, 0.05f, 0.07f, 0.96f};
  static constexpr glm::vec4 kTextColor{1.0f, 1.0f, 1.0f, 1.0f};

  // Adds the card for a screen of size pixels when an ad is playing; nothing otherwise.
  // Allocates nothing.
  static void Draw(engine::DrawList& list, glm::ivec2 size, const engine::Font& font);
  // The countdown text for the seconds left: whole seconds rounded up ("3 s"), at least "1 s".
  // Writes into buffer (at least 16 bytes) and returns its length.
  static int CountdownText(double secondsLeft, char* buffer, int capacity);
};

}  // namespace palomir
