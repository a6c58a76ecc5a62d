// One lock per type argument, created on first use: serialises the lazy creation of that type's
// singleton without holding up the singletons of other types.
#pragma once
#include <mutex>

namespace vantry::Commons::Utility::Threading {

template <class T>
class GenericLock {
 public:
  GenericLock() = delete;
  static inline std::mutex SyncLock;
};

}  // namespace vantry::Commons::Utility::Threading
