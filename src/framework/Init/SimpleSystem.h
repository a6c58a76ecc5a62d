// The template sample of a registry system: a static Create that reads its own settings type,
// then Initialize. Nothing creates it; new systems copy its shape.
#pragma once
#include <memory>

#include "framework/Data/ISystemParameters.h"

namespace vantry::Commons::Init {

class SimpleSystem {
 public:
  // Throws the argument-null error for "parameters" unless given SimpleSystemParameters.
  static std::unique_ptr<SimpleSystem> Create(Data::ISystemParameters* parameters);
  void Initialize(float dummyParam);

  float DummyParam() const { return dummyParam; }

 private:
  float dummyParam = 0.0f;
};

}  // namespace vantry::Commons::Init
