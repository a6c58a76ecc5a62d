// What a renderer holds for one material: the shared material, and on first request an instance
// of it that only this renderer uses (like asking a renderer for "its" material). Setting a new
// shared material drops the instance.
#pragma once
#include <memory>

#include "engine/render/Material.h"

namespace engine {

class MaterialSlot {
 public:
  MaterialSlot() = default;
  explicit MaterialSlot(std::shared_ptr<Material> shared) : shared_(std::move(shared)) {}

  const std::shared_ptr<Material>& Shared() const { return shared_; }
  void SetShared(std::shared_ptr<Material> shared);
  // This renderer's own copy, made from the shared material on first call; nullptr without one.
  Material* Instance();
  bool HasInstance() const { return instance_ != nullptr; }
  // The material to draw with: the instance when there is one, else the shared material.
  const Material* Current() const { return instance_ ? instance_.get() : shared_.get(); }

 private:
  std::shared_ptr<Material> shared_;
  std::unique_ptr<Material> instance_;
};

}  // namespace engine
