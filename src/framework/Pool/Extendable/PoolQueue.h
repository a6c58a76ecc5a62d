// The idle elements of an extendable pool: a ring buffer whose size is fixed at construction
// (it never allocates afterwards). Oldest out first. A buffer of size 0 is empty and full at once.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

namespace vantry::Commons::Pool::Extendable {

template <class T>
class PoolQueue {
 public:
  explicit PoolQueue(uint32_t size) : nodes(size), isFull(size == 0) {}

  // Throws std::logic_error when full.
  void Enqueue(T value) {
    if (isFull) throw std::logic_error("Pool queue is full. Cannot enqueue any more objects.");
    nodes[static_cast<size_t>(emptySpot)] = std::move(value);
    emptySpot = Advance(emptySpot);
    isEmpty = false;
    isFull = emptySpot == current;
  }
  // Throws std::logic_error when empty. The vacated slot is cleared, so the queue holds no
  // reference to an element it no longer has.
  T Dequeue() {
    if (isEmpty) throw std::logic_error("Trying to dequeue an empty pool queue.");
    T value = std::move(nodes[static_cast<size_t>(current)]);
    nodes[static_cast<size_t>(current)] = T{};
    current = Advance(current);
    isFull = false;
    isEmpty = current == emptySpot;
    return value;
  }
  bool IsEmpty() const { return isEmpty; }
  bool IsFull() const { return isFull; }
  uint32_t Count() const {
    if (isFull) return static_cast<uint32_t>(nodes.size());
    int32_t n = emptySpot - current;
    if (n < 0) n += static_cast<int32_t>(nodes.size());
    return static_cast<uint32_t>(n);
  }

 private:
  int32_t Advance(int32_t index) const {
    return index + 1 == static_cast<int32_t>(nodes.size()) ? 0 : index + 1;
  }

  std::vector<T> nodes;
  int32_t current = 0;
  int32_t emptySpot = 0;
  bool isEmpty = true;
  bool isFull = false;
};

}  // namespace vantry::Commons::Pool::Extendable
