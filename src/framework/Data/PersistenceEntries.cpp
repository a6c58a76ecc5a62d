/*
 * Stores entries in a plain vector searched front to back; no hash table exists here, and the
 * bucket count is only a number kept in step with what a real one would have. Set and FromFile
 * both call GrowForAdd before appending, since growth depends on the count before the add.
 */
#include "framework/Data/PersistenceEntries.h"

#include <algorithm>
#include <array>
#include <climits>

namespace vantry::Commons::Data {
namespace {

constexpr std::array<int32_t, 72> kPrimes = {
    3,       7,       11,      17,      23,      29,      37,      47,      59,      71,      89,      107,
    131,     163,     197,     239,     293,     353,     431,     521,     631,     761,     919,     1103,
    1327,    1597,    1931,    2333,    2801,    3371,    4049,    4861,    5839,    7013,    8419,    10103,
    12143,   14591,   17519,   21023,   25229,   30293,   36353,   43627,   52361,   62851,   75431,   90523,
    108631,  130363,  156437,  187751,  225307,  270371,  324449,  389357,  467237,  560689,  672827,  807403,
    968897,  1162687, 1395263, 1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369};

// Callers pass odd numbers above the table; 1 would be reported as prime. The 64-bit divisor keeps
// its square from overflowing near INT32_MAX.
bool IsPrime(int32_t candidate) {
  if ((candidate & 1) == 0) return candidate == 2;
  for (int64_t divisor = 3; divisor * divisor <= candidate; divisor += 2) {
    if (candidate % divisor == 0) return false;
  }
  return true;
}

}  // namespace

int32_t PersistenceEntries::GetPrime(int32_t min) {
  for (int32_t prime : kPrimes) {
    if (prime >= min) return prime;
  }
  for (int32_t candidate = min | 1; candidate < INT32_MAX; candidate += 2) {
    // Past the table, primes one above a multiple of 101 are passed over, as the platform does.
    if (IsPrime(candidate) && (candidate - 1) % 101 != 0) return candidate;
  }
  return min;
}

const PersistenceValue* PersistenceEntries::Find(int32_t id) const {
  auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.first == id; });
  return it == entries_.end() ? nullptr : &it->second;
}

PersistenceValue* PersistenceEntries::Find(int32_t id) {
  return const_cast<PersistenceValue*>(static_cast<const PersistenceEntries*>(this)->Find(id));
}

void PersistenceEntries::GrowForAdd() {
  if (hashSize_ == 0) {
    hashSize_ = GetPrime(0);
  } else if (Count() == hashSize_) {
    // Growth happens only when full, so the count never exceeds the buckets: 3 fill up, the fourth
    // add asks for at least 6 and gets 7, then 17, then 37.
    hashSize_ = GetPrime(2 * Count());
  }
}

void PersistenceEntries::Set(int32_t id, PersistenceValue value) {
  // The count wraps as the platform's does; a file may hold any value.
  version_ = static_cast<int32_t>(static_cast<uint32_t>(version_) + 1u);
  if (PersistenceValue* existing = Find(id)) {
    *existing = std::move(value);
    return;
  }
  GrowForAdd();
  // Appending may reallocate, so pointers from an earlier Find do not survive adding a new id.
  entries_.emplace_back(id, std::move(value));
}

void PersistenceEntries::Remove(int32_t id) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.first == id; });
  if (it == entries_.end()) return;
  // The bucket count stays as it was; removal never shrinks it.
  entries_.erase(it);
  version_ = static_cast<int32_t>(static_cast<uint32_t>(version_) + 1u);
}

PersistenceEntries PersistenceEntries::FromFile(int32_t version, int32_t hashSize, std::vector<Entry> entries) {
  PersistenceEntries map;
  map.hashSize_ = hashSize == 0 ? 0 : GetPrime(hashSize);
  map.entries_.reserve(entries.size());
  for (Entry& entry : entries) {
    map.GrowForAdd();
    map.entries_.push_back(std::move(entry));
  }
  // Set last and taken as given: the loop appends directly instead of through Set, so loading
  // counts no modifications.
  map.version_ = version;
  return map;
}

}  // namespace vantry::Commons::Data
