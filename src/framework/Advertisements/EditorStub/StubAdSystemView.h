// The editor stub's overlay: a rewarded panel, an interstitial panel and a banner, built at run
// time on a canvas of its own over everything else, whose buttons let a tester choose how an ad
// ends. The view's object is kept across scene loads (a level scene unloading never takes it).
#pragma once
#include <array>
#include <initializer_list>
#include <functional>
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class GridLayoutGroup;
class RectTransform;
}  // namespace engine

namespace vantry::Commons::Advertisements::EditorStub {

class StubAdSystemView : public engine::Component {
 public:
  enum class ButtonTypes { Skipped = 0, Watched = 1, Timeout = 2 };
  enum class PanelType { Rewarded = 0, Banner = 1, Interstitial = 2 };

  static constexpr int kSortingOrder = 32766;

  // Names the object "[Advertisement Stub]", keeps it across scene loads and builds the overlay
  // (panels hidden, canvas disabled).
  void Setup(engine::GameObject& uSceneObject, std::function<void(ButtonTypes, PanelType)> onClickCallback);
  // Shows only the panel of that type (throws std::out_of_range for "type" on any other value).
  // Presses need an event system: the view adds one to its object when none is running.
  void Show(PanelType type);
  void HideBanner();
  // A button of the shown panel was clicked: hides the overlay and reports.
  void Click(ButtonTypes button);
  // Takes the panels with it, so no button calls into a destroyed view.
  void OnDestroyed() override;

  bool CanvasEnabled() const;
  bool PanelShown(PanelType type) const;
  PanelType CurrentPanelType() const { return currentPanelType; }
  // The panel's button of that type, or nullptr (the banner has none, the interstitial no Timeout).
  engine::Button* PanelButton(PanelType panel, ButtonTypes button) const;

 private:
  struct PanelParts {
    engine::Ref<engine::GameObject> master;
    engine::Ref<engine::GridLayoutGroup> layout;
    std::array<engine::Ref<engine::Button>, 3> buttons;  // by ButtonTypes
  };
  PanelParts& Parts(PanelType type);
  const PanelParts& Parts(PanelType type) const;
  void BuildFullPanel(engine::RectTransform& root, PanelType type, const char* name, const char* title,
                      std::initializer_list<ButtonTypes> buttons);
  void BuildBanner(engine::RectTransform& root);
  void AddText(engine::RectTransform& parent, const char* text, bool onLight);
  // Full panels lay out cells as wide as the panel and a fifth of its height, at its current size.
  void SizeCells(PanelType type);

  engine::Ref<engine::GameObject> uSceneObject;
  PanelParts rewardedMaster, bannerMaster, interstitialMaster;
  engine::Ref<engine::Canvas> stubCanvas;
  engine::Sprite white;
  std::function<void(ButtonTypes, PanelType)> onClickCallback;
  PanelType currentPanelType = PanelType::Rewarded;
};

}  // namespace vantry::Commons::Advertisements::EditorStub
