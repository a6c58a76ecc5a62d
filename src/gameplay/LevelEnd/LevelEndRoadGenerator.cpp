/*
 * Turns settings and a seed into a list of road zones in order from the start, each with its
 * length, centre offset, multiplier, colour and kind. Layout runs Check, then fills the road from
 * index 0: a chest wins over a high zone, a high zone over a low one, and a normal zone takes what
 * is left. One seeded generator serves every random choice, so the order of the draws is part of
 * the result: an added or moved draw changes the road that a seed gives.
 */
#include "gameplay/LevelEnd/LevelEndRoadGenerator.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>
#include <string>

#include <glm/glm.hpp>

#include "gameplay/LevelEnd/LevelEndMultiplierZone.h"

namespace vantry::Game::Gameplay {

ENGINE_REGISTER_COMPONENT(LevelEndRoadGenerator, "vantry.Game.Gameplay.LevelEndRoadGenerator");

namespace {

// Raw words mapped by hand: std's distributions differ between standard libraries, and a
// committed road must come out the same everywhere.
class LayoutRandom {
 public:
  explicit LayoutRandom(std::uint32_t seed) : engine_(seed) {}
  // Keeps the top 24 bits of a 32-bit word, which a float holds exactly, and divides by 2^24. The
  // result is at least 0 and stays below 1.
  float Unit() { return static_cast<float>(engine_() >> 8) * (1.0f / 16777216.0f); }
  // min..max, both included.
  int Between(int min, int max) {
    // For 20..25 the span is 6, so a Unit() of 0.5 gives 20 + 3 = 23. The cap at span - 1 keeps
    // float rounding from ever passing max. Needs min <= max, which Check ensures for the
    // intervals.
    const int span = max - min + 1;
    return min + std::min(span - 1, static_cast<int>(Unit() * static_cast<float>(span)));
  }

 private:
  std::mt19937 engine_;
};

void Require(bool condition, const std::string& field, const std::string& what) {
  if (!condition) throw std::invalid_argument("LevelEndRoadGenerator.Settings." + field + ": " + what);
}

// Stops at the first broken rule, so one run names one field.
void Check(const LevelEndRoadGenerator::Settings& s) {
  Require(s.totalMultiplierZoneCount >= 2, "totalMultiplierZoneCount", "a road needs at least two zones");
  Require(s.defaultZoneLength > 0.0f, "defaultZoneLength", "must be positive");
  // Below 1, so that the length factor in Layout, which can go down to 1 minus this value, stays
  // above zero.
  Require(s.multiplierZoneLengthRandomEffectorMax >= 0.0f && s.multiplierZoneLengthRandomEffectorMax < 1.0f,
          "multiplierZoneLengthRandomEffectorMax", "must be in [0, 1)");
  const auto& high = s.highMultiplierZoneSettings;
  // An interval of 0 would let the catch-up loops in Layout spin without moving on.
  Require(high.highMultiplierSpawnIntervalMin >= 1 &&
              high.highMultiplierSpawnIntervalMin <= high.highMultiplierSpawnIntervalMax,
          "highMultiplierZoneSettings.highMultiplierSpawnIntervalMin", "must be at least 1 and at most the maximum");
  const auto& low = s.lowMultiplierZoneSettings;
  Require(low.lowMultiplierSpawnIntervalMin >= 1 && low.lowMultiplierSpawnIntervalMin <= low.lowMultiplierSpawnIntervalMax,
          "lowMultiplierZoneSettings.lowMultiplierSpawnIntervalMin", "must be at least 1 and at most the maximum");
  const auto& chests = s.chestZoneSettings.chestDataArray;
  for (std::size_t i = 0; i < chests.size(); ++i) {
    Require(chests[i].chestSpawnPlacement >= 0 && chests[i].chestSpawnPlacement < s.totalMultiplierZoneCount,
            "chestZoneSettings.chestDataArray[" + std::to_string(i) + "].chestSpawnPlacement",
            "must be a zone index of the road (0.." + std::to_string(s.totalMultiplierZoneCount - 1) + ")");
  }
}

}  // namespace

float LevelEndRoadGenerator::MinimumZoneLength(const Settings& settings) {
  // nextafter gives the first float above kMinimumLength, because LevelEndRoad::Validate rejects a
  // zone of exactly that length. The 1e9f only sets the direction of the step.
  return std::max(settings.minLengthMultiplierZone, std::nextafter(LevelEndMultiplierZone::kMinimumLength, 1e9f));
}

// Expects keys sorted by time, as the first key at or after t closes the pair to blend. With keys
// at 0.2 and 0.6, t = 0.3 lies a quarter of the way between their colours. Before the first key
// and after the last, the end colours hold.
glm::vec4 LevelEndRoadGenerator::EvaluateGradient(const std::vector<ColorKey>& gradient, float t) {
  if (gradient.empty()) return glm::vec4(1.0f);
  t = std::clamp(t, 0.0f, 1.0f);
  if (t <= gradient.front().time) return gradient.front().color;
  for (std::size_t i = 1; i < gradient.size(); ++i) {
    const ColorKey& a = gradient[i - 1];
    const ColorKey& b = gradient[i];
    if (t <= b.time) {
      const float span = b.time - a.time;
      return span <= 0.0f ? b.color : glm::mix(a.color, b.color, (t - a.time) / span);
    }
  }
  return gradient.back().color;
}

std::vector<LevelEndRoadGenerator::ZoneLayout> LevelEndRoadGenerator::Layout(const Settings& s, std::uint32_t seed) {
  Check(s);
  LayoutRandom random(seed);
  const float minimum = MinimumZoneLength(s);
  const auto& high = s.highMultiplierZoneSettings;
  const auto& low = s.lowMultiplierZoneSettings;
  const auto& chest = s.chestZoneSettings;

  std::vector<ZoneLayout> zones;
  zones.reserve(static_cast<std::size_t>(s.totalMultiplierZoneCount));
  float roadLength = 0.0f;
  // The length is raised to the minimum before it is used, so offsets and road length agree with
  // the zone as stored. Zones of 10 and 7 get offsets 5 and 13.5, and the road is then 17 long.
  const auto push = [&](float length, int multiplier, glm::vec4 color, MultiplierZoneType type, float pass = 0.0f) {
    // Drops zones beyond the count, so a chest group at the end of the road may lose its last
    // members.
    if (static_cast<int>(zones.size()) >= s.totalMultiplierZoneCount) return;
    ZoneLayout zone;
    zone.length = std::max(length, minimum);
    zone.offset = roadLength + zone.length * 0.5f;
    zone.multiplierValue = multiplier;
    zone.color = color;
    zone.type = type;
    zone.passPercentage = pass;
    roadLength += zone.length;
    zones.push_back(zone);
  };

  int multiplier = s.firstMultiplierValue;
  int normalIndex = 0;
  int highCount = 0;
  // These are indices on the road, not distances. With the default 20..25, neither kind is due
  // before index 20.
  int nextHigh = random.Between(high.highMultiplierSpawnIntervalMin, high.highMultiplierSpawnIntervalMax);
  int nextLow = random.Between(low.lowMultiplierSpawnIntervalMin, low.lowMultiplierSpawnIntervalMax);
  while (static_cast<int>(zones.size()) < s.totalMultiplierZoneCount) {
    // A mark that was passed over is not made up for. If both marks are 22, the high zone takes
    // it, and at index 23 the low mark moves on by a fresh draw to 42..47.
    const int index = static_cast<int>(zones.size());
    // A place taken by a chest or by the other special zone moves the spacing on.
    while (nextHigh < index) nextHigh += random.Between(high.highMultiplierSpawnIntervalMin, high.highMultiplierSpawnIntervalMax);
    while (nextLow < index) nextLow += random.Between(low.lowMultiplierSpawnIntervalMin, low.lowMultiplierSpawnIntervalMax);
    const auto chestHere = std::find_if(chest.chestDataArray.begin(), chest.chestDataArray.end(),
                                        [index](const ChestData& c) { return c.chestSpawnPlacement == index; });
    if (chestHere != chest.chestDataArray.end()) {
      // A chest with low neighbours: the first neighbour takes this place, then the chest, then the other.
      const bool sides = chestHere->spawnLowMultiplierZonesAdjacentToChest;
      // With placement 10 the low zones land on 10 and 12 and the chest on 11. At index 0 there is
      // no zone before, so the chest itself comes first.
      if (sides && index > 0) {
        push(chest.adjacentLowMultiplierZoneLength, chest.adjacentLowMultiplierValue,
             chest.adjacentLowMultiplierBaseColor, MultiplierZoneType::LowMultiplier);
      }
      push(chestHere->chestZoneLength, chestHere->chestZoneMultiplier, chestHere->chestZoneColor,
           MultiplierZoneType::Chest, chestHere->playerPassPercentage);
      if (sides) {
        push(chest.adjacentLowMultiplierZoneLength, chest.adjacentLowMultiplierValue,
             chest.adjacentLowMultiplierBaseColor, MultiplierZoneType::LowMultiplier);
      }
      continue;
    }
    if (index == nextHigh) {
      // With the default effector 2 and increment 50, the first high zone at a running multiplier
      // of 21 shows 42, and a second one at 41 shows 82 + 50 = 132.
      push(high.highMultiplierLength, multiplier * high.highMultiplierEffector + highCount * high.highMultiplierIncrement,
           high.highMultiplierBaseColor, MultiplierZoneType::HighMultiplier);
      ++highCount;
      nextHigh += random.Between(high.highMultiplierSpawnIntervalMin, high.highMultiplierSpawnIntervalMax);
      continue;
    }
    if (index == nextLow) {
      push(low.lowMultiplierDefaultZoneLength, low.lowMultiplierValue, low.lowMultiplierBaseColor,
           MultiplierZoneType::LowMultiplier);
      nextLow += random.Between(low.lowMultiplierSpawnIntervalMin, low.lowMultiplierSpawnIntervalMax);
      continue;
    }
    // Maps 0..1 to -1..1 and scales it: a maximum of 0.6 gives factors from 0.4 to just under 1.6,
    // so a length of 10 becomes 4 to 16 before push applies the minimum.
    const float factor = 1.0f + (2.0f * random.Unit() - 1.0f) * s.multiplierZoneLengthRandomEffectorMax;
    // Counts normal zones only, so special zones do not skip colours. At an interval of 0.01 the
    // gradient starts over after about 100 normal zones.
    const float t = std::fmod(static_cast<float>(normalIndex) * s.zoneColorSelectionInterval, 1.0f);
    push(s.defaultZoneLength * factor, multiplier, EvaluateGradient(s.zoneColorGradient, t), MultiplierZoneType::Normal);
    // Only normal zones raise the running multiplier; the normal zone after a special one carries
    // on where the last normal one stopped.
    multiplier += s.multiplierIncreasePerZone;
    ++normalIndex;
  }
  return zones;
}

}  // namespace vantry::Game::Gameplay
