// A save-file writer that simulates the process being killed part way through a save: the
// temporary file gets only its first cutAt bytes, or all of them but no rename, and then
// ProcessKilled is thrown. With no cut it saves as the real one does and counts the saves.
#pragma once
#include <cstddef>
#include <fstream>
#include <limits>
#include <stdexcept>

#include "framework/Data/SaveFileWriter.h"

namespace fakes {

struct ProcessKilled : std::runtime_error {
  ProcessKilled() : std::runtime_error("process killed during a save") {}
};

class CuttingSaveFileWriter : public vantry::Commons::Data::SaveFileWriter {
 public:
  static constexpr size_t kNoCut = std::numeric_limits<size_t>::max();
  // cutAt < size: that many bytes of the temporary file; cutAt == size: the whole temporary
  // file but no rename; larger: the save completes.
  explicit CuttingSaveFileWriter(size_t cutAt = kNoCut) : cutAt_(cutAt) {}

  // The temporary file the real writer writes first, beside the save file.
  static std::filesystem::path TemporaryPath(const std::filesystem::path& path) {
    std::filesystem::path temporary = path;
    return temporary += ".tmp";
  }

  int Saves() const { return saves_; }

  void Replace(const std::filesystem::path& path, std::span<const std::byte> bytes) override {
    if (cutAt_ > bytes.size()) {
      SaveFileWriter::Replace(path, bytes);
      ++saves_;
      return;
    }
    std::ofstream(TemporaryPath(path), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(cutAt_));
    throw ProcessKilled();
  }

 private:
  size_t cutAt_;
  int saves_ = 0;
};

}  // namespace fakes
