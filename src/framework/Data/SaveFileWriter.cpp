#include "framework/Data/SaveFileWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>
#include <utility>

namespace vantry::Commons::Data {
namespace {

[[noreturn]] void Fail(const char* what, const std::filesystem::path& path) {
  throw std::system_error(errno, std::generic_category(), std::string(what) + " '" + path.string() + "'");
}

// Closes the descriptor on every path out, errors included.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }
  int Release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

}  // namespace

std::filesystem::path SaveFileWriter::TemporaryPath(const std::filesystem::path& path) {
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  return temporary;
}

void SaveFileWriter::Replace(const std::filesystem::path& path, std::span<const std::byte> bytes) {
  const std::filesystem::path temporary = TemporaryPath(path);
  WriteTemporary(temporary, bytes);
  Rename(temporary, path);
}

void SaveFileWriter::WriteTemporary(const std::filesystem::path& temporary, std::span<const std::byte> bytes) {
  Descriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (file.Get() < 0) Fail("cannot create", temporary);
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(file.Get(), bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) Fail("cannot write", temporary);
    written += static_cast<size_t>(n);
  }
  if (::fsync(file.Get()) != 0) Fail("cannot flush", temporary);
  if (::close(file.Release()) != 0) Fail("cannot close", temporary);
}

void SaveFileWriter::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (std::rename(from.c_str(), to.c_str()) != 0) Fail("cannot rename over", to);
  const std::filesystem::path folder = to.has_parent_path() ? to.parent_path() : std::filesystem::path(".");
  Descriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // The new content is complete either way; a folder that cannot be flushed only risks the
  // rename itself being undone by a power loss, which leaves the old file.
  if (directory.Get() >= 0) ::fsync(directory.Get());
}

}  // namespace vantry::Commons::Data
