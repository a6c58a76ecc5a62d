// check_store_screenshot: checks screenshots (540 x 960) of the store and of a level's start.
//   check_store_screenshot store STORE.png
//     the store open on the rider tab after a skin was bought: the first tile (the equipped
//     skin) shows its coloured icon, locked tiles their dark silhouettes, and the podium above
//     shows the equipped skin: its icon's main colour is there on the display rider.
//   check_store_screenshot level SKIN.png DEFAULT.png
//     the same level's start screen with a bought skin and with the default one: the rider
//     looks different, and nothing else of the level does.
// Prints what differs and exits 1 on a mismatch, 2 on bad arguments.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "tools/render_demo/ScreenshotChecks.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;

// Rectangles in pixels from the bottom-left corner.
struct Box {
  int x0, y0, x1, y1;
};
constexpr Box kFirstIcon{45, 310, 165, 400};  // above the equipped badge
// The third tile of the first row and the first of the second: locked (the second tile is the
// default skin, owned).
constexpr Box kLockedIcons[] = {{375, 285, 495, 400}, {45, 140, 165, 240}};
constexpr glm::vec4 kTileBackground{0.20f, 0.25f, 0.52f, 1.0f};
constexpr Box kPodiumRider{190, 590, 350, 840};
constexpr Box kLevelRider{115, 180, 215, 310};
constexpr Box kLevelRest{0, 330, 540, 860};
constexpr Box kLevelCoins{370, 860, 540, 960};  // the owned coins differ too

bool Saturated(glm::u8vec4 p) {
  const int hi = std::max({p.r, p.g, p.b}), lo = std::min({p.r, p.g, p.b});
  return hi - lo > 70;
}
bool Dark(glm::u8vec4 p) { return p.r < 45 && p.g < 45 && p.b < 45; }

template <class Fn>
void Each(const Box& box, Fn&& fn) {
  for (int y = box.y0; y < box.y1; ++y)
    for (int x = box.x0; x < box.x1; ++x) fn(x, y);
}

int CheckStore(screenshot_checks::Checker& check) {
  // The equipped tile's main colour: the most common saturated colour of its icon.
  std::map<int, int> bins;
  std::map<int, glm::dvec3> sums;
  Each(kFirstIcon, [&](int x, int y) {
    const glm::u8vec4 p = check.At(x + 0.5f, y + 0.5f);
    if (!Saturated(p) || screenshot_checks::Checker::Near(p, kTileBackground, 30)) return;
    const int bin = (p.r >> 5) << 6 | (p.g >> 5) << 3 | (p.b >> 5);
    bins[bin]++;
    sums[bin] += glm::dvec3(p.r, p.g, p.b);
  });
  if (bins.empty()) {
    check.Fail("the first tile shows no coloured icon");
    return 1;
  }
  const auto main = std::max_element(bins.begin(), bins.end(), [](auto& a, auto& b) { return a.second < b.second; });
  if (main->second < 30) check.Fail("the first tile's icon has only " + std::to_string(main->second) + " pixels of its main colour");
  const glm::dvec3 mean = sums[main->first] / double(main->second);
  const glm::vec4 color(mean.r / 255.0, mean.g / 255.0, mean.b / 255.0, 1.0);
  for (const Box& box : kLockedIcons) {
    int dark = 0, total = 0;
    Each(box, [&](int x, int y) {
      dark += Dark(check.At(x + 0.5f, y + 0.5f)) ? 1 : 0;
      ++total;
    });
    const double share = double(dark) / total;
    if (share < 0.03 || share > 0.7)
      check.Fail("a locked tile at x " + std::to_string(box.x0) + " is " + std::to_string(int(share * 100)) +
                 "% silhouette, expected an icon's dark figure on the tile (3% to 70%)");
  }
  int onPodium = 0;
  Each(kPodiumRider, [&](int x, int y) { onPodium += screenshot_checks::Checker::Near(check.At(x + 0.5f, y + 0.5f), color, 40) ? 1 : 0; });
  if (onPodium < 150)
    check.Fail("the podium shows " + std::to_string(onPodium) + " pixels of the equipped skin's colour " +
               screenshot_checks::Checker::Describe(glm::u8vec4(color * 255.0f)) + ", expected at least 150");
  return check.Failures() == 0 ? 0 : 1;
}

int Differing(screenshot_checks::Checker& a, screenshot_checks::Checker& b, const Box& box, const Box* skip) {
  int n = 0;
  Each(box, [&](int x, int y) {
    if (skip != nullptr && x >= skip->x0 && x < skip->x1 && y >= skip->y0 && y < skip->y1) return;
    const glm::u8vec4 p = a.At(x + 0.5f, y + 0.5f), q = b.At(x + 0.5f, y + 0.5f);
    const glm::vec4 qc(q.r / 255.0f, q.g / 255.0f, q.b / 255.0f, 1.0f);
    n += screenshot_checks::Checker::Near(p, qc, 60) ? 0 : 1;
  });
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (!((mode == "store" && argc == 3) || (mode == "level" && argc == 4))) {
    std::fprintf(stderr, "usage: check_store_screenshot store STORE.png | level SKIN.png DEFAULT.png\n");
    return 2;
  }
  screenshot_checks::Checker shot("check_store_screenshot");
  if (!shot.Load(argv[2], kWidth, kHeight)) return 1;
  if (mode == "store") return CheckStore(shot);
  screenshot_checks::Checker plain("check_store_screenshot");
  if (!plain.Load(argv[3], kWidth, kHeight)) return 1;
  const int rider = Differing(shot, plain, kLevelRider, nullptr);
  const int rest = Differing(shot, plain, kLevelRest, &kLevelCoins);
  if (rider < 300) shot.Fail("the rider differs from the default one in " + std::to_string(rider) + " pixels, expected at least 300");
  if (rest > 100) shot.Fail("the level differs away from the rider in " + std::to_string(rest) + " pixels, expected at most 100");
  return shot.Failures() == 0 ? 0 : 1;
}
