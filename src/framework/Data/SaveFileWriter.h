// Replaces a file so that a crash or power loss at any point leaves either the old content or
// the new one: the bytes go to a temporary file in the same folder, are flushed to the disk,
// and the temporary file is then renamed over the old one. Tests override the steps to cut a
// save at any point.
#pragma once
#include <cstddef>
#include <filesystem>
#include <span>

namespace vantry::Commons::Data {

class SaveFileWriter {
 public:
  virtual ~SaveFileWriter() = default;

  // Throws std::system_error naming the file when a step fails; the old file is then untouched.
  void Replace(const std::filesystem::path& path, std::span<const std::byte> bytes);

  // The temporary file that Replace writes beside path.
  static std::filesystem::path TemporaryPath(const std::filesystem::path& path);

 protected:
  // Creates or truncates the file, writes all bytes, flushes them to the disk and closes it.
  virtual void WriteTemporary(const std::filesystem::path& temporary, std::span<const std::byte> bytes);
  // Renames atomically over the target, then flushes the folder so the rename itself lasts.
  virtual void Rename(const std::filesystem::path& from, const std::filesystem::path& to);
};

}  // namespace vantry::Commons::Data
