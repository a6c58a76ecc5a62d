/*
 * Drives one product tile of the store: its icon, border, selection mark, claim display and video
 * button. Initialize copies the product and keeps the click callback; the state setters then
 * repaint the tile, and OnClicked passes the tile itself to that callback. The border is shared by
 * the endless claim pulse, the brief fake selection and the unlock animation, so setters that need
 * a steady white border stop the pulse first. Parts that are not assigned are skipped.
 */
#include "store/UI/IconHolder.h"

#include "engine/assets/Assets.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiAssets.h"
#include "engine/ui/UiMethods.h"

namespace vantry::Commons::Store::UI {

ENGINE_REGISTER_COMPONENT(IconHolder, "vantry.Commons.Store.UI.IconHolder");

namespace {
// Runs during static initialisation, which registers the click method by name without an explicit
// call; the bool exists only to give the lambda a place to run.
[[maybe_unused]] const bool g_methods = [] {
  engine::UiMethods::Register<IconHolder>("OnClicked", &IconHolder::OnClicked);
  return true;
}();

constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

std::string FormatPair(const std::string& format, int first, int second) {
  std::string text = format;
  const auto replace = [&text](const std::string& key, const std::string& value) {
    // The search resumes behind the inserted value, so inserted text is not scanned again for the
    // same key. The format "{0}/{1}" with 1 and 3 becomes "1/3".
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size())) {
      text.replace(at, key.size(), value);
    }
  };
  replace("{0}", std::to_string(first));
  replace("{1}", std::to_string(second));
  return text;
}
}  // namespace

void IconHolder::Initialize(const Data::ProductData& productData, Store::Interfaces::IRewardedAdProvider* adProvider, int cls,
                            DataInteractionCallback callback, bool /*hasRVDependentInteractivity*/) {
  productClass = cls;
  product = productData;
  xform.Reset(&GetGameObject());
  dataInteractionCallback = std::move(callback);
  if (engine::Image* icon = productIconHolder.Get()) {
    try {
      icon->sprite = engine::UiAssets::LoadSprite(product.Icon());
    } catch (const std::exception& error) {
      // A missing picture leaves the tile blank but the store usable.
      engine::Log::Warning("[IconHolder] product " + product.Name() + ": " + error.what());
    }
  }
  if (adProvider != nullptr && rvSprite.Get() != nullptr) {
    rvSprite->Initialize(adProvider);
    if (!subClassColors.empty() && subclassBg.Get() != nullptr) {
      const int count = static_cast<int>(subClassColors.size());
      // The second modulo keeps the index in range for negative subclasses, where % alone gives a
      // negative result. With 3 colours, subclass 4 takes index 1 and subclass -1 takes index 2.
      const int index = ((product.ProductSubclass() % count) + count) % count;
      subclassBg->color = subClassColors[static_cast<size_t>(index)];
    }
  }
}

glm::vec3 IconHolder::Position() const {
  if (const auto* rect = GetGameObject().GetComponent<engine::RectTransform>()) return rect->Position();
  return GetTransform().Position();
}

bool IconHolder::IsSelectionShown() const {
  const engine::GameObject* indicator = selectionIndicator.Get();
  return indicator != nullptr && indicator->ActiveSelf();
}

void IconHolder::UpdateSelection(bool isSelected) {
  if (engine::GameObject* indicator = selectionIndicator.Get()) indicator->SetActive(isSelected);
}

void IconHolder::SetIconColor(const glm::vec4& color) {
  if (engine::Image* icon = productIconHolder.Get()) icon->color = color;
}

void IconHolder::WhitenBorder() {
  if (engine::Image* frame = border.Get()) frame->color = kWhite;
}

void IconHolder::KillClaimPulse() { claimColorTween.Kill(); }

void IconHolder::SetVideoButtonInteractable(bool interactable) {
  if (RewardedVideoCoins::RVLoadingSprite* sprite = rvSprite.Get()) sprite->SetInteractivity(interactable);
}

// Starts a border colour tween from the colour the border has at that time, or returns an empty
// Tween when there is no border. The lambdas hold a Ref instead of the raw pointer because the
// image can be destroyed while the tween runs; the link ties the tween to the image's lifetime.
engine::Tween IconHolder::BorderColorTo(const glm::vec4& color, float seconds) {
  engine::Image* frame = border.Get();
  if (frame == nullptr) return {};
  engine::Ref<engine::Image> handle(frame);
  return engine::Tweens::To<glm::vec4>(
             [handle] { return handle.Get() != nullptr ? handle.Get()->color : kWhite; },
             [handle](const glm::vec4& c) {
               if (engine::Image* alive = handle.Get()) alive->color = c;
             },
             color, seconds)
      .SetTarget(frame)
      .SetLink([handle] { return handle.Get() != nullptr; });
}

void IconHolder::SetLockstate(bool isLocked) {
  if (isLocked) {
    SetIconColor(inactiveProductColor);
  } else {
    // The pulse has to stop before the border is whitened, or its next step would paint over the
    // white. The locked branch leaves the border and a running pulse alone.
    KillClaimPulse();
    WhitenBorder();
    SetIconColor(activeProductColor);
    if (RewardedVideoCoins::RVLoadingSprite* sprite = rvSprite.Get()) sprite->ForceEnableButton();
  }
  SetVideoButtonInteractable(!isLocked);
}

void IconHolder::SetClaimState(bool isClaimed) {
  // Stopping the old pulse first keeps repeated calls from stacking tweens on one border, and
  // whitening it makes a new pulse start from white.
  KillClaimPulse();
  WhitenBorder();
  engine::GameObject* claimIcon = claimVideoIconHolderObject.Get();
  if (isClaimed) {
    if (claimIcon != nullptr) claimIcon->SetActive(false);
    return;
  }
  if (claimIcon != nullptr) claimIcon->SetActive(true);
  // Fades from white to the pulse colour in 2 seconds and back in the next 2, repeating until
  // KillClaimPulse. The handle is kept for that reason.
  claimColorTween = BorderColorTo(kClaimPulseColor, 2.0f).SetEase(engine::Ease::OutSine).SetLoops(-1, engine::LoopType::Yoyo);
  // Clears the progress text that SetPartialRVClaimState may have left.
  if (engine::Text* display = rvClaimableDisplay.Get()) display->SetText("");
}

void IconHolder::SetPartialRVClaimState(int state, int unlockLimit) {
  WhitenBorder();
  SetIconColor(activeProductColor);
  if (engine::Text* display = rvClaimableDisplay.Get()) display->SetText(FormatPair(rvClaimableDisplayFormat, state, unlockLimit));
  if (RewardedVideoCoins::RVLoadingSprite* sprite = rvSprite.Get()) sprite->RequestInteractivity();
}

// Flashes the border for a tile that is passed over without being selected: tint and growth take
// 0.2 seconds, then OnFakeSelectionReturn takes 0.4 seconds to bring both back. The selection
// indicator is not touched.
void IconHolder::SetFakeSelection() {
  engine::Image* frame = border.Get();
  if (frame == nullptr) return;
  BorderColorTo(randomSelectionBorderTint, 0.2f).SetEase(engine::Ease::InExpo);
  // The tile may be gone when the scale tween completes, so the callback goes through a Ref and
  // does nothing in that case.
  engine::Ref<IconHolder> self(this);
  engine::TransformTweens::ScaleTo(frame->GetTransform(), randomSelectionBorderScaleTarget, 0.2f)
      .SetEase(engine::Ease::InExpo)
      .OnComplete([self] {
        if (IconHolder* alive = self.Get()) alive->OnFakeSelectionReturn();
      });
}

void IconHolder::OnFakeSelectionReturn() {
  engine::Image* frame = border.Get();
  if (frame == nullptr) return;
  BorderColorTo(kWhite, 0.4f).SetEase(engine::Ease::OutSine);
  // Returns to a scale of 1 whatever the scale was before the flash.
  engine::TransformTweens::ScaleTo(frame->GetTransform(), 1.0f, 0.4f).SetEase(engine::Ease::OutSine);
}

void IconHolder::SetFakeDeselect() {
  WhitenBorder();
  SetIconColor(inactiveProductColor);
  SetVideoButtonInteractable(false);
}

void IconHolder::RandomUnlock() {
  if (engine::Image* frame = border.Get()) {
    engine::Transform& t = frame->GetTransform();
    // Being relative, the turn adds 360 degrees to the current angle and so ends at the
    // orientation it started from.
    engine::TransformTweens::LocalRotateTo(t, glm::vec3(0.0f, 0.0f, 360.0f), 0.8f).SetRelative().SetEase(engine::Ease::OutSine);
    // The punch strength is 1.2 times the fake selection's scale target, so a target of 1.25 gives
    // 1.5. It lasts 0.8 seconds, like the turn, so both finish together.
    engine::TransformTweens::PunchScale(t, glm::vec3(randomSelectionBorderScaleTarget * 1.2f), 0.8f, 3, 0.4f)
        .SetEase(engine::Ease::Linear);
  }
  if (RewardedVideoCoins::RVLoadingSprite* sprite = rvSprite.Get()) {
    sprite->ForceEnableButton();
    sprite->SetInteractivity(true);
  }
}

void IconHolder::SetAsLastSibling() { GetTransform().SetAsLastSibling(); }

void IconHolder::SetAsFirstSibling() { GetTransform().SetAsFirstSibling(); }

void IconHolder::SetParent(engine::GameObject& tabRoot) { GetGameObject().SetParent(&tabRoot, false); }

void IconHolder::OnClicked() {
  // A tile that was never initialized, or was given an empty callback, ignores clicks.
  if (dataInteractionCallback) dataInteractionCallback(this);
}

}  // namespace vantry::Commons::Store::UI
