// Settings of the template sample system: the shape every system's settings follow.
#pragma once
#include "framework/Data/ISystemParameters.h"

namespace vantry::Commons::Init {

class SimpleSystemParameters : public Data::ISystemParameters {
 public:
  float dummyParam = 0.0f;

  template <class F>
  static void Describe(F& f) {
    f.Field("dummyParam", &SimpleSystemParameters::dummyParam);
  }
};

}  // namespace vantry::Commons::Init
