// Safe replacement of small files in the data folder (settings store, save file): a write cut at
// any point leaves either the old file or the new one, never a mix. Also reads them without
// trusting what lies at the path, and sets unreadable files aside so nothing is lost when a
// store starts over.
#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
 public:
  // The points of a write, in order. Tests stop a write at each of them (see SetStepHook).
  enum class Step { TempOpened, HalfWritten, Written, Synced, Renamed };

  // Replaces `path` with `bytes`: writes a new temp file "<name>.tmp-<unique>" in the same folder
  // (created exclusively, so nothing planted at a temp name is followed, truncated or shared with
  // another process), fsyncs it, renames it over `path`, then fsyncs the folder. Returns false on
  // failure, after a warning naming the file and saying whether an earlier file is kept; `error`,
  // if given, gets the same reason. The old file is then untouched and the temp file removed.
  static bool Write(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);

  // The whole file, or nothing when it is missing, is not a regular file (a FIFO, a device, a
  // socket or a folder is never opened for reading, so it cannot block or stream without end),
  // is larger than maxBytes, or cannot be read; `error` says which, if given.
  static std::optional<std::string> Read(const std::filesystem::path& path, size_t maxBytes,
                                         std::string* error = nullptr);

  // Renames `path` (whatever it is) to "<path>.<reason>-<UTC yyyymmdd-hhmmss>" (with "-N"
  // appended when taken) and returns the new path; empty on failure.
  static std::filesystem::path MoveAside(const std::filesystem::path& path, std::string_view reason);
  // Writes `bytes` (the content read from `path`) to a new file named as MoveAside would, and
  // leaves `path` in place. Returns the copy's path; empty on failure.
  static std::filesystem::path KeepCopy(const std::filesystem::path& path, std::string_view bytes,
                                        std::string_view reason);

  // Removes the temp files that writes of `path` left behind when the process was killed during
  // them ("<name>.tmp" of older versions, "<name>.tmp-*"). Only for the one process that holds
  // the data folder's lock (DataFolder::Lock), which no other write can then be using.
  static void RemoveStaleTemps(const std::filesystem::path& path);

  // Tests only: called at each Step of every Write. A hook that throws simulates a crash at that
  // point (the exception leaves Write with no clean-up, like a killed process). nullptr removes it.
  using StepHook = std::function<void(Step)>;
  static void SetStepHook(StepHook hook);
};

}  // namespace engine
