#include "framework/Advertisements/EditorStub/StubAdSystemView.h"

#include "engine/core/GameObject.h"

namespace vantry::Commons::Advertisements::EditorStub {

ENGINE_REGISTER_COMPONENT(StubAdSystemView, "vantry.Commons.Advertisements.EditorStub.StubAdSystemView");

void StubAdSystemView::Setup(engine::GameObject& uSceneObject, std::function<void(ButtonTypes, PanelType)> callback) {
  onClickCallback = std::move(callback);
  uSceneObject.SetName("[Advertisement Stub]");
  engine::KeepAcrossLoads(uSceneObject);
  rewardedShown = bannerShown = interstitialShown = false;
  canvasEnabled = false;
}

void StubAdSystemView::Show(PanelType type) {
  switch (type) {
    case PanelType::Banner:
    case PanelType::Interstitial:
    case PanelType::Rewarded: break;
    default: throw std::out_of_range("type");
  }
  canvasEnabled = true;
  currentPanelType = type;
  bannerShown = type == PanelType::Banner;
  interstitialShown = type == PanelType::Interstitial;
  rewardedShown = type == PanelType::Rewarded;
}

void StubAdSystemView::HideBanner() { bannerShown = false; }

void StubAdSystemView::Click(ButtonTypes button) {
  canvasEnabled = false;
  if (onClickCallback) onClickCallback(button, currentPanelType);
}

bool StubAdSystemView::PanelShown(PanelType type) const {
  switch (type) {
    case PanelType::Rewarded: return rewardedShown;
    case PanelType::Banner: return bannerShown;
    case PanelType::Interstitial: return interstitialShown;
  }
  return false;
}

}  // namespace vantry::Commons::Advertisements::EditorStub
