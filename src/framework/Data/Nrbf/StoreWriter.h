// Writes the store's entries as the save file: one MS-NRBF object graph laid out exactly as the
// platform's binary serializer lays out the same graph (object order, ids, shared texts, class
// layouts reused by id, null runs), so that both produce the same bytes. Equal texts are one
// object here, as they are in a graph built from interned strings.
#pragma once
#include <cstddef>
#include <vector>

#include "framework/Data/PersistenceEntries.h"

namespace vantry::Commons::Data::Nrbf {

class StoreWriter {
 public:
  static std::vector<std::byte> Write(const PersistenceEntries& entries);
  // Writes into out, replacing what it held (lets a caller reuse the buffer).
  static void Write(const PersistenceEntries& entries, std::vector<std::byte>& out);
};

}  // namespace vantry::Commons::Data::Nrbf
