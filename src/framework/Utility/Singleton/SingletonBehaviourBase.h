// The base of scene components held by SingletonBehaviour<T>: the one-time Initialize they must
// provide and its flag. Its creation callback does nothing.
#pragma once
#include "engine/core/Component.h"

namespace vantry::Commons::Utility::Singleton {

class SingletonBehaviourBase : public engine::Component {
 public:
  // Runs once, when Instance first hands out this component.
  virtual void Initialize() = 0;

  bool initialized = false;
};

}  // namespace vantry::Commons::Utility::Singleton
