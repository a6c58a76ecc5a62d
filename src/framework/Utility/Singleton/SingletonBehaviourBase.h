// The base of scene components held by SingletonBehaviour<T>: the one-time Initialize they must
// provide and its flag. Its creation callback does nothing. Becomes an engine component at the
// wiring step.
#pragma once

namespace vantry::Commons::Utility::Singleton {

class SingletonBehaviourBase {
 public:
  virtual ~SingletonBehaviourBase() = default;

  // Runs once, when Instance first hands out this component.
  virtual void Initialize() = 0;
  void Awake() {}

  bool initialized = false;
};

}  // namespace vantry::Commons::Utility::Singleton
