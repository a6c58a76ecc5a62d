/*
 * Drives the panels from start-up to the first level and routes the back key. OnStart creates the
 * panels and opens the home panel; a routine initialises the rest at the end of the frame and then
 * raises the UI-finished signal. The first level-created event presses the home panel's start
 * button once, after which the window stops listening. Panels given the window report back through
 * PanelOpened and PanelClosed, which keep the stack that OnFrame reads.
 */
#include "screens/UI/Window.h"

#include "engine/input/Input.h"
#include "engine/platform/App.h"
#include "engine/platform/Log.h"
#include "engine/platform/Trace.h"
#include "framework/Data/Persistence.h"
#include "framework/Init/GameInitializer.h"
#include "framework/Init/GameSystems.h"
#include "framework/Levels/LevelEvents.h"
#include "screens/UI/HomePanel.h"
#include "screens/UI/LevelLoadingPanel.h"
#include "screens/UI/StartLoadingPanel.h"
#include "screens/UI/TutorialPanel.h"
#include "screens/UI/UIFactory.h"

namespace vantry::ProjectInitializer::UI {

ENGINE_REGISTER_COMPONENT(Window, "vantry.ProjectInitializer.UI.Window");

using Commons::Levels::LevelEvents;

void Window::OnStart() {
  UIFactory* factory = UIFactory::Instance();
  if (factory == nullptr) throw std::logic_error("[Window] no UIFactory is loaded");
  HomePanel* home = factory->GetPanel<HomePanel>(kHomePanel);
  homePanel.Reset(home);
  // The home panel is initialised and opened at once, unlike the others, which wait for
  // InitializeUINextFrame.
  home->Initialize(nullptr, this);
  home->Open();

  levelSuccessPanel.Reset(factory->GetPanel<Panel>(kLevelSuccessPanel));
  levelFailurePanel.Reset(factory->GetPanel<Panel>(kLevelFailurePanel));
  levelLoadingPanel.Reset(factory->GetPanel<LevelLoadingPanel>(kLevelLoadingPanel));
  levelPanel.Reset(factory->GetPanel<Panel>(kLevelPanel));
  tutorialPanel.Reset(factory->GetPanel<TutorialPanel>(kTutorialPanel));
  startLoadingPanel.Reset(factory->GetPanel<StartLoadingPanel>(kStartLoadingPanel));
  // The routine below dereferences both systems when it sets up the store, so the panel is created
  // only if both exist.
  if (Init::GameSystems::SkinStoreAdapter && Init::GameSystems::StoreSystem) {
    storePanel.Reset(factory->GetPanel<Commons::Store::UI::StorePanel>(kStorePanel));
  }

  LevelEvents::OnLevelCreated.Subscribe<&Window::OnLevelCreated>(this);
  waitingForFirstLevel = true;
  StartRoutine(InitializeUINextFrame());
}

engine::Routine Window::InitializeUINextFrame() {
  co_await engine::EndOfFrame{};
  Panel* home = homePanel.Get();
  levelSuccessPanel->Initialize(home, this);
  levelFailurePanel->Initialize(home, this);
  levelLoadingPanel->Initialize(nullptr, nullptr);
  levelPanel->Initialize(nullptr, nullptr);
  tutorialPanel->Initialize(nullptr, nullptr);
  startLoadingPanel->Initialize(nullptr, nullptr);
  // An empty reference means OnStart created no store panel. Setup comes before Initialize, so the
  // store has its system and providers by then.
  if (Commons::Store::UI::StorePanel* store = storePanel.Get()) {
    const auto& adapter = Init::GameSystems::SkinStoreAdapter;
    store->Setup(Init::GameSystems::StoreSystem.get(), nullptr, adapter->UIFxProvider(), adapter->LocalizationProvider());
    store->Initialize(nullptr, nullptr);
  }
  // The loading panel opens before the signal, so whatever the signal sets off finds it already
  // open.
  startLoadingPanel->Open();
  engine::Trace::Line("ui", "screens ready");
  Init::GameInitializer::OnUIInitializationFinishSignal();
}

void Window::OnLevelCreated(int /*levelIndex*/) {
  // The window subscribed before every panel, so the HUD's and the tutorial's level-started
  // handlers run inside this call, before their own level-created handlers.
  if (HomePanel* home = Home()) home->StartLevelButtonPressed();
  LevelEvents::OnLevelCreated.Unsubscribe<&Window::OnLevelCreated>(this);
  waitingForFirstLevel = false;
}

void Window::OnFrame() {
  if (!engine::Input::BackPressed()) return;
  if (!panelStack.empty()) {
    // A non-empty stack uses up the key press even when its top reference is empty; saving and
    // quitting happen only with nothing stacked.
    if (Panel* top = panelStack.back().Get()) top->OnBackButtonPressed();
    return;
  }
  Commons::Data::Persistence::Instance().Save();
  engine::App::Quit();
}

void Window::OnDestroyed() {
  // Needed when the window goes before any level was created; otherwise OnLevelCreated has already
  // unsubscribed.
  if (waitingForFirstLevel) LevelEvents::OnLevelCreated.Unsubscribe<&Window::OnLevelCreated>(this);
  waitingForFirstLevel = false;
}

void Window::PanelOpened(Panel* panel) { panelStack.emplace_back(panel); }

void Window::PanelClosed(Panel* panel) {
  // Panels must close in the reverse of their opening order. With home below success, closing home
  // only logs its name and leaves both stacked; closing success pops it and notifies home.
  if (panelStack.empty() || panelStack.back().Get() != panel) {
    engine::Log::Info(panel != nullptr && panel->HasOwner() ? panel->GetGameObject().Name() : std::string("(none)"));
    return;
  }
  panelStack.pop_back();
  if (!panelStack.empty()) {
    if (Panel* top = panelStack.back().Get()) top->OnSubPanelClosed(panel);
  }
}

HomePanel* Window::Home() const { return static_cast<HomePanel*>(homePanel.Get()); }
LevelLoadingPanel* Window::LevelLoading() const { return static_cast<LevelLoadingPanel*>(levelLoadingPanel.Get()); }
TutorialPanel* Window::Tutorial() const { return static_cast<TutorialPanel*>(tutorialPanel.Get()); }
StartLoadingPanel* Window::StartLoading() const { return static_cast<StartLoadingPanel*>(startLoadingPanel.Get()); }

}  // namespace vantry::ProjectInitializer::UI
