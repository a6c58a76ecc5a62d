// Reads a save file's bytes into the store's entries: parses the MS-NRBF graph and maps it onto
// the fixed C++ records, checking that every object has the type its place asks for. A graph
// without a root object is an empty store. Throws NrbfError naming what was wrong.
#pragma once
#include <cstddef>
#include <span>

#include "framework/Data/PersistenceEntries.h"

namespace vantry::Commons::Data::Nrbf {

class StoreReader {
 public:
  static PersistenceEntries Read(std::span<const std::byte> bytes);
};

}  // namespace vantry::Commons::Data::Nrbf
