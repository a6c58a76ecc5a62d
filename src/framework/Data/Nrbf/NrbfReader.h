// Parses an MS-NRBF stream into an NrbfGraph, accepting only the record kinds a store needs and
// only class records whose type names are on the store's allow-list. Every length and count is
// checked against the bytes left and the limits of NrbfLimits before anything is allocated;
// anything else is an NrbfError. Bytes after the end record are ignored. A stream that holds no
// object at all (a null root) gives a graph without objects.
#pragma once
#include <cstddef>
#include <span>

#include "framework/Data/Nrbf/NrbfGraph.h"

namespace vantry::Commons::Data::Nrbf {

class NrbfReader {
 public:
  static NrbfGraph Read(std::span<const std::byte> bytes);
};

}  // namespace vantry::Commons::Data::Nrbf
