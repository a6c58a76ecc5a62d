/*
 * Pins down the command line from raw arguments to the exit code. Two tables feed ParseOptions:
 * one compares the whole resulting Options, the other the exact error text. The single tests after
 * them cover the argc and argv form, then pass parse results to ExitCodeBeforeRun to check which
 * stream gets the output and whether the program goes on to run. The last one ties the usage text
 * to the list of options.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "fakes/CaseNames.h"

namespace {

using palomir::AdsMode;
using palomir::Options;
using palomir::ParseOptions;

// The arguments are views of string literals, which live for the whole program, so the cases can
// be stored and copied freely. The name becomes part of the test's name, so it must be unique
// within the table and made of characters that GoogleTest accepts there.
struct GoodCase {
  const char* name;
  std::vector<std::string_view> args;
  Options expected;
};

// Starts from default options and applies the case's changes, so a case spells out just the fields
// its arguments should set. As the whole object is compared, an option that also disturbs another
// compared field fails its case.
Options With(std::function<void(Options&)> set) {
  Options o;
  set(o);
  return o;
}

class OptionsGood : public ::testing::TestWithParam<GoodCase> {};

TEST_P(OptionsGood, ParsesIntoTheseOptions) {
  const auto parsed = ParseOptions(std::span<const std::string_view>(GetParam().args));
  // Stops here on a parse error and prints it, since comparing the options afterwards would only
  // hide the cause.
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  EXPECT_TRUE(parsed.options == GetParam().expected);
}

// The cases cover both spellings of a value, "--seed 0" and "--seed=42", and the edges of what is
// accepted. 18446744073709551615 is the largest 64-bit unsigned number, and 2024-02-29 exists
// because 2024 is a leap year. An argument splits at its first equals sign, so "--cohort=a=b"
// gives the value "a=b". The order of consent names does not matter. With --help, --seconds and
// --frames may stand together, a pair that is refused otherwise. Zero is a valid seed and level
// index, though not a valid number of frames.
INSTANTIATE_TEST_SUITE_P(
    Vectors, OptionsGood,
    ::testing::Values(
        GoodCase{"Nothing", {}, Options{}},
        GoodCase{"HeadlessRun",
                 {"--headless", "--seconds", "3", "--trace"},
                 With([](Options& o) { o.headless = true; o.seconds = 3.0; o.trace = true; })},
        GoodCase{"EqualsForm",
                 {"--frames=120", "--seed=42", "--input=runs/a.input", "--data-dir=/tmp/p"},
                 With([](Options& o) { o.frames = 120; o.seed = 42; o.inputScript = "runs/a.input"; o.dataDir = "/tmp/p"; })},
        GoodCase{"SpaceForm",
                 {"--frames", "1", "--seed", "0", "--input", "a b.input", "--data-dir", "d"},
                 With([](Options& o) { o.frames = 1; o.seed = 0; o.inputScript = "a b.input"; o.dataDir = "d"; })},
        GoodCase{"FractionalSeconds", {"--seconds=0.25"}, With([](Options& o) { o.seconds = 0.25; })},
        GoodCase{"LargestSeed", {"--seed", "18446744073709551615"},
                 With([](Options& o) { o.seed = 18446744073709551615ull; })},
        GoodCase{"DateOfALeapDay", {"--date", "2024-02-29"},
                 With([](Options& o) { o.date = Options::Date{2024, 2, 29}; })},
        GoodCase{"EqualsInsideTheValue", {"--cohort=a=b"}, With([](Options& o) { o.cohort = "a=b"; })},
        GoodCase{"WindowAndScreenshot",
                 {"--window", "540x960", "--frames", "10", "--screenshot", "out/shot.png"},
                 With([](Options& o) { o.window = Options::WindowSize{540, 960}; o.frames = 10; o.screenshot = "out/shot.png"; })},
        GoodCase{"ConsentBoth", {"--consent", "ads,analytics"},
                 With([](Options& o) { o.consent = Options::Consent{true, true}; })},
        GoodCase{"ConsentReversed", {"--consent=analytics,ads"},
                 With([](Options& o) { o.consent = Options::Consent{true, true}; })},
        GoodCase{"ConsentAdsOnly", {"--consent=ads"}, With([](Options& o) { o.consent = Options::Consent{true, false}; })},
        GoodCase{"ConsentNone", {"--consent", "none"}, With([](Options& o) { o.consent = Options::Consent{false, false}; })},
        GoodCase{"AdsModes", {"--ads=fail", "--cohort", "B"},
                 With([](Options& o) { o.ads = AdsMode::Fail; o.cohort = "B"; })},
        GoodCase{"SceneByName", {"--scene", "Demo", "--window=540x960"},
                 With([](Options& o) { o.scene = "Demo"; o.window = Options::WindowSize{540, 960}; })},
        GoodCase{"SceneNameWithDigitsAndMarks", {"--scene=Level_12-b"}, With([](Options& o) { o.scene = "Level_12-b"; })},
        GoodCase{"LevelIndex", {"--level", "7", "--cohort=B"}, With([](Options& o) { o.level = 7; o.cohort = "B"; })},
        GoodCase{"FirstLevelIndex", {"--level=0"}, With([](Options& o) { o.level = 0; })},
        GoodCase{"HelpSkipsTheCombinationChecks", {"--help", "--seconds", "1", "--frames", "2"},
                 With([](Options& o) { o.help = true; o.seconds = 1.0; o.frames = 2; })}),
    [](const auto& info) { return std::string(info.param.name); });

// The expected error is the complete message, so changing the wording, the quoting or the hint in
// brackets means changing the cases here too.
struct BadCase {
  std::vector<std::string_view> args;
  const char* error;
};
// "--seconds=" and "--seconds" are different cases: the '=' is named.
void PrintTo(const BadCase& c, std::ostream* os) {
  // A space ends each argument, so a value given separately prints differently from one joined on:
  // "--seed=1" becomes "--seed equals 1 ", while "--seed" and "1" become "--seed 1 ".
  for (std::string_view arg : c.args) {
    for (char ch : arg) *os << (ch == '=' ? std::string(" equals ") : std::string(1, ch));
    *os << ' ';
  }
}

class OptionsBad : public ::testing::TestWithParam<BadCase> {};

TEST_P(OptionsBad, GivesThisError) {
  const auto parsed = ParseOptions(std::span<const std::string_view>(GetParam().args));
  // Only the message is checked. What the options hold after a failed parse is left open, so
  // callers should not take these tests as a promise about it.
  EXPECT_EQ(parsed.error, GetParam().error);
}

// A following word that starts with two dashes is not taken as a value, so "--input --trace" lacks
// one, but "-1" is taken and then judged. 18446744073709551616 is one past the largest seed.
// Echoed values have unprintable bytes escaped, and the 70-byte one is cut to its first 64 bytes
// with its full length added. ".png" fails because nothing precedes the ending. A screenshot needs
// --frames, which --seconds does not replace. Repeating an option is an error whether the values
// differ, as with --scene, or there are none, as with --trace.
INSTANTIATE_TEST_SUITE_P(
    Vectors, OptionsBad,
    ::testing::Values(
        BadCase{{"--bogus"}, "unknown option '--bogus'"},
        BadCase{{"--date=2023-02-29"}, "bad value '2023-02-29' for --date (expected a calendar date YYYY-MM-DD)"},
        BadCase{{"--date", "2024-3-1"}, "bad value '2024-3-1' for --date (expected a calendar date YYYY-MM-DD)"},
        BadCase{{"--date", "0000-01-01"}, "bad value '0000-01-01' for --date (expected a calendar date YYYY-MM-DD)"},
        BadCase{{"--bogus=1"}, "unknown option '--bogus'"},
        BadCase{{"-h"}, "unknown option '-h'"},
        BadCase{{"--"}, "unknown option '--'"},
        BadCase{{"--Headless"}, "unknown option '--Headless'"},
        BadCase{{"play"}, "unexpected argument 'play'"},
        BadCase{{"--headless=yes"}, "--headless takes no value"},
        BadCase{{"--seconds"}, "--seconds needs a value"},
        BadCase{{"--input", "--trace"}, "--input needs a value"},
        BadCase{{"--seconds", "abc"}, "bad value 'abc' for --seconds (expected a number of seconds above 0)"},
        BadCase{{"--seconds=3s"}, "bad value '3s' for --seconds (expected a number of seconds above 0)"},
        BadCase{{"--seconds=0"}, "bad value '0' for --seconds (expected a number of seconds above 0)"},
        BadCase{{"--seconds", "-1"}, "bad value '-1' for --seconds (expected a number of seconds above 0)"},
        BadCase{{"--seconds=inf"}, "bad value 'inf' for --seconds (expected a number of seconds above 0)"},
        BadCase{{"--seconds="}, "bad value '' for --seconds (expected a number of seconds above 0)"},
        BadCase{{"--frames=0"}, "bad value '0' for --frames (expected a whole number of frames above 0)"},
        BadCase{{"--frames=1.5"}, "bad value '1.5' for --frames (expected a whole number of frames above 0)"},
        BadCase{{"--frames=99999999999999999999"},
                "bad value '99999999999999999999' for --frames (expected a whole number of frames above 0)"},
        BadCase{{"--seed=-1"}, "bad value '-1' for --seed (expected a whole number from 0)"},
        BadCase{{"--seed=\x1b[31m\xff"}, "bad value '\\x1b[31m\\xff' for --seed (expected a whole number from 0)"},
        BadCase{{"--seed=1234567890123456789012345678901234567890123456789012345678901234567890"},
                "bad value '1234567890123456789012345678901234567890123456789012345678901234...' (70 bytes) for --seed (expected a whole number from 0)"},
        BadCase{{"--seed=18446744073709551616"}, "bad value '18446744073709551616' for --seed (expected a whole number from 0)"},
        BadCase{{"--input="}, "bad value '' for --input (expected a script file)"},
        BadCase{{"--data-dir="}, "bad value '' for --data-dir (expected a folder)"},
        BadCase{{"--window=540"}, "bad value '540' for --window (expected WIDTHxHEIGHT in pixels, e.g. 540x960)"},
        BadCase{{"--window=0x960"}, "bad value '0x960' for --window (expected WIDTHxHEIGHT in pixels, e.g. 540x960)"},
        BadCase{{"--window=540x"}, "bad value '540x' for --window (expected WIDTHxHEIGHT in pixels, e.g. 540x960)"},
        BadCase{{"--window=540X960"}, "bad value '540X960' for --window (expected WIDTHxHEIGHT in pixels, e.g. 540x960)"},
        BadCase{{"--window=99999x960"}, "bad value '99999x960' for --window (expected WIDTHxHEIGHT in pixels, e.g. 540x960)"},
        BadCase{{"--frames=5", "--screenshot=shot.jpg"}, "bad value 'shot.jpg' for --screenshot (expected a file name ending in .png)"},
        BadCase{{"--frames=5", "--screenshot=.png"}, "bad value '.png' for --screenshot (expected a file name ending in .png)"},
        BadCase{{"--screenshot=shot.png"}, "--screenshot needs --frames"},
        BadCase{{"--seconds=2", "--screenshot=shot.png"}, "--screenshot needs --frames"},
        BadCase{{"--headless", "--frames=5", "--screenshot=shot.png"},
                "--screenshot needs a window, not --headless (without a display, run it under xvfb-run)"},
        BadCase{{"--cohort="}, "bad value '' for --cohort (expected a cohort name)"},
        BadCase{{"--consent=all"}, "bad value 'all' for --consent (expected ads, analytics, ads,analytics or none)"},
        BadCase{{"--consent=ads,ads"}, "bad value 'ads,ads' for --consent (expected ads, analytics, ads,analytics or none)"},
        BadCase{{"--consent=ads,"}, "bad value 'ads,' for --consent (expected ads, analytics, ads,analytics or none)"},
        BadCase{{"--consent=none,ads"}, "bad value 'none,ads' for --consent (expected ads, analytics, ads,analytics or none)"},
        BadCase{{"--ads=some"}, "bad value 'some' for --ads (expected none, fill or fail)"},
        BadCase{{"--scene="}, "bad value '' for --scene (expected a scene name of letters, digits, _ and -, e.g. Demo)"},
        BadCase{{"--scene=../settings/X"},
                "bad value '../settings/X' for --scene (expected a scene name of letters, digits, _ and -, e.g. Demo)"},
        BadCase{{"--scene=Demo.json"},
                "bad value 'Demo.json' for --scene (expected a scene name of letters, digits, _ and -, e.g. Demo)"},
        BadCase{{"--scene", "Demo", "--scene", "Init"}, "--scene is given twice"},
        BadCase{{"--level=-1"}, "bad value '-1' for --level (expected a level index from 0)"},
        BadCase{{"--level=two"}, "bad value 'two' for --level (expected a level index from 0)"},
        BadCase{{"--level=99999999999"}, "bad value '99999999999' for --level (expected a level index from 0)"},
        BadCase{{"--seconds=1", "--frames=60"}, "--seconds and --frames cannot be used together"},
        BadCase{{"--seed=1", "--seed=2"}, "--seed is given twice"},
        BadCase{{"--trace", "--trace"}, "--trace is given twice"}),
    fakes::NameFromPrint());

TEST(Options, ArgvSkipsTheProgramName) {
  const char* argv[] = {"palomir", "--headless", "--frames", "3"};
  // The count includes the program name. If it were not skipped, "palomir" would be refused as an
  // unexpected argument, as "play" is in the table above.
  const auto parsed = ParseOptions(4, argv);
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  EXPECT_TRUE(parsed.options.headless);
  EXPECT_EQ(parsed.options.frames, 3);
}

TEST(Options, ErrorGoesToStderrAsOneLineThenUsageWithExitCode2) {
  std::ostringstream out, err;
  const char* argv[] = {"palomir", "--bogus"};
  EXPECT_EQ(palomir::ExitCodeBeforeRun(ParseOptions(2, argv), out, err), 2);
  EXPECT_EQ(out.str(), "");
  // The whole stream is compared, so the program prefix, the single line break and the usage text
  // right after it are all fixed. Standard output stays empty, which keeps errors out of piped
  // results.
  EXPECT_EQ(err.str(), "palomir: unknown option '--bogus'\n" + palomir::Usage());
}

TEST(Options, HelpGoesToStdoutWithExitCode0) {
  std::ostringstream out, err;
  const char* argv[] = {"palomir", "--help"};
  // Help that was asked for is a success, unlike the usage printed after an error: it goes to the
  // other stream and gives 0 instead of 2.
  EXPECT_EQ(palomir::ExitCodeBeforeRun(ParseOptions(2, argv), out, err), 0);
  EXPECT_EQ(out.str(), palomir::Usage());
  EXPECT_EQ(err.str(), "");
}

TEST(Options, GoodOptionsRun) {
  std::ostringstream out, err;
  const char* argv[] = {"palomir", "--headless"};
  // No value means there is no reason to exit, so the caller goes on to run. This differs from 0,
  // which ends the program successfully, as help does.
  EXPECT_EQ(palomir::ExitCodeBeforeRun(ParseOptions(2, argv), out, err), std::nullopt);
  // Joining the streams checks both at once, since the sum is empty only when each part is.
  EXPECT_EQ(out.str() + err.str(), "");
}

TEST(Options, UsageNamesEveryOption) {
  // This list is kept by hand, so a new option has to be added here before the test can notice
  // that the usage text leaves it out.
  for (const char* name : {"--headless", "--seconds", "--frames", "--input", "--seed", "--data-dir", "--trace",
                           "--help", "--window", "--screenshot", "--cohort", "--consent", "--ads", "--scene", "--level"}) {
    // The search accepts the name anywhere in the text, so it proves a mention and not a correct
    // description. The name is printed on failure because the loop shares one assertion.
    EXPECT_NE(palomir::Usage().find(name), std::string::npos) << name;
  }
}

}  // namespace
