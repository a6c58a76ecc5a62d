/*
 * Opens itself when a level is being destroyed and closes itself when one is created. The level
 * events are subscribed once in Initialize and released in OnDestroyed, with the subscribed flag
 * pairing the two; isOpen keeps repeated events from opening or closing twice.
 */
#include "screens/UI/LevelLoadingPanel.h"

#include "engine/core/Transform.h"
#include "framework/Levels/LevelEvents.h"

namespace vantry::ProjectInitializer::UI {

ENGINE_REGISTER_COMPONENT(LevelLoadingPanel, "vantry.ProjectInitializer.UI.LevelLoadingPanel");

using Commons::Levels::LevelEvents;

void LevelLoadingPanel::Initialize(Panel* previous, IWindow* newWindow) {
  Panel::Initialize(previous, newWindow);
  if (subscribed) return;
  LevelEvents::OnLevelCreated.Subscribe<&LevelLoadingPanel::LevelCreated>(this);
  LevelEvents::OnLevelDestroying.Subscribe<&LevelLoadingPanel::LevelDestroying>(this);
  subscribed = true;
}

void LevelLoadingPanel::Open() {
  isOpen = true;
  SetHidden(false);
  OnOpened();
  // Siblings later in the order are drawn on top, so moving to the end covers the others under the
  // same parent.
  GetTransform().SetAsLastSibling();
}

void LevelLoadingPanel::LevelDestroying(int) {
  if (!isOpen) Open();
}

void LevelLoadingPanel::LevelCreated(int) {
  if (isOpen) Close();
}

void LevelLoadingPanel::OnDestroyed() {
  if (!subscribed) return;
  LevelEvents::OnLevelCreated.Unsubscribe<&LevelLoadingPanel::LevelCreated>(this);
  LevelEvents::OnLevelDestroying.Unsubscribe<&LevelLoadingPanel::LevelDestroying>(this);
  subscribed = false;
}

}  // namespace vantry::ProjectInitializer::UI
