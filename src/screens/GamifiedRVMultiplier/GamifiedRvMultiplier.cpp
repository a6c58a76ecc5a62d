/*
 * Builds a row of cells, sweeps a cursor across it with an endless tween and turns the cursor's
 * position into a payout. Setup has to come before Show, since it makes the cells and sets the
 * cell count the position is read with. Each tween update highlights the cell under the cursor and
 * refreshes the payout text. An accepted press pauses the tween, and the stopped cell goes out
 * through OnRvWatched, at once on a free bar or from the video callback otherwise. An unfinished
 * video restarts the sweep.
 */
#include "screens/GamifiedRVMultiplier/GamifiedRvMultiplier.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/SceneFile.h"
#include "engine/platform/Trace.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Format.h"
#include "engine/ui/UiMethods.h"
#include "framework/Gameplay/Systems/AdsControllerSystem.h"
#include "framework/Init/GameSystems.h"
#include "screens/Results/LevelResultSeams.h"
#include "screens/Rewards/RewardCalls.h"
#include "screens/UI/ObjectActivity.h"

ENGINE_REGISTER_COMPONENT(vantry::Game::UI::GamifiedRvMultiplier, "vantry.Game.UI.GamifiedRvMultiplier");

namespace vantry::Game::UI {

namespace {

// Runs during static initialisation; the bool exists only to give the registration a place to
// happen.
[[maybe_unused]] const bool kMethods = [] {
  engine::UiMethods::Register<GamifiedRvMultiplier>("OnRvButtonPressed", &GamifiedRvMultiplier::OnRvButtonPressed);
  return true;
}();

using Gameplay::Fx::FxEventTypes;
using ProjectInitializer::Init::GameSystems;

}  // namespace

std::vector<BarItemInfo> GamifiedRvMultiplier::CellOrder(std::vector<BarItemInfo> infos) {
  std::sort(infos.begin(), infos.end());
  if (infos.size() < 2) return {};
  std::vector<BarItemInfo> cells(infos.begin(), infos.end());
  // Starts one past the last entry so the top cell isn't doubled: multipliers 3, 2, 5 sort to 2,
  // 3, 5 and become 2, 3, 5, 3, 2.
  for (auto it = infos.rbegin() + 1; it != infos.rend(); ++it) cells.push_back(*it);
  return cells;
}

int GamifiedRvMultiplier::CellIndexAt(float cursorX, float widthBar, int subSections) {
  if (widthBar <= 0.0f || subSections <= 0) return -1;
  // Shifts x from centre-based to a 0..1 fraction of the bar. With width 460 and 5 cells, x = 0
  // gives t = 0.5, and 0.5 / 0.2 = 2.5 floors to cell 2, the middle one.
  const float t = std::clamp((cursorX + widthBar / 2.0f) / widthBar, 0.0f, 1.0f);
  return static_cast<int>(std::floor(t / (1.0f / static_cast<float>(subSections))));
}

// The limit is inclusive: with the default of 2, level index 2 is still free and 3 needs a video.
bool GamifiedRvMultiplier::IsFreeBar() const { return lastFreeRewardLevelNumber >= LevelResults::LevelIndex(); }

void GamifiedRvMultiplier::Initialize() {
  // Setup calls this every time, so the flag prevents a second subscription whose token would
  // overwrite the first.
  if (isInitialized) return;
  isInitialized = true;
  if (GameSystems::AdsControllerSystem) {
    videoLoadedToken = GameSystems::AdsControllerSystem->SubscribeOnRewardedVideoLoaded(
        [alive = engine::Ref<GamifiedRvMultiplier>(this)](bool loaded) {
          if (GamifiedRvMultiplier* bar = alive.Get()) bar->OnRewardedVideoLoaded(loaded);
        });
  }
}

void GamifiedRvMultiplier::OnDestroyed() {
  m_CursorTween.Kill();
  if (isInitialized && GameSystems::AdsControllerSystem) {
    GameSystems::AdsControllerSystem->UnSubscribeOnRewardedVideoLoaded(videoLoadedToken);
  }
}

// The tween is killed, not paused, so a bar that is enabled again stands still until Show builds a
// new sweep.
void GamifiedRvMultiplier::OnDisabled() { m_CursorTween.Kill(); }

void GamifiedRvMultiplier::Setup(bool isSpecialOffer, bool isUnlockableSkinAvailableNow) {
  Initialize();
  GetGameObject().SetActive(true);
  isUnlockableSkinAvailable = isUnlockableSkinAvailableNow;
  if (hasBeenSetupBefore && isSpecialOffer == specialOfferForCurrentLevelEnabled) {
    // The same cells, but a free-skin cell must read what it pays on this screen.
    if (cellsPaintedWithSkin != isUnlockableSkinAvailable) {
      for (const auto& ref : m_BarItems) {
        if (MultiplierBarItem* cell = ref.Get()) cell->Init(cell->GetBarItemInfo(), isUnlockableSkinAvailable);
      }
      cellsPaintedWithSkin = isUnlockableSkinAvailable;
    }
    return;
  }
  specialOfferForCurrentLevelEnabled = isSpecialOffer;
  if (engine::GameObject* border = specialOfferBorder.Get()) border->SetActive(isSpecialOffer);
  if (engine::Image* cursorImage = specialOfferCursorImg.Get()) {
    cursorImage->sprite = isSpecialOffer ? specialOfferCursorSprite : defaultCursorSprite;
  }
  // Clearing the list drops only the references, so the old cell objects are destroyed first.
  for (const auto& ref : m_BarItems) {
    if (MultiplierBarItem* cell = ref.Get()) engine::Destroy(&cell->GetGameObject());
  }
  m_BarItems.clear();
  engine::RectTransform* container = m_BarItemContainer.Get();
  // Without a container the configured width stays in use.
  if (container != nullptr) m_WidthBar = container->Size().x;
  const std::vector<BarItemInfo> cells = CellOrder(isSpecialOffer ? m_BarItemInfoMeaningfulAB : m_BarItemInfo);
  if (cells.empty()) {
    Rewards::Trace("bar has fewer than 2 cells");
    return;
  }
  for (const BarItemInfo& info : cells) {
    engine::GameObject* made = engine::InstantiateTemplate(m_BarItemTemplate, container ? &container->GetGameObject() : nullptr);
    MultiplierBarItem* cell = made != nullptr ? made->GetComponent<MultiplierBarItem>() : nullptr;
    if (cell == nullptr) continue;
    cell->Init(info, isUnlockableSkinAvailable);
    m_BarItems.emplace_back(cell);
  }
  cellsPaintedWithSkin = isUnlockableSkinAvailable;
  hasBeenSetupBefore = true;
  // Counts the mirrored cells, not the configured infos: 3 infos give 5 sections. CellIndexAt
  // divides the bar by this number.
  m_BarSubSections = static_cast<int>(cells.size());
}

void GamifiedRvMultiplier::SetCursorX(float x) {
  if (engine::RectTransform* cursor = m_Cursor.Get()) cursor->anchoredPosition.x = x;
}

void GamifiedRvMultiplier::Show() {
  UpdateRvButton();
  SetObjectActive(m_NoThanksButton.Get(), false);
  // The "no thanks" button was hidden just above and comes back only after the delay; a delay of 0
  // shows it at once.
  DisplayRvButton(true, noThanksButtonEnableDelay);
  m_CursorTween.Kill();
  SetObjectActive(m_RvButton.Get(), true);
  engine::RectTransform* cursor = m_Cursor.Get();
  if (cursor == nullptr) return;
  const float half = m_WidthBar / 2.0f;
  SetCursorX(-half);
  const float y = cursor->anchoredPosition.y;
  const engine::Ref<engine::RectTransform> handle(cursor);
  // The accessors go through a Ref, not the raw pointer, because the tween may still run when the
  // cursor object is gone.
  auto get = [handle] {
    engine::RectTransform* rect = handle.Get();
    return rect != nullptr ? rect->anchoredPosition : glm::vec2(0.0f);
  };
  auto set = [handle](const glm::vec2& v) {
    if (engine::RectTransform* rect = handle.Get()) rect->anchoredPosition = v;
  };
  m_CursorTween = engine::Tweens::NewSequence();
  // One second to the right end and one second back. The second leg ends where the first began, so
  // the endless restart shows no jump.
  m_CursorTween.Append(engine::Tweens::To<glm::vec2>(get, set, glm::vec2(half, y), 1.0f));
  m_CursorTween.Append(engine::Tweens::To<glm::vec2>(get, set, glm::vec2(-half, y), 1.0f));
  const engine::Ref<GamifiedRvMultiplier> self(this);
  m_CursorTween.SetLoops(-1, engine::LoopType::Restart)
      .SetTarget(this)
      .SetLink([self] { return self.Get() != nullptr; })
      .OnUpdate([self] {
        if (GamifiedRvMultiplier* bar = self.Get()) bar->SelectionStep();
      });
}

int GamifiedRvMultiplier::CurrentBarItemIndex() const {
  const engine::RectTransform* cursor = m_Cursor.Get();
  // A missing cursor counts as standing at the left end, which is cell 0 on a bar with a positive
  // width.
  return CellIndexAt(cursor != nullptr ? cursor->anchoredPosition.x : -m_WidthBar / 2.0f, m_WidthBar, m_BarSubSections);
}

void GamifiedRvMultiplier::SelectionStep() {
  const int index = CurrentBarItemIndex();
  // At the exact right end the index equals the number of sections, so that step is skipped and
  // the previous highlight and payout stay.
  if (index < 0 || index >= static_cast<int>(m_BarItems.size())) return;
  for (size_t i = 0; i < m_BarItems.size(); ++i) {
    if (MultiplierBarItem* cell = m_BarItems[i].Get()) cell->UpdateSelectionState(static_cast<int>(i) == index);
  }
  const MultiplierBarItem* cell = m_BarItems[static_cast<size_t>(index)].Get();
  if (cell == nullptr) return;
  const BarItemInfo& info = cell->GetBarItemInfo();
  engine::Text* payout = m_RvText.Get();
  engine::Mask* coin = coinImageMask.Get();
  if (info.IsFreeSkin() && isUnlockableSkinAvailable) {
    // This runs on every tween update, so the text is set only when it differs.
    if (payout != nullptr && payout->GetText() != MultiplierBarItem::kFreeSkinText) payout->SetText(MultiplierBarItem::kFreeSkinText);
    if (coin != nullptr) coin->showMaskGraphic = false;
  } else {
    // A free-skin cell without an available skin lands here too and shows coins. The multiplier is
    // widened first so that the product isn't limited to int.
    const long long amount = static_cast<long long>(info.m_Multiplier) * Rewards::CoinsCollectedInLevelWithMultipliers();
    std::string text = engine::Format::N0(static_cast<std::int64_t>(amount));
    if (payout != nullptr && payout->GetText() != text) payout->SetText(std::move(text));
    if (coin != nullptr) coin->showMaskGraphic = true;
  }
}

const MultiplierBarItem* GamifiedRvMultiplier::StoppedCell() const {
  if (m_BarItems.empty()) return nullptr;
  // Unlike SelectionStep, a stop needs a cell even at the ends: with 5 cells, index 5 becomes 4,
  // and -1 becomes 0.
  const int index = std::clamp(CurrentBarItemIndex(), 0, static_cast<int>(m_BarItems.size()) - 1);
  return m_BarItems[static_cast<size_t>(index)].Get();
}

void GamifiedRvMultiplier::ReportStop(bool completed, const char* how) {
  const MultiplierBarItem* cell = StoppedCell();
  if (cell == nullptr) return;
  // A copy, so the values hold even if a listener rebuilds the bar. The reward type is passed as
  // configured: FreeSkin is reported even when no skin is available.
  const BarItemInfo info = cell->GetBarItemInfo();
  if (engine::Trace::Enabled()) {
    Rewards::Trace("bar stop cell " + std::to_string(CurrentBarItemIndex()) + " x" + std::to_string(info.m_Multiplier) + " " +
                   RewardTypeName(info.m_RewardType) + " " + how);
  }
  OnRvWatched.Raise(completed, info.m_Multiplier, info.m_RewardType);
}

void GamifiedRvMultiplier::OnRvButtonPressed() {
  LevelResults::InvokeFx(FxEventTypes::UINextButton);
  LevelResults::HapticImpactMedium();
  if (IsFreeBar()) {
    // A pending delay would show the "no thanks" button again after it is hidden below, because
    // hiding with delay 0 doesn't cancel the routine.
    StopRoutine(noThanksButtonDelayRoutine);
    m_CursorTween.Pause();
    DisplayRvButton(false, 0.0f);
    ReportStop(true, "free");
    return;
  }
  // With no video ready the press ends here and the cursor keeps sweeping.
  if (!Rewards::IsRewardedVideoAvailable()) return;
  m_CursorTween.Pause();
  // Captured by value, so the result is logged under the placement that was requested, even if the
  // bar is destroyed while the video plays.
  const std::string placement = specialOfferForCurrentLevelEnabled ? kSpecialOfferPlacement : kPlacement;
  Rewards::ShowRewardedVideo(
      [self = engine::Ref<GamifiedRvMultiplier>(this), placement](bool completed) {
        if (GamifiedRvMultiplier* bar = self.Get()) {
          bar->OnVideoResult(completed, placement);
        } else {
          Rewards::LogRewardedVideoFinished(placement, completed);
        }
      },
      placement);
}

void GamifiedRvMultiplier::OnVideoResult(bool completed, const std::string& placement) {
  if (completed) {
    StopRoutine(noThanksButtonDelayRoutine);
    DisplayRvButton(false, 0.0f);
  } else {
    // The buttons stay as they were, so the player can try again.
    m_CursorTween.Restart();
  }
  ReportStop(completed, completed ? "video watched" : "video unfinished");
  Rewards::LogRewardedVideoFinished(placement, completed);
}

// Hides the continue text as well, which DisplayRvButton(false, ...) would show.
void GamifiedRvMultiplier::Stop() {
  StopRoutine(noThanksButtonDelayRoutine);
  m_CursorTween.Pause();
  SetObjectActive(m_RvButton.Get(), false);
  SetObjectActive(m_NoThanksButton.Get(), false);
  SetObjectActive(m_ContinueText.Get(), false);
}

void GamifiedRvMultiplier::UpdateRvButton() {
  engine::Button* button = m_RvButton.Get();
  // A free bar needs no video, so the button works whatever the ad state, and neither icon is
  // shown.
  if (IsFreeBar()) {
    if (button != nullptr) button->interactable = true;
    if (engine::GameObject* icon = watchRvIcon.Get()) icon->SetActive(false);
    if (engine::GameObject* icon = rvLoadingIcon.Get()) icon->SetActive(false);
    return;
  }
  const bool available = Rewards::IsRewardedVideoAvailable();
  if (button != nullptr) button->interactable = available;
  if (engine::GameObject* icon = watchRvIcon.Get()) icon->SetActive(available);
  if (engine::GameObject* icon = rvLoadingIcon.Get()) icon->SetActive(!available);
}

void GamifiedRvMultiplier::DisplayRvButton(bool isEnabled, float delay) {
  SetObjectActive(m_RvButton.Get(), isEnabled);
  SetObjectActive(m_ContinueText.Get(), !isEnabled);
  ToggleNoThanksButtonDelayed(isEnabled, delay);
}

engine::Routine GamifiedRvMultiplier::NoThanksAfter(bool isEnabled, float delay) {
  co_await engine::WaitSeconds{delay};
  SetObjectActive(m_NoThanksButton.Get(), isEnabled);
}

void GamifiedRvMultiplier::ToggleNoThanksButtonDelayed(bool isEnabled, float delay) {
  if (delay > 0.0f) {
    // Cancels the earlier wait so that two delays can't both change the button.
    StopRoutine(noThanksButtonDelayRoutine);
    noThanksButtonDelayRoutine = StartRoutine(NoThanksAfter(isEnabled, delay));
  } else {
    SetObjectActive(m_NoThanksButton.Get(), isEnabled);
  }
}

void GamifiedRvMultiplier::OnRewardedVideoLoaded(bool loaded) {
  // A failed load changes nothing; the button and icons keep the state UpdateRvButton gave them.
  if (!loaded) return;
  if (engine::Button* button = m_RvButton.Get()) button->interactable = true;
  if (engine::GameObject* icon = watchRvIcon.Get()) icon->SetActive(!IsFreeBar());
  if (engine::GameObject* icon = rvLoadingIcon.Get()) icon->SetActive(false);
}

}  // namespace vantry::Game::UI
