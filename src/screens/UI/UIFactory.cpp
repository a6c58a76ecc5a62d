/*
 * Ties the factory's lifetime to the shared instance through the first-instance keeper, and stops
 * a missing panel root with an exception before a template is instantiated under it.
 */
#include "screens/UI/UIFactory.h"

#include "engine/core/Loop.h"
#include "framework/Utility/Singleton/FirstInstanceKeeper.h"

namespace vantry::ProjectInitializer::UI {

ENGINE_REGISTER_COMPONENT(UIFactory, "vantry.ProjectInitializer.UI.UIFactory");

namespace {
// The bool exists so that its initialiser runs before main and registers the reset, which empties
// the static instance.
[[maybe_unused]] const bool g_reset = [] {
  engine::AddEngineReset([] { UIFactory::ResetForTests(); });
  return true;
}();
}  // namespace

using Keeper = Commons::Utility::Singleton::FirstInstanceKeeper<UIFactory>;

void UIFactory::OnCreated() { Keeper::Claim(*this, instance); }

void UIFactory::OnDestroyed() { Keeper::Release(*this, instance); }

engine::GameObject& UIFactory::PanelRootObject() const {
  engine::RectTransform* root = canvasPanelRoot.Get();
  if (root == nullptr) throw std::logic_error("[UIFactory] no canvasPanelRoot is set on '" + GetGameObject().Name() + "'");
  return root->GetGameObject();
}

}  // namespace vantry::ProjectInitializer::UI
