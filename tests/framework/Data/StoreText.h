// The canonical text of a store that the interop tests compare with the reference program's
// print of the same file: one line per entry and per record member, floats as bits, texts with
// every byte outside printable ASCII escaped.
#pragma once
#include <string>

#include "framework/Data/PersistenceEntries.h"

namespace palomir::test {

std::string StoreText(const vantry::Commons::Data::PersistenceEntries& entries);

}  // namespace palomir::test
