// The render quality level the skin changers set their meshes to (bones per vertex).
#pragma once

namespace vantry::Commons::Skins {

class IQualityProvider {
 public:
  virtual ~IQualityProvider() = default;
  virtual unsigned int CurrentQualityLevel() = 0;
};

}  // namespace vantry::Commons::Skins
