/*
 * Builds a canvas with three panels under one object and switches between them by activating one
 * and deactivating the others. Setup must run first: it creates the canvas and the shared sprite,
 * builds the panels and leaves everything hidden. Show then enables the canvas and records the
 * panel type, and a button press comes back through Click, which disables the canvas and passes
 * the pressed button and the recorded type to the callback. Objects are held through engine::Ref
 * and tested before use, so calls made before Setup or after a panel is gone mostly do nothing.
 */
#include "framework/Advertisements/EditorStub/StubAdSystemView.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace vantry::Commons::Advertisements::EditorStub {

ENGINE_REGISTER_COMPONENT(StubAdSystemView, "vantry.Commons.Advertisements.EditorStub.StubAdSystemView");

namespace {

constexpr glm::vec4 kPanelTint{0.0f, 0.0f, 0.0f, 0.8f};
constexpr glm::vec4 kButtonTint{1.0f, 1.0f, 1.0f, 0.8f};
constexpr float kMargin = 10.0f;
constexpr float kSpacing = 10.0f;
constexpr float kTextSize = 32.0f;

// The button captions. The "?" is reached only by a value cast from outside the enum.
const char* NameOf(StubAdSystemView::ButtonTypes button) {
  switch (button) {
    case StubAdSystemView::ButtonTypes::Skipped: return "Skipped";
    case StubAdSystemView::ButtonTypes::Watched: return "Watched";
    case StubAdSystemView::ButtonTypes::Timeout: return "Timeout";
  }
  return "?";
}

engine::RectTransform* AddRect(engine::GameObject& parent, const char* name) {
  return engine::GameObject::CreateChild(parent, name)->AddComponent<engine::RectTransform>();
}

// Pins the rectangle to its parent's corners, so sizeDelta is the difference from the parent's
// size: a margin of 10 gives -20, which leaves 10 free on each side.
void Stretch(engine::RectTransform& rect, float margin) {
  rect.anchorMin = glm::vec2(0.0f);
  rect.anchorMax = glm::vec2(1.0f);
  rect.anchoredPosition = glm::vec2(0.0f);
  rect.sizeDelta = glm::vec2(-2.0f * margin);
}

}  // namespace

void StubAdSystemView::Setup(engine::GameObject& object, std::function<void(ButtonTypes, PanelType)> callback) {
  onClickCallback = std::move(callback);
  uSceneObject = &object;
  object.SetName("[Advertisement Stub]");
  engine::KeepAcrossLoads(object);

  auto* root = object.GetComponent<engine::RectTransform>();
  // The object may arrive with a RectTransform already on it, which is then reused as the root.
  if (root == nullptr) root = object.AddComponent<engine::RectTransform>();
  auto* canvas = object.AddComponent<engine::Canvas>();
  canvas->sortingOrder = kSortingOrder;
  stubCanvas = canvas;
  object.AddComponent<engine::CanvasScaler>()->matchWidthOrHeight = 1.0f;
  // One white pixel serves every background and button, and each Image's color supplies the
  // visible tint. It has to exist before the Build calls below, which assign it to their images.
  white = engine::Sprite::Whole(std::make_shared<engine::Texture>(engine::Texture::Solid(1, 1, glm::vec4(1.0f))));

  BuildFullPanel(*root, PanelType::Rewarded, "Rewarded", "Rewarded Video",
                 {ButtonTypes::Watched, ButtonTypes::Timeout, ButtonTypes::Skipped});
  BuildFullPanel(*root, PanelType::Interstitial, "Interstitial", "Interstitial",
                 {ButtonTypes::Watched, ButtonTypes::Skipped});
  BuildBanner(*root);
  // The cell height comes from the panel's real size, so this runs once the panels exist and
  // before they are deactivated below.
  SizeCells(PanelType::Rewarded);
  SizeCells(PanelType::Interstitial);
  engine::Canvas::ForceUpdateCanvases();
  for (PanelType type : {PanelType::Rewarded, PanelType::Banner, PanelType::Interstitial}) {
    if (engine::GameObject* master = Parts(type).master.Get()) master->SetActive(false);
  }
  canvas->SetEnabled(false);
}

// Makes one full-size panel: a single-column grid whose first cell is the title, followed by one
// cell for each entry of buttons, in the order given.
void StubAdSystemView::BuildFullPanel(engine::RectTransform& root, PanelType type, const char* name,
                                      const char* title, std::initializer_list<ButtonTypes> buttons) {
  PanelParts& parts = Parts(type);
  engine::RectTransform* panel = AddRect(root.GetGameObject(), name);
  Stretch(*panel, kMargin);
  auto* background = panel->GetGameObject().AddComponent<engine::Image>();
  background->sprite = white;
  background->color = kPanelTint;
  background->raycastTarget = true;  // the game behind gets no presses while an ad shows
  auto* layout = panel->GetGameObject().AddComponent<engine::GridLayoutGroup>();
  layout->constraint = engine::GridConstraint::FixedColumnCount;
  layout->constraintCount = 1;
  layout->spacing = glm::vec2(kSpacing);
  layout->childAlignment = engine::TextAnchor::MiddleCenter;
  parts.master = &panel->GetGameObject();
  parts.layout = layout;

  AddText(*panel, title, false);
  for (ButtonTypes kind : buttons) {
    engine::RectTransform* rect = AddRect(panel->GetGameObject(), "Button01");
    auto* graphic = rect->GetGameObject().AddComponent<engine::Image>();
    graphic->sprite = white;
    graphic->color = kButtonTint;
    auto* button = rect->GetGameObject().AddComponent<engine::Button>();
    // The listener holds a bare this, so the buttons must not outlive the view; OnDestroyed takes
    // care of that by destroying the panels.
    button->onClick.AddListener([this, kind] { Click(kind); });
    // The slot follows the enum value and not the position on screen: Watched is listed first but
    // lands in slot 1. The button objects share the name "Button01", so this array is the way to
    // tell them apart.
    parts.buttons[static_cast<size_t>(kind)] = button;
    AddText(*rect, NameOf(kind), true);
  }
}

void StubAdSystemView::BuildBanner(engine::RectTransform& root) {
  engine::RectTransform* strip = AddRect(root.GetGameObject(), "Banner");
  // From (-200, -75) to (200, 0) about the top centre.
  strip->anchorMin = strip->anchorMax = glm::vec2(0.5f, 1.0f);
  strip->pivot = glm::vec2(0.5f, 1.0f);
  strip->anchoredPosition = glm::vec2(0.0f);
  strip->sizeDelta = glm::vec2(400.0f, 75.0f);
  auto* background = strip->GetGameObject().AddComponent<engine::Image>();
  background->sprite = white;
  background->color = kPanelTint;
  auto* layout = strip->GetGameObject().AddComponent<engine::GridLayoutGroup>();
  layout->constraint = engine::GridConstraint::FixedColumnCount;
  layout->constraintCount = 1;
  // The single cell fills the strip, 400 by 75. This size is fixed, which is why Show leaves the
  // banner out of SizeCells.
  layout->cellSize = strip->sizeDelta;
  layout->childAlignment = engine::TextAnchor::UpperCenter;
  bannerMaster.master = &strip->GetGameObject();
  bannerMaster.layout = layout;
  AddText(*strip, "Banner Test", false);
}

// The text ignores raycasts, so a label lying over a button does not take the press meant for it.
void StubAdSystemView::AddText(engine::RectTransform& parent, const char* content, bool onLight) {
  engine::RectTransform* rect = AddRect(parent.GetGameObject(), "Text");
  Stretch(*rect, 0.0f);
  auto* text = rect->GetGameObject().AddComponent<engine::Text>();
  text->fontSize = kTextSize;
  text->alignment = engine::TextAlign::Center;
  text->verticalAlignment = engine::TextVerticalAlign::Middle;
  text->richText = false;
  text->raycastTarget = false;
  // Dark on the light buttons, light on the dark panels.
  text->color = onLight ? glm::vec4(0.2f, 0.2f, 0.2f, 1.0f) : glm::vec4(1.0f);
  text->SetText(content);
}

void StubAdSystemView::SizeCells(PanelType type) {
  PanelParts& parts = Parts(type);
  engine::GridLayoutGroup* layout = parts.layout.Get();
  engine::GameObject* master = parts.master.Get();
  if (layout == nullptr || master == nullptr) return;
  const glm::vec2 size = master->GetComponent<engine::RectTransform>()->Size();
  // Five rows leave room for the fullest panel, a title and three buttons. At a height of 700 each
  // cell is 140, and four cells with three gaps of 10 take 590.
  layout->cellSize = glm::vec2(size.x, size.y / 5.0f);
}

void StubAdSystemView::Show(PanelType type) {
  switch (type) {
    case PanelType::Banner:
    case PanelType::Interstitial:
    case PanelType::Rewarded: break;
    // Rejected before anything changes. Without this check Parts would treat an unknown value as
    // the rewarded panel.
    default: throw std::out_of_range("type");
  }
  engine::GameObject* object = uSceneObject.Get();
  if (object != nullptr && engine::EventSystem::Current() == nullptr) object->AddComponent<engine::EventSystem>();
  if (engine::Canvas* canvas = stubCanvas.Get()) canvas->SetEnabled(true);
  currentPanelType = type;
  for (PanelType each : {PanelType::Rewarded, PanelType::Banner, PanelType::Interstitial}) {
    // Panels replace each other, so showing an interstitial while the banner is up also hides the
    // banner.
    if (engine::GameObject* master = Parts(each).master.Get()) master->SetActive(each == type);
  }
  // The window may have changed shape since the last show.
  if (type != PanelType::Banner) SizeCells(type);
}

// Deactivates the strip only; the canvas stays enabled and the recorded panel type is unchanged.
void StubAdSystemView::HideBanner() {
  if (engine::GameObject* master = bannerMaster.master.Get()) master->SetActive(false);
}

void StubAdSystemView::Click(ButtonTypes button) {
  // The canvas goes off before the callback runs, so a callback that calls Show again keeps its
  // new panel visible. The panel object itself stays active.
  if (engine::Canvas* canvas = stubCanvas.Get()) canvas->SetEnabled(false);
  if (onClickCallback) onClickCallback(button, currentPanelType);
}

void StubAdSystemView::OnDestroyed() {
  // Dropping the callback first means that a late Click can no longer reach the owner.
  onClickCallback = nullptr;
  for (PanelType type : {PanelType::Rewarded, PanelType::Banner, PanelType::Interstitial}) {
    if (engine::GameObject* master = Parts(type).master.Get()) engine::Destroy(master);
  }
}

bool StubAdSystemView::CanvasEnabled() const {
  const engine::Canvas* canvas = stubCanvas.Get();
  return canvas != nullptr && canvas->Enabled();
}

// Reads the panel's own active flag and ignores the canvas, so it can still be true after a click;
// check CanvasEnabled as well to learn whether the panel can be seen.
bool StubAdSystemView::PanelShown(PanelType type) const {
  const engine::GameObject* master = Parts(type).master.Get();
  return master != nullptr && master->ActiveSelf();
}

engine::Button* StubAdSystemView::PanelButton(PanelType panel, ButtonTypes button) const {
  return Parts(panel).buttons[static_cast<size_t>(button)].Get();
}

// Shares the lookup below. Casting const away is valid here because this overload is only called
// on a non-const view.
StubAdSystemView::PanelParts& StubAdSystemView::Parts(PanelType type) {
  return const_cast<PanelParts&>(static_cast<const StubAdSystemView&>(*this).Parts(type));
}

const StubAdSystemView::PanelParts& StubAdSystemView::Parts(PanelType type) const {
  switch (type) {
    case PanelType::Banner: return bannerMaster;
    case PanelType::Interstitial: return interstitialMaster;
    case PanelType::Rewarded: break;
  }
  return rewardedMaster;
}

}  // namespace vantry::Commons::Advertisements::EditorStub
