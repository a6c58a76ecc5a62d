// The one panel loader of the app: makes panels from templates under its canvas. The first one
// created becomes the instance and survives scene loads; a later one destroys its own object.
#pragma once
#include <string>

#include "engine/assets/SceneFile.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"

namespace vantry::Commons::UI {

class UIFactory : public engine::Component {
 public:
  template <class F>
  static void Describe(F& f) {
    f.Field("canvas", &UIFactory::canvas);
  }

  void OnCreated() override;
  void OnDestroyed() override;

  engine::Canvas* Canvas() const { return canvas.Get(); }
  static UIFactory* Instance() { return instance.Get(); }

  // Instantiates templates/<path> as a child of the canvas and returns its T (nullptr when the
  // copy has none). Throws engine::LoadError for a missing or malformed template, and
  // std::logic_error when no canvas is set.
  template <class T>
  T* GetPanel(const std::string& path) {
    engine::GameObject* copy = engine::InstantiateTemplate(path, &CanvasObject());
    return copy != nullptr ? copy->GetComponent<T>() : nullptr;
  }

  static void ResetForTests() { instance.Reset(); }

 private:
  engine::GameObject& CanvasObject() const;

  engine::Ref<engine::Canvas> canvas;
  static inline engine::Ref<UIFactory> instance;
};

}  // namespace vantry::Commons::UI
