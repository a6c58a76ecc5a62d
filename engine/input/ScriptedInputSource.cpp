/*
 * Reads a text script of timed input events and plays it back as an input source. Parse goes line
 * by line, turning words into events, and Resolve then sorts them by time, checks each pointer's
 * sequence and fills in deltas and omitted positions. Mistakes found on the way throw with the
 * file name and line number, so Poll can simply walk the finished list. That walk goes forward
 * only, handing out each event once.
 */
#include "engine/input/ScriptedInputSource.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/MessageText.h"

namespace engine {
namespace {

// Where an error is reported, as in "demo.txt:3: ...". The file name is a view and must outlive
// this object.
struct Line {
  std::string_view file;
  int number = 0;

  [[noreturn]] void Fail(const std::string& what) const {
    throw std::runtime_error(std::string(file) + ":" + std::to_string(number) + ": " + what);
  }
};

// The words are views into the text and allocate no characters of their own. Carriage returns
// count as blanks, so Windows line endings do not stick to the last word.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r')) ++i;
    size_t end = i;
    while (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != '\r') ++end;
    if (end > i) words.push_back(text.substr(i, end - i));
    i = end;
  }
  return words;
}

double Number(const Line& line, std::string_view word, const char* what) {
  double value = 0.0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  // The whole word must be used up, so "1.5s" fails. from_chars accepts "inf" and "nan", which is
  // why the finite check is needed.
  if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) {
    line.Fail(std::string("bad ") + what + " " + Quoted(word));
  }
  return value;
}

int PointerId(const Line& line, std::string_view word) {
  int value = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  // A partly read word such as "1.0" and a value too large for int both fail here.
  if (ec != std::errc() || end != word.data() + word.size() || value < -1) {
    line.Fail("bad pointer id " + Quoted(word) + " (-1 for the mouse, 0 or more for fingers)");
  }
  return value;
}

struct Parsed {
  InputEvent event;
  // Kept with the event because Resolve reports errors after sorting, when the order no longer
  // tells the line.
  int line = 0;
  bool hasPosition = true;  // false for "up" without a position
};

// Parses the words after the time and appends the line's events.
void ParseEvent(const Line& line, double time, std::span<const std::string_view> words, std::vector<Parsed>& out) {
  // Parse has already made sure that there is at least one word after the time.
  const std::string_view name = words[0];
  std::span<const std::string_view> args = words.subspan(1);
  // Captures args by reference, so it sees what is left after the branches below have taken their
  // words.
  auto noArgs = [&] {
    if (!args.empty()) line.Fail("unexpected " + Quoted(args[0]) + " after " + std::string(name));
  };
  auto simple = [&](InputEventType type) {
    noArgs();
    out.push_back({InputEvent{type, -1, {}, {}, time}, line.number, true});
  };
  if (name == "back") return simple(InputEventType::Back);
  if (name == "pause") return simple(InputEventType::Pause);
  if (name == "resume") return simple(InputEventType::Resume);
  if (name == "focus") {
    if (args.empty() || (args[0] != "on" && args[0] != "off")) line.Fail("focus needs on or off");
    const InputEventType type = args[0] == "on" ? InputEventType::FocusGained : InputEventType::FocusLost;
    // The on/off word must be dropped first, or simple would reject it as unexpected.
    args = args.subspan(1);
    return simple(type);
  }
  const bool isUp = name == "up";
  if (name != "down" && name != "drag" && name != "tap" && !isUp) {
    line.Fail("unknown event " + Quoted(name) +
              " (expected down, drag, up, tap, back, pause, resume or focus)");
  }
  InputEvent e{InputEventType::PointerDown, -1, {}, {}, time};
  bool hasPosition = false;
  // An "up" may leave out its position, alone or as "up pointer 2"; Resolve then uses the
  // pointer's last one.
  if (!args.empty() && args[0] != "pointer") {
    // Checking for "pointer" in second place makes "down 5 pointer 1" report the missing y instead
    // of a bad number.
    if (args.size() < 2 || args[1] == "pointer") line.Fail(std::string(name) + " needs x and y");
    e.position = {static_cast<float>(Number(line, args[0], "x")), static_cast<float>(Number(line, args[1], "y"))};
    hasPosition = true;
    args = args.subspan(2);
  } else if (!isUp) {
    line.Fail(std::string(name) + " needs x and y");
  }
  if (!args.empty() && args[0] == "pointer") {
    if (args.size() < 2) line.Fail("pointer needs an id");
    e.pointerId = PointerId(line, args[1]);
    args = args.subspan(2);
  }
  noArgs();
  if (name == "tap") {
    // One tap line becomes two events. The up lies kTapDuration later and may fall after events of
    // the following lines, so the list is not yet in time order.
    out.push_back({e, line.number, true});
    e.type = InputEventType::PointerUp;
    e.time = time + ScriptedInputSource::kTapDuration;
    out.push_back({e, line.number, true});
    return;
  }
  e.type = name == "down" ? InputEventType::PointerDown : name == "drag" ? InputEventType::PointerDrag
                                                                            : InputEventType::PointerUp;
  out.push_back({e, line.number, hasPosition});
}

struct PointerState {
  int id;
  bool held;
  glm::vec2 position;
};

// Checks that downs, drags and ups make sense in delivery order, and fills in deltas and the
// positions of bare "up" lines.
std::vector<InputEvent> Resolve(std::vector<Parsed>& parsed, std::string_view file) {
  // The sort is stable, so events with equal times keep file order. If a tap's up ties with a
  // later line's down of the same pointer, the up comes first and the down is accepted.
  std::stable_sort(parsed.begin(), parsed.end(),
                   [](const Parsed& a, const Parsed& b) { return a.event.time < b.event.time; });
  std::vector<PointerState> pointers;
  std::vector<InputEvent> events;
  events.reserve(parsed.size());
  for (Parsed& p : parsed) {
    InputEvent& e = p.event;
    const Line line{file, p.line};
    if (e.type == InputEventType::PointerDown || e.type == InputEventType::PointerDrag ||
        e.type == InputEventType::PointerUp) {
      auto it = std::find_if(pointers.begin(), pointers.end(), [&](const PointerState& s) { return s.id == e.pointerId; });
      // A new pointer starts as not held, so a drag or up before its first down is rejected below.
      if (it == pointers.end()) it = pointers.insert(pointers.end(), PointerState{e.pointerId, false, {}});
      const std::string id = std::to_string(e.pointerId);
      if (e.type == InputEventType::PointerDown) {
        if (it->held) line.Fail("pointer " + id + " is already down");
        it->held = true;
      } else {
        if (!it->held) {
          line.Fail(std::string(e.type == InputEventType::PointerDrag ? "drag" : "up") + " of pointer " + id +
                    ", which is not down");
        }
        // The position must be filled in before the delta is taken, so a bare up gets a zero
        // delta. After down 10 20, drag 30 25 has delta (20, 5), and a bare up lands at (30, 25).
        if (!p.hasPosition) e.position = it->position;
        e.delta = e.position - it->position;
        if (e.type == InputEventType::PointerUp) it->held = false;
      }
      // Must follow the delta, which needs the previous position.
      it->position = e.position;
    }
    events.push_back(e);
  }
  return events;
}

}  // namespace

ScriptedInputSource ScriptedInputSource::Parse(std::string_view text, std::string_view fileName) {
  std::vector<Parsed> parsed;
  double previousTime = 0.0;
  // Empty until the first event line, which therefore has no earlier time to be compared with.
  std::string_view previousTimeText;
  int number = 0;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // Editors on Windows add a BOM.
  while (!text.empty()) {
    const size_t newline = text.find('\n');
    std::string_view content = text.substr(0, newline);
    text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
    // Blank and comment lines are counted too, so reported numbers match the file.
    ++number;
    if (const size_t hash = content.find('#'); hash != std::string_view::npos) content = content.substr(0, hash);
    const std::vector<std::string_view> words = Words(content);
    if (words.empty()) continue;
    const Line line{fileName, number};
    const double time = Number(line, words[0], "time");
    if (time < 0.0) line.Fail("time " + Quoted(words[0]) + " is negative");
    if (words.size() < 2) line.Fail("missing event after the time");
    // Equal times are allowed. The comparison uses the times as written, so a tap's later up does
    // not restrict the next line.
    if (!previousTimeText.empty() && time < previousTime) {
      line.Fail("time " + Printable(words[0], 64) + " is earlier than the line before (" +
                Printable(previousTimeText, 64) + ")");
    }
    previousTime = time;
    previousTimeText = words[0];
    ParseEvent(line, time, std::span(words).subspan(1), parsed);
  }
  // The script may end with a pointer still down. The resulting events hold no views into the text
  // or the file name.
  return ScriptedInputSource(Resolve(parsed, fileName));
}

ScriptedInputSource ScriptedInputSource::Load(const std::filesystem::path& file) {
  std::string error;
  const std::optional<std::string> text = AtomicFile::Read(file, kMaxFileBytes, &error);
  if (!text) throw std::runtime_error("cannot read the input script '" + file.string() + "': " + error);
  // The temporary file name lives until Parse returns, long enough for the views that Parse keeps
  // of it.
  return Parse(*text, file.string());
}

std::span<const InputEvent> ScriptedInputSource::Poll(double gameTime) {
  // The tolerance below delivers an event whose frame time came out slightly short through
  // rounding, instead of one frame late. A jump in game time returns everything passed over at
  // once; a time with nothing new due gives an empty span.
  const size_t first = next_;
  while (next_ < events_.size() && events_[next_].time <= gameTime + kTimeTolerance) ++next_;
  return std::span<const InputEvent>(events_).subspan(first, next_ - first);
}

}  // namespace engine
