// The game's panel window, a component in "Main": when it starts it creates every screen from its
// template under the UI factory's panel root, initialises them at the end of that frame in a
// fixed order (which is also the order their level-event handlers run in), raises the
// screens-ready signal, starts the first level and, each frame, hands the back key to the top
// stacked panel. Only the home, success and failure panels are given the window and so stacked.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "screens/UI/IWindow.h"
#include "screens/UI/Panel.h"
#include "store/UI/StorePanel.h"

namespace vantry::ProjectInitializer::UI {

class HomePanel;
class StartLoadingPanel;
class LevelLoadingPanel;
class TutorialPanel;

class Window : public engine::Component, public IWindow {
 public:
  // The templates in creation order.
  static constexpr const char* kHomePanel = "HomePanel";
  static constexpr const char* kLevelSuccessPanel = "LevelSuccessPanel";
  static constexpr const char* kLevelFailurePanel = "LevelFailurePanel";
  static constexpr const char* kLevelLoadingPanel = "LevelLoadingPanel";
  static constexpr const char* kLevelPanel = "LevelPanel";
  static constexpr const char* kTutorialPanel = "TutorialPanel";
  static constexpr const char* kStartLoadingPanel = "StartLoadingPanel";
  static constexpr const char* kStorePanel = Commons::Store::UI::StorePanel::kTemplate;

  void OnStart() override;
  void OnFrame() override;
  void OnDestroyed() override;

  // Pushes panel (no check for one already stacked).
  void PanelOpened(Panel* panel) override;
  // Pops panel when it is on top and tells the new top, if any; otherwise logs and changes nothing.
  void PanelClosed(Panel* panel) override;

  const std::vector<engine::Ref<Panel>>& PanelStack() const { return panelStack; }
  HomePanel* Home() const;
  Panel* LevelSuccess() const { return levelSuccessPanel.Get(); }
  Panel* LevelFailure() const { return levelFailurePanel.Get(); }
  LevelLoadingPanel* LevelLoading() const;
  Panel* Level() const { return levelPanel.Get(); }
  TutorialPanel* Tutorial() const;
  // Empty once the start-loading panel has closed and been destroyed.
  StartLoadingPanel* StartLoading() const;
  // The store screen; none in a game without the skin-store adapter (whose providers it needs).
  Commons::Store::UI::StorePanel* Store() const { return storePanel.Get(); }

 private:
  void OnLevelCreated(int levelIndex);
  engine::Routine InitializeUINextFrame();

  std::vector<engine::Ref<Panel>> panelStack;  // back() is the top
  engine::Ref<Panel> homePanel;
  // The result screens are reached only through the panel base here.
  engine::Ref<Panel> levelSuccessPanel;
  engine::Ref<Panel> levelFailurePanel;
  engine::Ref<Panel> startLoadingPanel;
  engine::Ref<Panel> levelLoadingPanel;
  engine::Ref<Panel> levelPanel;
  engine::Ref<Panel> tutorialPanel;
  engine::Ref<Commons::Store::UI::StorePanel> storePanel;
  bool waitingForFirstLevel = false;
};

}  // namespace vantry::ProjectInitializer::UI
