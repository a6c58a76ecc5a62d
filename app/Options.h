// The palomir command line: a plain record of the options and a pure parser, so tests drive it
// with argument vectors and main only acts on the result.
#pragma once
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace palomir {

// What the publisher's stand-in SDK does with ad requests.
enum class AdsMode { None, Fill, Fail };

struct Options {
  struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
  };
  // Consent given up front instead of asking (--consent).
  struct Consent {
    bool ads = false;
    bool analytics = false;
    bool operator==(const Consent&) const = default;
  };

  bool headless = false;
  std::optional<double> seconds;        // stop after this much game time
  std::optional<std::int64_t> frames;   // stop after this many frames
  std::string inputScript;              // --input: the scripted input file
  std::optional<std::uint64_t> seed;    // seeds every random source
  std::string dataDir;                  // replaces the persistent-data folder
  bool trace = false;
  bool help = false;
  std::optional<WindowSize> window;
  std::string screenshot;               // PNG written after the last frame
  std::string cohort;                   // forces the A/B cohort name
  std::optional<Consent> consent;
  std::optional<AdsMode> ads;
  std::string scene;                    // --scene: the scene to start with instead of "Init"
  std::optional<std::int32_t> level;    // --level: the level index the run starts at
  bool developerMenu = false;           // --developer-menu: the developer menu opens at start
  // --date: the local calendar date the wall clock shows (the clock runs on from its noon).
  struct Date {
    int year = 0;
    unsigned month = 0;
    unsigned day = 0;
    bool operator==(const Date&) const = default;
  };
  std::optional<Date> date;

  bool operator==(const Options&) const = default;
};

// The parser's verdict: the options, or a one-line error naming the option or value at fault.
struct ParsedOptions {
  Options options;
  std::string error;
  bool ok() const { return error.empty(); }
};

// Parses the arguments after the program name. "--opt value" and "--opt=value" both work.
ParsedOptions ParseOptions(std::span<const std::string_view> args);
ParsedOptions ParseOptions(int argc, const char* const* argv);

// The usage text, ending in a newline.
std::string Usage();

// What main does with a verdict: for an error prints "palomir: <error>" and the usage to `err`
// and returns 2; for --help prints the usage to `out` and returns 0; otherwise returns nothing
// and the program runs.
std::optional<int> ExitCodeBeforeRun(const ParsedOptions& parsed, std::ostream& out, std::ostream& err);

}  // namespace palomir
