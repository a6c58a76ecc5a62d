/*
 * Fetches the panel named by templateName from the factory, then initialises and opens it at
 * start, failing loudly when no factory is loaded.
 */
#include "screens/UI/PanelPreview.h"

#include <stdexcept>

#include "screens/UI/Panel.h"
#include "screens/UI/UIFactory.h"

namespace vantry::ProjectInitializer::UI {

ENGINE_REGISTER_COMPONENT(PanelPreview, "vantry.ProjectInitializer.UI.PanelPreview");

void PanelPreview::OnStart() {
  UIFactory* factory = UIFactory::Instance();
  if (factory == nullptr) throw std::logic_error("[PanelPreview] no UIFactory is loaded");
  Panel* panel = factory->GetPanel<Panel>(templateName);
  panel->Initialize(nullptr, nullptr);
  panel->Open();
}

}  // namespace vantry::ProjectInitializer::UI
