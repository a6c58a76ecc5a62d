// The sizes of an extendable pool: pre-filled elements, idle elements kept, hard capacity, and
// whether Next wakes what it hands out.
#pragma once
#include <cstdint>

namespace vantry::Commons::Pool::Extendable {

struct PoolParameters {
  uint32_t min = 0;          // elements made by BufferElements
  uint32_t max = 0;          // idle elements above which the pool shrinks; in-use list capacity
  uint32_t maxCapacity = 0;  // elements alive at most; ring buffer size
  bool willWakeUpNextElement = false;

  template <class F>
  static void Describe(F& f) {
    f.Field("min", &PoolParameters::min);
    f.Field("max", &PoolParameters::max);
    f.Field("maxCapacity", &PoolParameters::maxCapacity);
    f.Field("willWakeUpNextElement", &PoolParameters::willWakeUpNextElement);
  }
};

}  // namespace vantry::Commons::Pool::Extendable
