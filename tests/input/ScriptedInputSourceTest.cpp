/*
 * Checks the text format that scripts input for the engine, from parsing to timed delivery. Parse
 * turns lines of time, event and arguments into a sorted event list, or throws an error that names
 * the file and line. Poll then hands out the events that are due at a given time, each one once.
 * Load adds the file handling and refuses what cannot be read as a bounded regular file. The good
 * and bad scripts are tables of cases, and the later tests cover timing and files.
 */
#include "engine/input/ScriptedInputSource.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "fakes/CaseNames.h"
#include "fakes/TempFolder.h"

namespace {

using engine::InputEvent;
using engine::InputEventType;
using engine::ScriptedInputSource;
using T = InputEventType;

bool Same(const InputEvent& a, const InputEvent& b) {
  return a.type == b.type && a.pointerId == b.pointerId && a.position == b.position && a.delta == b.delta &&
         std::abs(a.time - b.time) < 1e-9;
}

// Lists each event on its own line, so a failed comparison shows both sequences in full.
std::string Describe(const std::vector<InputEvent>& events) {
  std::string s;
  for (const InputEvent& e : events) {
    s += "{type " + std::to_string(static_cast<int>(e.type)) + ", id " + std::to_string(e.pointerId) + ", pos " +
         std::to_string(e.position.x) + "," + std::to_string(e.position.y) + ", delta " + std::to_string(e.delta.x) +
         "," + std::to_string(e.delta.y) + ", t " + std::to_string(e.time) + "}\n";
  }
  return s;
}

struct GoodCase {
  // Becomes part of the test name, so it has to be unique in the table and made of letters and
  // digits.
  const char* name;
  const char* script;
  std::vector<InputEvent> expected;
};

class ScriptGood : public ::testing::TestWithParam<GoodCase> {};

TEST_P(ScriptGood, ParsesIntoTheseEvents) {
  const auto source = ScriptedInputSource::Parse(GetParam().script, "test.input");
  const auto& got = source.Script();
  bool same = got.size() == GetParam().expected.size();
  // The sizes are compared first, so the loop cannot index past the expected list, and it stops at
  // the first difference.
  for (size_t i = 0; same && i < got.size(); ++i) same = Same(got[i], GetParam().expected[i]);
  EXPECT_TRUE(same) << "got:\n" << Describe(got) << "expected:\n" << Describe(GetParam().expected);
}

// In DownDragUp the move from y 480 to 500 gives a delta of 20, and the release without a position
// reuses the last place. A tap releases 0.05 s after its press, and at a tie it comes before the
// pause written on a later line. The byte order mark is a literal of its own because a hex escape
// would otherwise take in the digit 2 that follows it.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptGood,
    ::testing::Values(
        GoodCase{"DownDragUp", "0.50 down 270 480\n0.60 drag 270 500\n0.70 up\n",
                 {{T::PointerDown, -1, {270, 480}, {0, 0}, 0.5},
                  {T::PointerDrag, -1, {270, 500}, {0, 20}, 0.6},
                  {T::PointerUp, -1, {270, 500}, {0, 0}, 0.7}}},
        GoodCase{"UpWithAPositionHasADelta", "1 down 10 10\n2 up 15 5\n",
                 {{T::PointerDown, -1, {10, 10}, {0, 0}, 1.0}, {T::PointerUp, -1, {15, 5}, {5, -5}, 2.0}}},
        GoodCase{"TapIsDownThenUpLater", "1.00 tap 270 480",
                 {{T::PointerDown, -1, {270, 480}, {0, 0}, 1.0}, {T::PointerUp, -1, {270, 480}, {0, 0}, 1.05}}},
        GoodCase{"TapUpSortsAfterEventsBeforeIt", "1.00 tap 1 2\n1.02 back\n1.05 pause\n",
                 {{T::PointerDown, -1, {1, 2}, {0, 0}, 1.0},
                  {T::Back, -1, {0, 0}, {0, 0}, 1.02},
                  {T::PointerUp, -1, {1, 2}, {0, 0}, 1.05},
                  {T::Pause, -1, {0, 0}, {0, 0}, 1.05}}},
        GoodCase{"AppEvents", "2.0 back\n3.0 pause\n3.5 resume\n4.0 focus off\n4.5 focus on\n",
                 {{T::Back, -1, {}, {}, 2.0},
                  {T::Pause, -1, {}, {}, 3.0},
                  {T::Resume, -1, {}, {}, 3.5},
                  {T::FocusLost, -1, {}, {}, 4.0},
                  {T::FocusGained, -1, {}, {}, 4.5}}},
        GoodCase{"FingersAreTrackedApart",
                 "0 down 1 1 pointer 0\n0.1 down 5 5 pointer 1\n0.2 drag 2 3 pointer 0\n0.3 up pointer 1\n",
                 {{T::PointerDown, 0, {1, 1}, {0, 0}, 0.0},
                  {T::PointerDown, 1, {5, 5}, {0, 0}, 0.1},
                  {T::PointerDrag, 0, {2, 3}, {1, 2}, 0.2},
                  {T::PointerUp, 1, {5, 5}, {0, 0}, 0.3}}},
        GoodCase{"CommentsBlankLinesTabsAndCrLf", "# a script\n\n  0.5\tdown 1.5 2.25  # press\r\n\t\n0.5 up\r\n",
                 {{T::PointerDown, -1, {1.5f, 2.25f}, {0, 0}, 0.5}, {T::PointerUp, -1, {1.5f, 2.25f}, {0, 0}, 0.5}}},
        GoodCase{"EqualTimesKeepLineOrder", "1 down 0 0\n1 drag 1 0\n1 up\n",
                 {{T::PointerDown, -1, {0, 0}, {0, 0}, 1.0},
                  {T::PointerDrag, -1, {1, 0}, {1, 0}, 1.0},
                  {T::PointerUp, -1, {1, 0}, {0, 0}, 1.0}}},
        GoodCase{"ByteOrderMarkIsSkipped", "\xEF\xBB\xBF" "2 back\n", {{T::Back, -1, {}, {}, 2.0}}},
        GoodCase{"EmptyScript", "# nothing\n", {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadCase {
  const char* script;
  const char* error;
};
// GoogleTest finds this by argument lookup and prints the script instead of raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.script; }

class ScriptBad : public ::testing::TestWithParam<BadCase> {};

TEST_P(ScriptBad, NamesTheFileLineAndFault) {
  try {
    ScriptedInputSource::Parse(GetParam().script, "runs/demo.input");
    FAIL() << "expected an error for: " << GetParam().script;
  } catch (const std::runtime_error& e) {
    // The whole message is compared, so a change of wording in the parser has to be made in the
    // table too.
    EXPECT_EQ(std::string(e.what()), GetParam().error);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptBad,
    ::testing::Values(
        BadCase{"soon down 1 2", "runs/demo.input:1: bad time 'soon'"},
        BadCase{"0.5s down 1 2", "runs/demo.input:1: bad time '0.5s'"},
        BadCase{"nan back", "runs/demo.input:1: bad time 'nan'"},
        BadCase{"inf back", "runs/demo.input:1: bad time 'inf'"},
        BadCase{"-1 back", "runs/demo.input:1: time '-1' is negative"},
        BadCase{"# c\n1.0", "runs/demo.input:2: missing event after the time"},
        BadCase{"1 jump", "runs/demo.input:1: unknown event 'jump' (expected down, drag, up, tap, back, pause, resume or focus)"},
        BadCase{"1 Down 1 2", "runs/demo.input:1: unknown event 'Down' (expected down, drag, up, tap, back, pause, resume or focus)"},
        BadCase{"1 down", "runs/demo.input:1: down needs x and y"},
        BadCase{"1 down 5", "runs/demo.input:1: down needs x and y"},
        BadCase{"1 tap 5 pointer 0", "runs/demo.input:1: tap needs x and y"},
        BadCase{"1 down x 5", "runs/demo.input:1: bad x 'x'"},
        BadCase{"1 down 5 1e999", "runs/demo.input:1: bad y '1e999'"},
        BadCase{"1 down 5 6 7", "runs/demo.input:1: unexpected '7' after down"},
        BadCase{"1 down 5 6 pointer", "runs/demo.input:1: pointer needs an id"},
        BadCase{"1 down 5 6 pointer -2", "runs/demo.input:1: bad pointer id '-2' (-1 for the mouse, 0 or more for fingers)"},
        BadCase{"1 down 5 6 pointer one", "runs/demo.input:1: bad pointer id 'one' (-1 for the mouse, 0 or more for fingers)"},
        BadCase{"1 back now", "runs/demo.input:1: unexpected 'now' after back"},
        BadCase{"1 focus", "runs/demo.input:1: focus needs on or off"},
        BadCase{"1 focus maybe", "runs/demo.input:1: focus needs on or off"},
        BadCase{"1 focus on off", "runs/demo.input:1: unexpected 'off' after focus"},
        BadCase{"1 back\n0.5 back", "runs/demo.input:2: time 0.5 is earlier than the line before (1)"},
        BadCase{"1 drag 1 2", "runs/demo.input:1: drag of pointer -1, which is not down"},
        BadCase{"1 up", "runs/demo.input:1: up of pointer -1, which is not down"},
        BadCase{"1 down 1 1\n\n2 down 1 1", "runs/demo.input:3: pointer -1 is already down"},
        BadCase{"1 tap 1 1\n1.02 down 2 2", "runs/demo.input:2: pointer -1 is already down"},
        BadCase{"1 down 1 1 pointer 0\n2 up pointer 1", "runs/demo.input:2: up of pointer 1, which is not down"}),
    fakes::NameFromPrint());

TEST(ScriptedInputSource, EventsArriveOnTheFrameTheyNameAt60Fps) {
  const auto script = ScriptedInputSource::Parse(
      "0 back\n0.50 down 270 480\n0.51 drag 270 500\n0.70 up\n1.00 tap 10 10\n2.0 pause\n", "test.input");
  // An event is due on the first frame at or after its time. 0.51 s is 30.6 frames and therefore
  // waits for frame 31, while 0.70 s is frame 42. The tap gives two entries, 60 and 63, as its
  // release comes at 1.05 s.
  const std::vector<int> expected = {0, 30, 31, 42, 60, 63, 120};

  // Once with frame times computed per frame, once summed the way a loop adds its delta.
  for (const bool summed : {false, true}) {
    // Polling uses events up, so each round works on a fresh copy of the parsed script.
    ScriptedInputSource source = script;
    std::vector<int> frames;
    double time = 0.0;
    for (int frame = 0; frame <= 200; ++frame) {
      if (!summed) time = frame / 60.0;
      for (size_t i = 0; i < source.Poll(time).size(); ++i) frames.push_back(frame);
      // Adding 1/60 again and again gathers rounding error, and the sum can end just below the
      // time of an event. The expected frames are the same in both rounds, so such a tiny
      // shortfall must not delay an event by a frame.
      if (summed) time += 1.0 / 60.0;
    }
    EXPECT_EQ(frames, expected) << (summed ? "summed" : "per frame");
  }
}

TEST(ScriptedInputSource, EachEventIsReturnedOnceAndInOrder) {
  ScriptedInputSource source = ScriptedInputSource::Parse("1 back\n1 pause\n3 resume\n", "test.input");
  EXPECT_TRUE(source.Poll(0.5).empty());
  const auto first = source.Poll(2.0);
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].type, T::Back);
  EXPECT_EQ(first[1].type, T::Pause);
  EXPECT_TRUE(source.Poll(2.5).empty());
  // A poll long after the due time still delivers the event, so a slow frame loses nothing.
  EXPECT_EQ(source.Poll(100.0).size(), 1u);
  EXPECT_TRUE(source.Poll(200.0).empty());
}

TEST(ScriptedInputSource, LoadReadsAFileAndNamesItInErrors) {
  fakes::TempFolder folder;
  std::ofstream(folder / "good.input") << "0.5 tap 1 2\n";
  // One line gives two events, because a tap is stored as a press and a release.
  EXPECT_EQ(ScriptedInputSource::Load(folder / "good.input").Script().size(), 2u);

  std::ofstream(folder / "bad.input") << "0.5 tap 1 2\n0.6 hop\n";
  try {
    ScriptedInputSource::Load(folder / "bad.input");
    FAIL();
  } catch (const std::runtime_error& e) {
    // A search from position 0 that must return 0 is a test for how the text starts, which leaves
    // the list of expected words at the end of the message open.
    EXPECT_EQ(std::string(e.what()).rfind((folder / "bad.input").string() + ":2: unknown event 'hop'", 0), 0u) << e.what();
  }
  for (const char* missing : {"missing.input", ""}) {
    try {
      ScriptedInputSource::Load(folder / missing);
      FAIL() << missing;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("cannot read the input script '" + (folder / missing).string() + "'"),
                std::string::npos)
          << e.what();
    }
  }
}

TEST(ScriptedInputSource, LoadRefusesWhatIsNotARegularFileOrIsTooLarge) {
  fakes::TempFolder folder;
  // Opening a FIFO for reading blocks until a writer appears, and none does here, so Load has to
  // look at the kind of file first.
  ASSERT_EQ(::mkfifo((folder / "fifo.input").c_str(), 0600), 0);
  // The link leads to a device that never reaches its end, so the refusal has to judge the target
  // of the link and not the link itself.
  std::filesystem::create_symlink("/dev/zero", folder / "endless.input");
  std::ofstream(folder / "large.input").put('#');
  // Growing the file sets its size to one byte over the limit without writing the contents out.
  std::filesystem::resize_file(folder / "large.input", ScriptedInputSource::kMaxFileBytes + 1);
  const std::pair<const char*, const char*> cases[] = {
      {"fifo.input", "it is a FIFO"}, {"endless.input", "it is a device"}, {"large.input", "larger than"}};
  for (const auto& [name, reason] : cases) {
    try {
      ScriptedInputSource::Load(folder / name);
      ADD_FAILURE() << name;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
    }
  }
}

TEST(ScriptedInputSource, AHugeBadTokenIsCutInTheError) {
  // The token is 10 * 1048576 characters long. The message must stay under 300 and still begin
  // with the file, the line and the first letters of the token.
  const std::string token(10 << 20, 'z');
  try {
    ScriptedInputSource::Parse("0.5 " + token + "\n", "huge.input");
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_LT(std::string(e.what()).size(), 300u);
    EXPECT_EQ(std::string(e.what()).rfind("huge.input:1: unknown event 'zzz", 0), 0u) << e.what();
  }
}

}  // namespace
