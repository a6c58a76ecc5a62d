// Safe replacement of small files in the data folder (settings store, save file): a write cut at
// any point leaves either the old file or the new one, never a mix. Also sets unreadable files
// aside so nothing is lost when a store starts over.
#pragma once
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

  // Replaces `path` with `bytes`: writes "<path>.tmp" in the same folder with unbuffered writes,
  // fsyncs it, renames it over `path`, then fsyncs the folder. Returns false and logs a warning naming the
  // file on failure; the old file is then untouched and the temp file removed.
  static bool Write(const std::filesystem::path& path, std::string_view bytes);

  // The whole file, or nothing when it is missing or unreadable (`error` says why, if given).
  static std::optional<std::string> Read(const std::filesystem::path& path, std::string* error = nullptr);

  // Renames `path` to "<path>.<reason>-<UTC yyyymmdd-hhmmss>" (with "-N" appended when taken)
  // and returns the new path; empty on failure.
  static std::filesystem::path MoveAside(const std::filesystem::path& path, std::string_view reason);

  // Tests only: called at each Step of every Write. A hook that throws simulates a crash at that
  // point (the exception leaves Write with no clean-up, like a killed process). nullptr removes it.
  using StepHook = std::function<void(Step)>;
  static void SetStepHook(StepHook hook);
};

}  // namespace engine
