// A component a part template may carry to recolour several renderers at once.
#pragma once
#include <memory>

namespace engine {
class Material;
}

namespace vantry::Commons::Skins {

class IMultiRendererBearer {
 public:
  virtual ~IMultiRendererBearer() = default;
  virtual void SetMaterialTo(const std::shared_ptr<engine::Material>& partMaterial,
                             const std::shared_ptr<engine::Material>& principalMaterial) = 0;
};

}  // namespace vantry::Commons::Skins
