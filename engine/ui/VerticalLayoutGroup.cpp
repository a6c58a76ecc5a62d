/*
 * Registers the column layout component with the engine under its string name.
 */
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(VerticalLayoutGroup, "engine.ui.VerticalLayoutGroup");

}  // namespace engine
