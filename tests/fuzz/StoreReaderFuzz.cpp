// libFuzzer target for the save-file reader: any bytes either read as a store or fail with a
// format error. A crash, a sanitizer report, another exception or a huge allocation is a bug.
#include <cstddef>
#include <cstdint>
#include <span>

#include "framework/Data/Nrbf/NrbfError.h"
#include "framework/Data/Nrbf/StoreReader.h"
#include "framework/Data/Nrbf/StoreWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantry::Commons::Data::Nrbf;
  try {
    const auto entries = StoreReader::Read(std::span(reinterpret_cast<const std::byte*>(data), size));
    // Whatever was read must write and read back.
    StoreReader::Read(StoreWriter::Write(entries));
  } catch (const NrbfError&) {
  }
  return 0;
}
