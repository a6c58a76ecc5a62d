// A substitute ad-network adapter for running without any ad network: connects 5 s after each
// Initialize, "loads" formats after short delays and shows them as overlay panels.
#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "framework/Advertisements/Common/AdSystemProviderBase.h"
#include "framework/Advertisements/EditorStub/StubAdSystemView.h"

namespace vantry::Commons::Advertisements::EditorStub {

class StubAdSystemProvider : public Common::AdSystemProviderBase {
 public:
  StubAdSystemProvider();
  ~StubAdSystemProvider() override;

  void Initialize(IAdSystemListener* listener) override;
  bool IsConnected() const override { return isConnected; }
  void SetIsConnected(bool connected) override { isConnected = connected; }

  StubAdSystemView* View() const { return view.Get(); }

 protected:
  void Setup() override;

 private:
  void OnStubPanelFeedback(StubAdSystemView::ButtonTypes buttonType, StubAdSystemView::PanelType activePanelType);

  engine::Ref<engine::GameObject> stubViewObject;
  engine::Ref<StubAdSystemView> view;
  bool isInitialized = false;
  bool isConnected = false;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace vantry::Commons::Advertisements::EditorStub
