// The errors of the extendable pools, with their fixed messages.
#pragma once
#include <stdexcept>
#include <string>

namespace vantry::Commons::Pool::Extendable {

// The template of a scene-object pool has no component of the pooled type.
class PoolMismatchException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The parameters do not allow a pool (see PoolBase) or an element's object is gone.
class PoolNotReadyException : public std::runtime_error {
 public:
  PoolNotReadyException()
      : std::runtime_error(
            "Pool hasn't been properly setup. Max capacity should be greater or equal to max element count and max "
            "element count should be bigger than 0 ") {}
};

// Next with maxCapacity elements alive and none idle.
class PoolOvercapacityException : public std::runtime_error {
 public:
  PoolOvercapacityException()
      : std::runtime_error("Cannot provide more objects than maxCapacity. Consider increasing pool max capacity.") {}
};

}  // namespace vantry::Commons::Pool::Extendable
