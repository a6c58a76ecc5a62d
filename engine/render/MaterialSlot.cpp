/*
 * Copies the shared material on demand; SetShared frees that copy, so pointers obtained from
 * Instance() then dangle.
 */
#include "engine/render/MaterialSlot.h"

namespace engine {

void MaterialSlot::SetShared(std::shared_ptr<Material> shared) {
  shared_ = std::move(shared);
  instance_.reset();
}

Material* MaterialSlot::Instance() {
  if (!instance_ && shared_) instance_ = std::make_unique<Material>(*shared_);
  return instance_.get();
}

}  // namespace engine
