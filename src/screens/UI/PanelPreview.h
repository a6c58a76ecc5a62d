// Shows one panel template on its own, opened and without a window, for screenshots and layout
// review (the scene "HomePreview"); the game never uses it.
#pragma once
#include <string>

#include "engine/core/Component.h"

namespace vantry::ProjectInitializer::UI {

class PanelPreview : public engine::Component {
 public:
  template <class F>
  static void Describe(F& f) {
    f.Field("templateName", &PanelPreview::templateName);
  }

  void OnStart() override;

  std::string templateName;
};

}  // namespace vantry::ProjectInitializer::UI
