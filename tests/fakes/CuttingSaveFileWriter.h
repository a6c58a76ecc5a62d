// A save-file writer that simulates the process being killed part way through a save: it
// writes only the first cutAt bytes of the temporary file, or stops just before the rename, and
// then throws ProcessKilled. With no cut it writes as the real one does and counts the saves.
#pragma once
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <limits>
#include <stdexcept>

#include "framework/Data/SaveFileWriter.h"

namespace palomir::test {

struct ProcessKilled : std::runtime_error {
  ProcessKilled() : std::runtime_error("process killed during a save") {}
};

class CuttingSaveFileWriter : public vantry::Commons::Data::SaveFileWriter {
 public:
  static constexpr size_t kNoCut = std::numeric_limits<size_t>::max();
  // cutAt < size: the temporary file gets cutAt bytes; cutAt == size: the whole temporary file
  // but no rename; larger: the save completes.
  explicit CuttingSaveFileWriter(size_t cutAt = kNoCut) : cutAt_(cutAt) {}

  int Saves() const { return saves_; }

 protected:
  void WriteTemporary(const std::filesystem::path& temporary, std::span<const std::byte> bytes) override {
    if (cutAt_ >= bytes.size()) {
      SaveFileWriter::WriteTemporary(temporary, bytes);
      stopBeforeRename_ = cutAt_ == bytes.size();
      return;
    }
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      [[maybe_unused]] ssize_t n = ::write(fd, bytes.data(), cutAt_);
      ::close(fd);
    }
    throw ProcessKilled();
  }
  void Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    if (stopBeforeRename_) throw ProcessKilled();
    SaveFileWriter::Rename(from, to);
    ++saves_;
  }

 private:
  size_t cutAt_;
  bool stopBeforeRename_ = false;
  int saves_ = 0;
};

}  // namespace palomir::test
