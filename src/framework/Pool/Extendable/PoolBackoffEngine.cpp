/*
 * Paces destruction on a clock that advances only in Run and returns to zero in Reset.
 */
#include "framework/Pool/Extendable/PoolBackoffEngine.h"

namespace vantry::Commons::Pool::Extendable {

PoolBackoffEngine::PoolBackoffEngine(BackOffPredicateType predicate, std::function<void()> destroyOne)
    : backOffPredicate(std::move(predicate)), onShouldDestroyOne(std::move(destroyOne)) {
  if (!backOffPredicate) {
    backOffPredicate = [](float, float, uint32_t& count) {
      count = 1;
      return true;
    };
  }
}

void PoolBackoffEngine::Run(float deltaTime) {
  uint32_t count = 0;
  // Asked before the clock advances: after a destruction at 2.0 in a Run of 0.5, the next call
  // gets 2.5 and 0.5. A yes with count left at 0 destroys nothing.
  if (backOffPredicate(elapsed, elapsed - lastDestroyTime, count)) {
    for (uint32_t i = 0; i < count; ++i) {
      lastDestroyTime = elapsed;
      if (onShouldDestroyOne) onShouldDestroyOne();
    }
  }
  elapsed += deltaTime;
}

void PoolBackoffEngine::Reset() {
  elapsed = 0;
  lastDestroyTime = 0;
}

}  // namespace vantry::Commons::Pool::Extendable
