// How the store replaces its save file: engine::AtomicFile's safe write (temporary file in the
// same folder, flushed, renamed over the old one), turned into an exception when it fails, as
// the store's callers expect. Tests derive from it to cut a save at any byte.
#pragma once
#include <cstddef>
#include <filesystem>
#include <span>

namespace vantry::Commons::Data {

class SaveFileWriter {
 public:
  virtual ~SaveFileWriter() = default;

  // Replaces the file with the bytes; a crash at any point leaves the old content or the new.
  // Throws std::runtime_error naming the file and the reason when it cannot, saying whether an
  // earlier file is kept; the old file is then untouched.
  virtual void Replace(const std::filesystem::path& path, std::span<const std::byte> bytes);
};

}  // namespace vantry::Commons::Data
