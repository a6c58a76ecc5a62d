/*
 * Hands out template ids from one atomic counter shared by pools of every element type, starting
 * at 1.
 */
#include "framework/Pool/Extendable/SceneObjectPool.h"

#include <atomic>

namespace vantry::Commons::Pool::Extendable {

int32_t NextTemplateInstanceId() {
  static std::atomic<int32_t> next{1};
  return next.fetch_add(1);
}

}  // namespace vantry::Commons::Pool::Extendable
