/*
 * Registers the row layout group as a component under its name.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(HorizontalLayoutGroup, "engine.ui.HorizontalLayoutGroup");

}  // namespace engine
