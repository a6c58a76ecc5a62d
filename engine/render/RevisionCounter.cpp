/*
 * Hands out increasing numbers from one shared atomic, starting at 1.
 */
#include "engine/render/RevisionCounter.h"

#include <atomic>

namespace engine {

uint64_t RevisionCounter::Next() {
  static std::atomic<uint64_t> counter{0};
  return ++counter;
}

}  // namespace engine
