// The game's one panel loader: creates panel templates under the panel root of the UI canvas.
// The first one created becomes the instance and survives scene loads; a later one destroys its
// own object at once.
#pragma once
#include <stdexcept>
#include <string>

#include "engine/assets/SceneFile.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace vantry::ProjectInitializer::UI {

class UIFactory : public engine::Component {
 public:
  template <class F>
  static void Describe(F& f) {
    f.Field("canvasPanelRoot", &UIFactory::canvasPanelRoot);
    f.Field("rootCanvas", &UIFactory::rootCanvas);
  }

  void OnCreated() override;
  void OnDestroyed() override;

  static UIFactory* Instance() { return instance.Get(); }
  engine::RectTransform* CanvasPanelRoot() const { return canvasPanelRoot.Get(); }
  engine::Canvas* RootCanvas() const { return rootCanvas.Get(); }

  // Instantiates templates/<path> as the last child of the panel root and returns its T.
  // A missing or malformed template is an engine::LoadError; a template without a T on its root
  // object, or a factory without a panel root, is a std::logic_error naming them.
  template <class T>
  T* GetPanel(const std::string& path) {
    engine::GameObject* copy = engine::InstantiateTemplate(path, &PanelRootObject());
    T* panel = copy != nullptr ? copy->GetComponent<T>() : nullptr;
    if (panel == nullptr) throw std::logic_error("[UIFactory] template '" + path + "' has no panel of the expected type on its root");
    return panel;
  }

  static void ResetForTests() { instance.Reset(); }

 private:
  engine::GameObject& PanelRootObject() const;

  engine::Ref<engine::RectTransform> canvasPanelRoot;
  engine::Ref<engine::Canvas> rootCanvas;
  static inline engine::Ref<UIFactory> instance;
};

}  // namespace vantry::ProjectInitializer::UI
