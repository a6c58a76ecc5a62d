// The owned-coins offer's level rule and bonus (the bank never wraps), and the zone strip's
// cells, bonus marks, width and progress line.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "screens/Rewards/MultiplyOwnedCurrencyRV.h"
#include "screens/Rewards/ZoneLevelsPanel.h"

namespace {

using vantry::Game::UI::MultiplyOwnedCurrencyRV;
using vantry::Game::UI::ZoneLevelElement;
using vantry::Game::UI::ZoneLevelsPanel;

TEST(OwnedCoinsOffer, ComesAfterEveryIntervalthFinishedLevel) {
  MultiplyOwnedCurrencyRV offer;
  // The rule counts level numbers, index plus one: index 11 is level 12 and divides by 12, while
  // index 10 and 12 do not. Index 0 is level 1, shown only with an interval of 1. An interval of 0
  // means the offer is not shown, and must not reach a division.
  const struct {
    int interval, finishedIndex;
    bool shown;
  } cases[] = {{12, 10, false}, {12, 11, true}, {12, 12, false}, {12, 23, true}, {12, 0, false}, {1, 0, true}, {0, 11, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE("interval " + std::to_string(c.interval) + " index " + std::to_string(c.finishedIndex));
    offer.settings.rvShowLevelInterval = c.interval;
    EXPECT_EQ(offer.ShouldRvBeShown(c.finishedIndex), c.shown);
  }
}

TEST(OwnedCoinsOffer, BonusIsTheExtraMultipleRoundedToEvenAndHeldToTheBanksRange) {
  // The bonus is owned times (multiplier - 1). Halves go to the even neighbour: 125 at 1.5 gives
  // 62.5 and so 62, 127 gives 63.5 and so 64. Tripling INT_MAX would add twice INT_MAX and is held
  // at INT_MAX. A multiplier below 1 gives a negative bonus.
  const struct {
    float multiplier;
    int owned, bonus;
  } cases[] = {
      {2.0f, 125, 125}, {1.5f, 125, 62}, {1.5f, 127, 64}, {1.0f, 5000, 0}, {2.0f, 0, 0},
      {2.0f, INT_MAX, INT_MAX}, {3.0f, INT_MAX, INT_MAX}, {2.0f, (1 << 24) + 1, (1 << 24) + 1},  // exact past float's 24 bits
      {0.0f, 10, -10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.multiplier) + " x " + std::to_string(c.owned));
    EXPECT_EQ(MultiplyOwnedCurrencyRV::OwnedCurrencyBonus(c.multiplier, c.owned), c.bonus);
  }
}

// Writes each cell as its level number, P, C or U for passed, current or upcoming, and a star for
// the bonus mark.
std::string Cells(int finishedIndex, bool bonus) {
  std::string out;
  for (int j = 0; j < 5; ++j) {
    const auto plan = ZoneLevelsPanel::PlanCell(finishedIndex, j, 5, bonus, 4, 5);
    const char state = plan.state == ZoneLevelElement::LevelState::Passed ? 'P' : plan.state == ZoneLevelElement::LevelState::Current ? 'C' : 'U';
    out += std::to_string(plan.levelNumber) + state + (plan.overlay ? "*" : "") + " ";
  }
  return out;
}

// Five levels a zone; bonus levels every 5 from index 4 (level numbers 5, 10, 15 ...).
TEST(ZoneStrip, CellsShowTheZonesLevelsWithUpcomingBonusLevelsMarked) {
  // Index 7 lies in the zone that starts at index 5, so the cells are levels 6 to 10 and level 8,
  // the one just finished, is the current cell. Level 10 has index 9 = 4 + 5, a bonus level, and
  // is starred only while it is upcoming and bonus levels are on.
  const struct {
    int finishedIndex;
    bool bonus;
    std::string cells;
  } cases[] = {
      {7, false, "6P 7P 8C 9U 10U "},
      {7, true, "6P 7P 8C 9U 10U* "},
      {9, true, "6P 7P 8P 9P 10C "},  // a current bonus level has no mark
      {0, true, "1C 2U 3U 4U 5U* "},
      {12, true, "11P 12P 13C 14U 15U* "},
      {4, true, "1P 2P 3P 4P 5C "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.finishedIndex);
    EXPECT_EQ(Cells(c.finishedIndex, c.bonus), c.cells);
  }
}

TEST(ZoneStrip, WidthAndLineFill) {
  ZoneLevelsPanel strip;
  EXPECT_FLOAT_EQ(strip.StripWidth(5), 674.0f);
  EXPECT_FLOAT_EQ(ZoneLevelsPanel::LineFill(40.0f, 440.0f, 1.0f), 40.0f / 440.0f);
  EXPECT_FLOAT_EQ(ZoneLevelsPanel::LineFill(220.0f, 440.0f, 0.5f), 0.5f);  // a line drawn at half its width
  // A line without width, as before layout, answers 0 instead of dividing by it.
  EXPECT_FLOAT_EQ(ZoneLevelsPanel::LineFill(10.0f, 0.0f, 1.0f), 0.0f);
}

}  // namespace
