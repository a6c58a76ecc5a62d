// Save files that must be refused: hostile counts and lengths, deep nesting, cycles, unknown
// types, broken references and records a store never holds. Shared by the reader's tests, the
// store's tests and the fuzzer's seed corpus.
#pragma once
#include <string>
#include <vector>

namespace palomir::test {

struct HostileFile {
  std::string name;
  std::vector<std::byte> bytes;
  std::string error;  // a fragment of the error message
};

std::vector<HostileFile> HostileFiles();

}  // namespace palomir::test
