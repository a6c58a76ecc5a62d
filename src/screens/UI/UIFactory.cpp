#include "screens/UI/UIFactory.h"

#include "engine/core/Loop.h"

namespace vantry::ProjectInitializer::UI {

ENGINE_REGISTER_COMPONENT(UIFactory, "vantry.ProjectInitializer.UI.UIFactory");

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

engine::GameObject& UIFactory::PanelRootObject() const {
  engine::RectTransform* root = canvasPanelRoot.Get();
  if (root == nullptr) throw std::logic_error("[UIFactory] no canvasPanelRoot is set on '" + GetGameObject().Name() + "'");
  return root->GetGameObject();
}

}  // namespace vantry::ProjectInitializer::UI
