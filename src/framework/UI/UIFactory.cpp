/*
 * Takes and gives up the shared instance reference through Keeper, and resolves the canvas object
 * that GetPanel parents its copies to. GetPanel evaluates CanvasObject before instantiating, so a
 * missing canvas throws before a copy is made.
 */
#include "framework/UI/UIFactory.h"

#include <stdexcept>

#include "engine/core/Loop.h"
#include "framework/Utility/Singleton/FirstInstanceKeeper.h"

namespace vantry::Commons::UI {

ENGINE_REGISTER_COMPONENT(UIFactory, "vantry.Commons.UI.UIFactory");

namespace {
// The bool exists only to run this lambda during static initialization, which registers the reset
// hook.
[[maybe_unused]] const bool g_reset = [] {
  engine::AddEngineReset([] { UIFactory::ResetForTests(); });
  return true;
}();
}  // namespace

using Keeper = Utility::Singleton::FirstInstanceKeeper<UIFactory>;

void UIFactory::OnCreated() { Keeper::Claim(*this, instance); }

void UIFactory::OnDestroyed() { Keeper::Release(*this, instance); }

engine::GameObject& UIFactory::CanvasObject() const {
  engine::Canvas* c = canvas.Get();
  if (c == nullptr) throw std::logic_error("[UIFactory] no canvas is set on '" + GetGameObject().Name() + "'");
  return c->GetGameObject();
}

}  // namespace vantry::Commons::UI
