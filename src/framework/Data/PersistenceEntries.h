// The store's map from data id to value, in insertion order, with the bookkeeping the save file
// records for it (modification count and bucket count, as the platform's dictionary keeps them),
// so that the file written for a store matches the platform serializer's byte for byte.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "framework/Data/PersistenceValue.h"

namespace vantry::Commons::Data {

class PersistenceEntries {
 public:
  using Entry = std::pair<int32_t, PersistenceValue>;

  // Null when the id is absent.
  const PersistenceValue* Find(int32_t id) const;
  PersistenceValue* Find(int32_t id);
  // Adds or replaces; a new id goes to the end. Both count as a modification.
  void Set(int32_t id, PersistenceValue value);
  // Removes the id if present (a modification). An id stored again later goes to the end.
  void Remove(int32_t id);

  // A map as a file describes it: bucket count and modification count are taken over, the
  // entries added in file order. Duplicate ids are the caller's to refuse.
  static PersistenceEntries FromFile(int32_t version, int32_t hashSize, std::vector<Entry> entries);

  const std::vector<Entry>& Entries() const { return entries_; }
  int32_t Count() const { return static_cast<int32_t>(entries_.size()); }
  int32_t Version() const { return version_; }
  // Bucket count: 0 for a map never filled, then the primes the platform's dictionary grows by.
  int32_t HashSize() const { return hashSize_; }

  // Smallest prime of the platform's table that is at least min (its GetPrime).
  static int32_t GetPrime(int32_t min);

 private:
  void GrowForAdd();

  std::vector<Entry> entries_;
  int32_t version_ = 0;
  int32_t hashSize_ = 0;
};

}  // namespace vantry::Commons::Data
