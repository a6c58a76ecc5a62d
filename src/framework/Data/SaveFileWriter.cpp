/*
 * Hands the bytes to the atomic file write and turns a reported failure into an exception.
 */
#include "framework/Data/SaveFileWriter.h"

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/platform/AtomicFile.h"

namespace vantry::Commons::Data {

void SaveFileWriter::Replace(const std::filesystem::path& path, std::span<const std::byte> bytes) {
  // A view with an explicit length: nothing is copied, and zero bytes inside the data do not end
  // it.
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  std::string error;
  if (!engine::AtomicFile::Write(path, text, &error)) {
    throw std::runtime_error("cannot write the save file '" + path.string() + "' (" + error + ")");
  }
}

}  // namespace vantry::Commons::Data
