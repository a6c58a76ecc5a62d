// An element of an extendable pool: told when it is made, put to sleep, woken and reset.
#pragma once

namespace vantry::Commons::Pool::Extendable {

class IPoolable {
 public:
  virtual ~IPoolable() = default;
  // Once when the pool makes the element (again when BufferElements pre-fills it).
  virtual void InitElement() = 0;
  // When it goes idle (pre-filled or recycled), after ResetElement.
  virtual void SleepElement() = 0;
  // When Next hands it out, if the pool's parameters say so.
  virtual void WakeElement() = 0;
  // When it is recycled, before SleepElement.
  virtual void ResetElement() = 0;
};

}  // namespace vantry::Commons::Pool::Extendable
