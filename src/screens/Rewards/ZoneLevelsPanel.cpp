/*
 * Builds the strip's cells once and repaints them for each finished level. PrepareForLevel is the
 * way in: its first call with zoning on runs Initialize, which reads the bonus settings and
 * creates the cells, and later calls reuse both. PlanCell then decides each cell's content, and
 * the progress line is filled at once for the last cell or by a routine at the end of the frame
 * for the others.
 */
#include "screens/Rewards/ZoneLevelsPanel.h"

#include "engine/assets/SceneFile.h"
#include "engine/core/GameObject.h"
#include "framework/Init/GameSystems.h"
#include "gameplay/Systems/ZoneSystem.h"
#include "screens/Results/LevelResultSeams.h"
#include "screens/Rewards/RewardCalls.h"

ENGINE_REGISTER_COMPONENT(vantry::Game::UI::ZoneLevelsPanel, "vantry.Game.UI.ZoneLevelsPanel");

namespace vantry::Game::UI {

namespace {
using ProjectInitializer::Init::GameSystems;

// Testing the interval first keeps the remainder from dividing by zero. With first 4 and interval
// 5, indexes 4, 9 and 14 are bonus levels and 3 is not.
bool IsBonus(int levelIndex, int first, int interval) {
  return interval > 0 && levelIndex >= first && (levelIndex - first) % interval == 0;
}
}  // namespace

float ZoneLevelsPanel::StripWidth(int n) const {
  return zoneElementWidth * static_cast<float>(n) + zoneElementSpacing * static_cast<float>(n - 2) +
         2.0f * (zoneThumbnailWidth + zoneThumbnailSpacing);
}

// Uses the values read by Initialize; before that the interval is 0 and the answer is false. It
// does not look at bonusLevelsEnabled.
bool ZoneLevelsPanel::CheckIfBonusLevel(int levelIndex) const { return IsBonus(levelIndex, firstBonusLevelIndex, bonusLevelInterval); }

ZoneLevelsPanel::CellPlan ZoneLevelsPanel::PlanCell(int currentLevelIndex, int j, int n, bool bonusLevelsEnabled,
                                                    int firstBonusLevelIndex, int bonusLevelInterval) {
  // c is the finished level's place in its zone and b the level index of cell j. For index 12 and
  // n = 5, c is 2 and the zone starts at 10, so j = 4 gives b = 14, number 15, Upcoming. n must
  // not be zero.
  const int c = currentLevelIndex % n;
  const int b = currentLevelIndex - c + j;
  const auto state = j < c ? ZoneLevelElement::LevelState::Passed
                           : (j == c ? ZoneLevelElement::LevelState::Current : ZoneLevelElement::LevelState::Upcoming);
  const bool overlay = bonusLevelsEnabled && j > c && IsBonus(b, firstBonusLevelIndex, bonusLevelInterval);
  return {b + 1, state, overlay};
}

// A line scaled about its centre starts w * (1 - s) / 2 further in, so that offset is taken off x
// before dividing by the scaled width. For x = 150, w = 400 and s = 0.5 this is (150 - 100) / 200
// = 0.25. The result is not clamped here.
float ZoneLevelsPanel::LineFill(float x, float w, float s) {
  if (w * s == 0.0f) return 0.0f;
  return (x - w * (1.0f - s) / 2.0f) / (w * s);
}

void ZoneLevelsPanel::Initialize() {
  bonusLevelsEnabled = LevelResults::AbSwitch("bonusLevelsEnabled");
  firstBonusLevelIndex = Rewards::AbInt("firstBonusLevelIndex", 0);
  bonusLevelInterval = Rewards::AbInt("bonusLevelInterval", 0);
  zoneLevelCount = GameSystems::ZoneSystem ? GameSystems::ZoneSystem->ZoneLevelCount() : 0;
  if (engine::RectTransform* rect = myRectTransform.Get()) rect->SetSizeWithCurrentAnchors(0, StripWidth(zoneLevelCount));
  engine::RectTransform* layout = zoneLevelElementsLayout.Get();
  for (int i = 0; i < zoneLevelCount; ++i) {
    engine::GameObject* made = engine::InstantiateTemplate(zoneLevelElementTemplate, layout ? &layout->GetGameObject() : nullptr);
    // A template that yields no object or no ZoneLevelElement is skipped, so the list can be
    // shorter than zoneLevelCount; PrepareForLevel therefore takes its n from the list.
    if (ZoneLevelElement* element = made != nullptr ? made->GetComponent<ZoneLevelElement>() : nullptr) {
      zoneLevelElements.emplace_back(element);
    }
  }
  // Set even when no cell was made, so creation is not tried again.
  hasInitialized = true;
}

void ZoneLevelsPanel::PrepareForLevel(int currentLevelIndex) {
  if (!LevelResults::AbSwitch("zoningEnabled")) {
    GetGameObject().SetActive(false);
    return;
  }
  if (!hasInitialized) Initialize();
  const auto* zones = GameSystems::ZoneSystem.get();
  // A zone without a thumbnail keeps the template's picture.
  auto show = [](engine::Image* image, const engine::Sprite* thumbnail) {
    if (image != nullptr && thumbnail != nullptr && thumbnail->texture) image->sprite = *thumbnail;
  };
  if (zones != nullptr) {
    show(currentZoneImg.Get(), zones->GetCurrentZoneThumbnail());
    show(nextZoneImg.Get(), zones->GetNextZoneThumbnail());
  }
  const int n = static_cast<int>(zoneLevelElements.size());
  // An empty list would make the remainder below divide by zero, and a negative index would give a
  // negative cell.
  if (n == 0 || currentLevelIndex < 0) return;
  const int c = currentLevelIndex % n;
  for (int j = 0; j < n; ++j) {
    ZoneLevelElement* element = zoneLevelElements[static_cast<size_t>(j)].Get();
    if (element == nullptr) continue;
    const CellPlan plan = PlanCell(currentLevelIndex, j, n, bonusLevelsEnabled, firstBonusLevelIndex, bonusLevelInterval);
    if (plan.overlay) element->SetOverlayIconSprite(bonusLevelOverlayIcon);
    element->SetupElement(plan.levelNumber, plan.overlay, plan.state);
  }
  // A fill still pending from an earlier call would otherwise overwrite the line with the old
  // cell's position.
  StopRoutine(lineFillRoutine);
  if (c == n - 1) {
    if (engine::Image* fill = zoneLineFillImg.Get()) fill->SetFillAmount(1.0f);
  } else {
    lineFillRoutine = StartRoutine(FillLineAfterLayout(c));
  }
}

engine::Routine ZoneLevelsPanel::FillLineAfterLayout(int cell) {
  // The cell's anchored position is read only after the wait, once layout has had the frame to
  // place new cells. The widgets are looked up afterwards too, since they may be gone by then.
  co_await engine::EndOfFrame{};
  const ZoneLevelElement* element = zoneLevelElements[static_cast<size_t>(cell)].Get();
  const engine::RectTransform* line = zoneLineRoot.Get();
  engine::Image* fill = zoneLineFillImg.Get();
  const engine::RectTransform* rect = element != nullptr ? element->GetGameObject().GetComponent<engine::RectTransform>() : nullptr;
  if (rect == nullptr || line == nullptr || fill == nullptr) co_return;
  fill->SetFillAmount(LineFill(rect->anchoredPosition.x, line->Size().x, line->GetTransform().LocalScale().x));
}

}  // namespace vantry::Game::UI
