/*
 * Covers the screen with a dark card while an ad plays, its countdown formatted from the seconds
 * the SDK reports.
 */
#include "app/AdCard.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "engine/render/DrawList.h"
#include "engine/render/Font.h"
#include "engine/services/PublisherSdk.h"

namespace palomir {

int AdCard::CountdownText(double secondsLeft, char* buffer, int capacity) {
  // Infinity and NaN count as 1, and the clamp to 1..9999 keeps the cast to int in range and the
  // text within six characters: 2.1 gives "3 s", -4 gives "1 s".
  double whole = std::isfinite(secondsLeft) ? std::ceil(secondsLeft) : 1.0;
  if (whole < 1.0) whole = 1.0;
  if (whole > 9999.0) whole = 9999.0;
  const int n = std::snprintf(buffer, static_cast<size_t>(capacity), "%d s", static_cast<int>(whole));
  // snprintf returns the length it wanted to write, so for cut text the result is capacity - 1,
  // the characters before the terminator.
  return n < 0 ? 0 : (n < capacity ? n : capacity - 1);
}

void AdCard::Draw(engine::DrawList& list, glm::ivec2 size, const engine::Font& font) {
  if (!engine::PublisherSdk::AdPlaying()) return;
  const float w = static_cast<float>(size.x), h = static_cast<float>(size.y);
  list.AddSolidQuad({0.0f, 0.0f, w, h}, kBackground);

  engine::TextStyle title;
  title.font = &font;
  title.size = h * 0.12f;
  title.color = kTextColor;
  title.align = engine::TextAlign::Center;
  title.verticalAlign = engine::TextVerticalAlign::Middle;
  list.AddText("Ad", {0.0f, h * 0.5f, w, h * 0.16f}, title);

  char countdown[16];
  const int n = CountdownText(engine::PublisherSdk::AdSecondsLeft(), countdown, sizeof countdown);
  engine::TextStyle seconds = title;
  seconds.size = h * 0.04f;
  list.AddText(std::string_view(countdown, static_cast<size_t>(n)), {0.0f, h * 0.4f, w, h * 0.08f}, seconds);
}

}  // namespace palomir
