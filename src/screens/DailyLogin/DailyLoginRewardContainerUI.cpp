/*
 * Fills one reward cell from a reward, its day and the system's current day. Setup first runs
 * SetupEmpty, which resets colour, scale, marks, banner and text, and then adds the icon, caption
 * and banner the reward needs. It also stores the reward and the coin targets, which MarkClaimed
 * later uses to send coins flying. References to child widgets are checked before use, so a cell
 * lacking some of them still works.
 */
#include "screens/DailyLogin/DailyLoginRewardContainerUI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Format.h"
#include "engine/ui/UiAssets.h"
#include "engine/platform/Log.h"
#include "screens/Rewards/GenericRewardAnimator/OldGenericRewardAnimator.h"

ENGINE_REGISTER_COMPONENT(vantry::Game::UI::DailyLoginRewardContainerUI, "vantry.Game.UI.DailyLoginRewardContainerUI");

namespace vantry::Game::UI {

namespace {

using Type = Gameplay::Systems::DailyLoginReward::DailyLoginRewardType;

// Switches the component's whole game object, not just the component; null is ignored.
void SetShown(engine::Component* component, bool shown) {
  if (component != nullptr) component->GetGameObject().SetActive(shown);
}

}  // namespace

std::string DailyLoginRewardContainerUI::CoinAmountText(int amount) {
  if (amount < 1000) return engine::Format::Int(amount);
  // Integer division drops the rest: 1550 gives 15 tenths and "1.5K", 1999 gives 19 and "1.9K",
  // while 12000 gives 120, a whole number of thousands, and "12K".
  const int tenths = amount / 100;  // thousands to one decimal, never rounded up
  if (tenths % 10 == 0) return engine::Format::N0(static_cast<std::int64_t>(tenths / 10)) + "K";
  return engine::Format::N0(static_cast<std::int64_t>(tenths / 10)) + "." + std::to_string(tenths % 10) + "K";
}

std::string DailyLoginRewardContainerUI::MagnetText(int seconds) {
  // Dividing as float keeps the fraction: 90 seconds become 1.5, where integer division would give
  // 1.
  return engine::Format::Float(static_cast<float>(seconds) / 60.0f) + " MIN(S)";
}

void DailyLoginRewardContainerUI::Setup(const DailyLoginReward& shown, int cellDay, bool isClaimed, int currentRewardDay,
                                        engine::RectTransform* destination, engine::RectTransform* parent) {
  reward = shown;
  day = cellDay;
  coinAnimDestination.Reset(destination);
  coinAnimParent.Reset(parent);
  // Must come before the steps below: it hides the icon and banner, clears the caption and
  // restores the default scale, so nothing remains from a reward shown earlier.
  SetupEmpty(cellDay, isClaimed, currentRewardDay);
  if (engine::Image* image = thumbnail.Get()) {
    // Cleared before loading, so a missing or failing icon leaves no sprite instead of the
    // previous reward's. A load error is logged and the rest of the cell is still filled.
    image->sprite = {};
    try {
      if (!reward.RewardIcon().empty()) image->sprite = engine::UiAssets::LoadSprite(reward.RewardIcon());
    } catch (const std::exception& error) {
      engine::Log::Warning(std::string("[DailyLoginRewardContainerUI] ") + error.what());
    }
    image->GetGameObject().SetActive(true);
  }
  SetShown(bottomText.Get(), true);
  std::string caption;
  const int amount = reward.RewardAmountOptional();
  switch (reward.RewardType()) {
    case Type::Currency:
      caption = CoinAmountText(amount);
      break;
    case Type::Upgrade_AllPowerUps:
      if (engine::Image* image = thumbnail.Get()) image->GetGameObject().GetTransform().SetLocalScale(enlargedThumbnailScale);
      // Shares the caption and banner of the other upgrade; only the enlarged icon is particular
      // to this type.
      [[fallthrough]];
    case Type::Upgrade_StickLengthAndFinalBoost:
      caption = powerUpUpgradeBottomText;
      // The banner stays hidden for an amount of 1 or less; an amount of 2 shows "x2".
      if (amount >= 2) {
        SetShown(topRightBannerRoot.Get(), true);
        if (engine::Text* banner = topRightBannerText.Get()) banner->SetText("x" + std::to_string(amount));
      }
      break;
    case Type::Magnet:
      caption = MagnetText(amount);
      break;
    case Type::LegendaryPlayerSkin:
    case Type::LegendaryStickSkin:
    case Type::LegendaryRandomSkin:
      caption = legendarySkinBottomText;
      break;
    default:
      break;
  }
  if (engine::Text* text = bottomText.Get()) text->SetText(caption);
}

void DailyLoginRewardContainerUI::SetupEmpty(int cellDay, bool isClaimed, int currentRewardDay) {
  day = cellDay;
  if (engine::Image* image = thumbnail.Get()) {
    // A past day takes the passed colour whether claimed or not. With current day 3, day 2 is
    // passed, day 3 is dimmed only once claimed, and day 4 keeps the default colour.
    image->color = cellDay < currentRewardDay                  ? passedDayRewardColor
                   : (cellDay == currentRewardDay && isClaimed) ? currentDayClaimedRewardColor
                                                               : defaultRewardColor;
    image->GetGameObject().GetTransform().SetLocalScale(defaultThumbnailScale);
    image->GetGameObject().SetActive(false);
  }
  SetShown(checkMark.Get(), isClaimed);
  // Missed means past and unclaimed, so today's unclaimed reward has no cross yet.
  SetShown(cross.Get(), cellDay < currentRewardDay && !isClaimed);
  SetShown(topRightBannerRoot.Get(), false);
  if (engine::Text* text = bottomText.Get()) text->SetText("");
}

void DailyLoginRewardContainerUI::MarkClaimed() {
  SetShown(checkMark.Get(), true);
  SetShown(cross.Get(), false);
  if (engine::Image* image = thumbnail.Get()) image->color = currentDayClaimedRewardColor;
  if (reward.RewardType() == Type::Currency) AnimateCoins();
}

void DailyLoginRewardContainerUI::AnimateCoins() {
  using Commons::Store::UI::GenericRewardAnimator::OldGenericRewardAnimator;
  OldGenericRewardAnimator* animator = OldGenericRewardAnimator::Instance();
  // With no animator the coins are skipped; the check mark and colour are already set by
  // MarkClaimed.
  if (animator == nullptr) return;
  const int amount = reward.RewardAmountOptional();
  const float countEnd = coinAmountVsCoinUICount.LastKeyTime();
  const float spreadEnd = coinAmountVsCircleSizeUI.LastKeyTime();
  // The amount is capped at the curve's last key, so with a last key at 1000 an amount of 5000 is
  // read as 1000. The result is rounded to a whole number of coins, and the spread below is capped
  // by its own curve.
  const int steps = static_cast<int>(std::nearbyint(coinAmountVsCoinUICount.Evaluate(std::min(static_cast<float>(amount), countEnd))));
  const float spread = coinAmountVsCircleSizeUI.Evaluate(std::min(static_cast<float>(amount), spreadEnd));
  engine::RectTransform* parent = coinAnimParent.Get();
  animator->AnimateCurrency(amount, steps, coinAnimOrigin.Get(), coinAnimDestination.Get(), nullptr, coinImgSize, false, true, {}, {},
                            0.0f, parent != nullptr ? &parent->GetGameObject().GetTransform() : nullptr, spread);
}

}  // namespace vantry::Game::UI
