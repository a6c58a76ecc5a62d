// The base of objects held by Singleton<T>: what they must do once when first created.
#pragma once

namespace vantry::Commons::Utility::Singleton {

class SingletonBase {
 public:
  SingletonBase() = default;
  SingletonBase(const SingletonBase&) = delete;
  SingletonBase& operator=(const SingletonBase&) = delete;
  virtual ~SingletonBase() = default;

  // Runs once, right after creation and before any reader sees the object.
  virtual void Initialize() = 0;
};

}  // namespace vantry::Commons::Utility::Singleton
