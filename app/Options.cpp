/*
 * Turns the command line into an Options record or a one-line error. ParseOptions walks the
 * arguments from left to right, finds the rule for each name in one static table and lets that
 * rule check and store the value. A rejected argument is thrown as Bad and caught again in
 * ParseOptions, so callers see it as ParsedOptions::error. Rules about combinations run after the
 * last argument, which makes the order of options irrelevant. The usage text is written by hand,
 * not built from the table, so a new option has to be added to both.
 */
#include "app/Options.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <functional>
#include <ostream>
#include <vector>

#include "engine/platform/MessageText.h"

namespace palomir {
namespace {

// A bad command line: the message for ParsedOptions::error.
struct Bad {
  std::string message;
};

// Values from the command line appear in messages cut and escaped, however long or binary.
using engine::Quoted;

// Builds the message but does not throw; the rule that rejects the value throws the result.
Bad BadValue(std::string_view name, std::string_view value, std::string_view expected) {
  return {"bad value " + Quoted(value) + " for --" + std::string(name) + " (expected " + std::string(expected) + ")"};
}

// Succeeds when the number takes up the entire text: "12x" stops at the x and fails, as do a
// leading space or plus sign and a number too large for T. A failed call may still have changed
// value ("12x" leaves 12), so the rules parse into a local and store it after their checks.
template <typename T>
bool ParseWhole(std::string_view text, T& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// For an option with takesValue false, apply is called with an empty text and ignores it.
struct OptionRule {
  std::string_view name;
  bool takesValue;
  std::function<void(Options&, std::string_view)> apply;  // throws Bad
};

// An option whose value is any non-empty text.
OptionRule Text(std::string_view name, std::string Options::*member, std::string_view expected) {
  // The lambda keeps views, not copies, of name and expected, so both must outlive the table; the
  // calls below pass string literals.
  return {name, true, [=](Options& o, std::string_view v) {
            if (v.empty()) throw BadValue(name, v, expected);
            o.*member = v;
          }};
}

// Built on the first call and kept until exit, so the names that ParseOptions collects as views
// stay valid.
const std::vector<OptionRule>& OptionTable() {
  static const std::vector<OptionRule> table = {
      {"headless", false, [](Options& o, std::string_view) { o.headless = true; }},
      {"seconds", true,
       [](Options& o, std::string_view v) {
         double s = 0;
         // from_chars also reads "inf" and "nan". NaN would pass the s <= 0 test, so isfinite has
         // to refuse it.
         if (!ParseWhole(v, s) || !std::isfinite(s) || s <= 0) throw BadValue("seconds", v, "a number of seconds above 0");
         o.seconds = s;
       }},
      {"frames", true,
       [](Options& o, std::string_view v) {
         std::int64_t n = 0;
         if (!ParseWhole(v, n) || n <= 0) throw BadValue("frames", v, "a whole number of frames above 0");
         o.frames = n;
       }},
      Text("input", &Options::inputScript, "a script file"),
      {"seed", true,
       [](Options& o, std::string_view v) {
         std::uint64_t n = 0;
         // For an unsigned type from_chars accepts no minus sign, so "-1" fails here without a
         // range test.
         if (!ParseWhole(v, n)) throw BadValue("seed", v, "a whole number from 0");
         o.seed = n;
       }},
      Text("data-dir", &Options::dataDir, "a folder"),
      {"trace", false, [](Options& o, std::string_view) { o.trace = true; }},
      {"help", false, [](Options& o, std::string_view) { o.help = true; }},
      {"developer-menu", false, [](Options& o, std::string_view) { o.developerMenu = true; }},
      {"window", true,
       [](Options& o, std::string_view v) {
         const size_t x = v.find('x');
         Options::WindowSize size;
         constexpr int kMax = 16384;
         // The npos test must come first, because x + 1 would wrap to 0. The split is at the first
         // x: "540x960" gives 540 and 960, while "1x2x3" leaves "2x3" as the height and fails.
         if (x == std::string_view::npos || !ParseWhole(v.substr(0, x), size.width) ||
             !ParseWhole(v.substr(x + 1), size.height) || size.width <= 0 || size.height <= 0 ||
             size.width > kMax || size.height > kMax) {
           throw BadValue("window", v, "WIDTHxHEIGHT in pixels, e.g. 540x960");
         }
         o.window = size;
       }},
      {"screenshot", true,
       [](Options& o, std::string_view v) {
         constexpr std::string_view kPng = ".png";
         // The size test refuses a bare ".png" and also keeps the subtraction after it from
         // wrapping. The comparison is case-sensitive, so "a.PNG" is refused.
         if (v.size() <= kPng.size() || v.substr(v.size() - kPng.size()) != kPng) {
           throw BadValue("screenshot", v, "a file name ending in .png");
         }
         o.screenshot = v;
       }},
      Text("cohort", &Options::cohort, "a cohort name"),
      {"date", true,
       [](Options& o, std::string_view v) {
         Options::Date d;
         // The length is tested first, so the indexes and substrings after it stay in range.
         const bool shaped = v.size() == 10 && v[4] == '-' && v[7] == '-' && ParseWhole(v.substr(0, 4), d.year) &&
                             ParseWhole(v.substr(5, 2), d.month) && ParseWhole(v.substr(8, 2), d.day);
         const std::chrono::year_month_day ymd{std::chrono::year(d.year), std::chrono::month(d.month),
                                               std::chrono::day(d.day)};
         // ok() knows month lengths and leap years: "2023-02-29" has the right shape but is
         // refused. The year test is separate because chrono accepts year 0 and "-001" parses as
         // year -1.
         if (!shaped || !ymd.ok() || d.year < 1) throw BadValue("date", v, "a calendar date YYYY-MM-DD");
         o.date = d;
       }},
      {"consent", true,
       [](Options& o, std::string_view v) {
         Options::Consent consent;
         // "none" stores a Consent with both flags false, which differs from leaving the option
         // out, where o.consent stays empty.
         if (v != "none") {
           std::string_view rest = v;
           while (true) {
             const size_t comma = rest.find(',');
             const std::string_view item = rest.substr(0, comma);
             // For an unknown item this refers to the analytics flag, but the test below throws
             // before it is written. A flag that is already set means a repeated item, so
             // "ads,ads" is refused; "ads," fails on its empty last item.
             bool& flag = item == "ads" ? consent.ads : consent.analytics;
             if ((item != "ads" && item != "analytics") || flag) {
               throw BadValue("consent", v, "ads, analytics, ads,analytics or none");
             }
             flag = true;
             if (comma == std::string_view::npos) break;
             rest = rest.substr(comma + 1);
           }
         }
         o.consent = consent;
       }},
      {"scene", true,
       [](Options& o, std::string_view v) {
         // A bare scene name: it becomes a path under assets/scenes/.
         const bool ok = !v.empty() && v.size() <= 64 && v.find_first_not_of(
             "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-") == std::string_view::npos;
         // The allowed characters include neither '/' nor '.', so a name such as "../x" cannot
         // lead out of the scenes folder.
         if (!ok) throw BadValue("scene", v, "a scene name of letters, digits, _ and -, e.g. Demo");
         o.scene = v;
       }},
      {"level", true,
       [](Options& o, std::string_view v) {
         std::int32_t n = 0;
         if (!ParseWhole(v, n) || n < 0) throw BadValue("level", v, "a level index from 0");
         o.level = n;
       }},
      {"ads", true,
       [](Options& o, std::string_view v) {
         if (v == "none") o.ads = AdsMode::None;
         else if (v == "fill") o.ads = AdsMode::Fill;
         else if (v == "fail") o.ads = AdsMode::Fail;
         else throw BadValue("ads", v, "none, fill or fail");
       }},
  };
  return table;
}

// An empty screenshot means the option was not given, since its rule refuses an empty value.
void Check(const Options& o) {
  if (o.seconds && o.frames) throw Bad{"--seconds and --frames cannot be used together"};
  if (!o.screenshot.empty() && !o.frames) throw Bad{"--screenshot needs --frames"};
  // Headless runs draw nothing (the null renderer): a screenshot would be a blank picture.
  if (!o.screenshot.empty() && o.headless) {
    throw Bad{"--screenshot needs a window, not --headless (without a display, run it under xvfb-run)"};
  }
}

}  // namespace

ParsedOptions ParseOptions(std::span<const std::string_view> args) {
  ParsedOptions result;
  std::vector<std::string_view> seen;
  try {
    for (size_t i = 0; i < args.size(); ++i) {
      const std::string_view arg = args[i];
      // The size test turns away a bare "--", which has no name. "-h" is reported as an unknown
      // option; "foo" and an empty argument are reported as unexpected.
      if (arg.size() < 3 || arg.substr(0, 2) != "--") {
        if (!arg.empty() && arg[0] == '-') throw Bad{"unknown option " + Quoted(arg)};
        throw Bad{"unexpected argument " + Quoted(arg)};
      }
      const size_t equals = arg.find('=');
      // The argument starts with "--", so equals is at least 2 and the subtraction cannot wrap. In
      // "--seed=7" equals is 6, which gives the four characters "seed".
      const std::string_view name = arg.substr(2, equals == std::string_view::npos ? std::string_view::npos : equals - 2);
      const OptionRule* rule = nullptr;
      for (const OptionRule& s : OptionTable()) {
        if (s.name == name) rule = &s;
      }
      if (rule == nullptr) throw Bad{"unknown option " + Quoted(arg.substr(0, equals))};
      // Both spellings count as the same option, so "--seed 1 --seed=1" is refused even though the
      // values agree.
      for (std::string_view n : seen) {
        if (n == rule->name) throw Bad{"--" + std::string(name) + " is given twice"};
      }
      seen.push_back(rule->name);
      std::string_view value;
      if (equals != std::string_view::npos) {
        if (!rule->takesValue) throw Bad{"--" + std::string(name) + " takes no value"};
        // Splitting at the first '=' keeps later ones in the value: "--input=a=b" gives "a=b".
        // "--input=" passes an empty value on, which the rule refuses.
        value = arg.substr(equals + 1);
      } else if (rule->takesValue) {
        // A following argument that starts with "--" is taken for the next option, so such a value
        // needs the "=" form. A single dash passes: "--level -1" reaches the rule and gets its
        // more exact message.
        if (i + 1 >= args.size() || args[i + 1].substr(0, 2) == "--") {
          throw Bad{"--" + std::string(name) + " needs a value"};
        }
        // Moving i on keeps the loop from reading the value as an option.
        value = args[++i];
      }
      rule->apply(result.options, value);
    }
    // With --help, conflicting options still lead to the usage text, but a bad single value has
    // already thrown by now.
    if (!result.options.help) Check(result.options);
  } catch (const Bad& bad) {
    // Earlier arguments may have been stored already; the reset keeps a half-filled record from
    // leaving with the error.
    result.options = Options{};
    result.error = bad.message;
  }
  return result;
}

ParsedOptions ParseOptions(int argc, const char* const* argv) {
  std::vector<std::string_view> args;
  // Starts at 1 to skip the program name. The views point into argv, and the rules copy text they
  // keep into strings.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return ParseOptions(std::span<const std::string_view>(args));
}

std::string Usage() {
  return "usage: ./play [options]   (or build/release/app/palomir [options])\n"
         "  --headless               no window: null renderer and audio, 1/60 s frames, scripted input\n"
         "  --seconds S              stop after S seconds of game time\n"
         "  --frames N               stop after N frames (not with --seconds)\n"
         "  --input FILE             play the input script FILE (see engine/input/ScriptedInputSource.h)\n"
         "  --seed N                 seed every random source with N\n"
         "  --data-dir DIR           keep the save file and settings in DIR\n"
         "  --trace                  print one line per notable event\n"
         "  --window WxH             window size in pixels, e.g. 540x960\n"
         "  --screenshot FILE.png    write the last frame to FILE.png (needs --frames and a window)\n"
         "  --cohort NAME            use the A/B cohort NAME\n"
         "  --date YYYY-MM-DD        the wall clock shows this local date (from noon on)\n"
         "  --consent LIST           consent given: ads, analytics, ads,analytics or none\n"
         "  --ads MODE               ad requests: none, fill or fail\n"
         "  --scene NAME             start with assets/scenes/NAME.json instead of Init (e.g. Demo)\n"
         "  --level N                start the run at level index N (0 is the first level)\n"
         "  --developer-menu         open the developer menu (levels, coins, skins) at start\n"
         "  --help                   print this text\n"
         "Options take their value as --opt value or --opt=value.\n";
}

std::optional<int> ExitCodeBeforeRun(const ParsedOptions& parsed, std::ostream& out, std::ostream& err) {
  // The error goes first; a failed parse has reset the options, so its help flag is false even if
  // --help was given.
  if (!parsed.ok()) {
    err << "palomir: " << parsed.error << "\n" << Usage();
    return 2;
  }
  if (parsed.options.help) {
    out << Usage();
    return 0;
  }
  return std::nullopt;
}

}  // namespace palomir
