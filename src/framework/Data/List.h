// A growable list that keeps the bookkeeping the save file records for its lists: the capacity
// (the stored array's length, growing 4, 8, 16, ...) and the modification count. Keeping them is
// what lets a store read from a file be written back to the same bytes.
#pragma once
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace vantry::Commons::Data {

template <class T>
class List {
 public:
  List() = default;

  // A list as a file describes it; capacity is raised to the count when smaller.
  List(std::vector<T> items, int32_t capacity, int32_t version)
      : items_(std::move(items)), capacity_(std::max<int32_t>(capacity, static_cast<int32_t>(items_.size()))),
        version_(version) {}

  void Add(T item) {
    if (static_cast<int32_t>(items_.size()) == capacity_) {
      capacity_ = capacity_ == 0 ? 4 : static_cast<int32_t>(std::min<int64_t>(int64_t{capacity_} * 2, kMaxCapacity));
    }
    items_.push_back(std::move(item));
    Modified();
  }
  // Removes the first element equal to item; returns whether one was found.
  bool Remove(const T& item) {
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end()) return false;
    items_.erase(it);
    Modified();
    return true;
  }
  void RemoveAt(int32_t index) {
    items_.erase(items_.begin() + index);
    Modified();
  }
  void Clear() {
    items_.clear();
    Modified();
  }
  bool Contains(const T& item) const { return std::find(items_.begin(), items_.end(), item) != items_.end(); }

  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  int32_t Capacity() const { return capacity_; }
  int32_t Version() const { return version_; }
  const std::vector<T>& Items() const { return items_; }
  void Set(int32_t index, T item) {
    items_[index] = std::move(item);
    Modified();
  }
  const T& operator[](int32_t index) const { return items_[index]; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  static constexpr int64_t kMaxCapacity = 0x7FEFFFFF;  // the platform's largest array
  // The count wraps as the platform's does; a file may hold any value.
  void Modified() { version_ = static_cast<int32_t>(static_cast<uint32_t>(version_) + 1u); }

  std::vector<T> items_;
  int32_t capacity_ = 0;
  int32_t version_ = 0;
};

}  // namespace vantry::Commons::Data
