#include "framework/UI/UIFactory.h"

#include <stdexcept>

#include "engine/core/Loop.h"

namespace vantry::Commons::UI {

ENGINE_REGISTER_COMPONENT(UIFactory, "vantry.Commons.UI.UIFactory");

namespace {
[[maybe_unused]] const bool g_reset = [] {
  engine::AddEngineReset([] { UIFactory::ResetForTests(); });
  return true;
}();
}  // namespace

void UIFactory::OnCreated() {
  if (UIFactory* first = instance.Get(); first != nullptr && first != this) {
    engine::Destroy(&GetGameObject());
    return;
  }
  instance.Reset(this);
  engine::KeepAcrossLoads(GetGameObject());
}

void UIFactory::OnDestroyed() {
  if (instance.Get() == this) instance.Reset();
}

engine::GameObject& UIFactory::CanvasObject() const {
  engine::Canvas* c = canvas.Get();
  if (c == nullptr) throw std::logic_error("[UIFactory] no canvas is set on '" + GetGameObject().Name() + "'");
  return c->GetGameObject();
}

}  // namespace vantry::Commons::UI
