// The shrinking clock of an extendable pool: while too many elements are idle, asks a predicate
// (time since the last reset, time since the last destruction) whether and how many to destroy.
#pragma once
#include <cstdint>
#include <functional>

namespace vantry::Commons::Pool::Extendable {

// (elapsedTime, deltaTime since the last destruction, out count) -> whether to destroy `count`.
using BackOffPredicateType = std::function<bool(float elapsedTime, float deltaTime, uint32_t& count)>;

class PoolBackoffEngine {
 public:
  // A missing predicate is the default profile: always yes, one element.
  PoolBackoffEngine(BackOffPredicateType backOffPredicate, std::function<void()> onShouldDestroyOne);

  // One Refresh while over max: ask, destroy as answered, then advance the clock by deltaTime.
  void Run(float deltaTime);
  // Next hands an element out: the clock starts again.
  void Reset();

  float Elapsed() const { return elapsed; }
  float LastDestroyTime() const { return lastDestroyTime; }

 private:
  BackOffPredicateType backOffPredicate;
  std::function<void()> onShouldDestroyOne;
  float elapsed = 0;
  float lastDestroyTime = 0;
};

}  // namespace vantry::Commons::Pool::Extendable
