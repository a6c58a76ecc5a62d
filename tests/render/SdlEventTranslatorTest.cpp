/*
 * Feeds hand-made SDL events to the translator and compares the window events that come out, then
 * checks how those become engine input. The translator remembers the held button, the last pointer
 * position, minimising and quitting, so the order of events within a test decides the outcome. No
 * window is opened: the window and drawable sizes are passed in with each event.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/render/SdlEventTranslator.h"
#include "engine/render/WindowInputSource.h"

using engine::WindowEvent;
using engine::WindowEventType;

namespace {

SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  // SDL_Event is a union, so the fields have to be written through the member that belongs to the
  // type. Motion and button events keep their coordinates in different structs.
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}
SDL_Event Key(SDL_Keycode key, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  // SDL marks the key-down events it sends while a key is held with a non-zero repeat.
  e.key.repeat = repeat ? 1 : 0;
  return e;
}
SDL_Event WindowChange(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}
SDL_Event Of(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

class SdlEventTranslatorTest : public testing::Test {
 protected:
  // Translates the events in order with one translator, which keeps its state between calls within
  // a test. An event may add no output, one or several. The two sizes are equal by default, so a
  // test that leaves them out sees no scaling.
  std::vector<WindowEvent> Feed(std::initializer_list<SDL_Event> events, glm::ivec2 window = {540, 960},
                                glm::ivec2 drawable = {540, 960}) {
    std::vector<WindowEvent> out;
    for (const SDL_Event& e : events) translator.Translate(e, window, drawable, out);
    return out;
  }
  static std::vector<WindowEventType> Types(const std::vector<WindowEvent>& events) {
    std::vector<WindowEventType> t;
    for (const auto& e : events) t.push_back(e.type);
    return t;
  }
  engine::SdlEventTranslator translator;
};

}  // namespace

TEST_F(SdlEventTranslatorTest, TheMouseIsPointerMinusOneInPixelsFromTheBottomLeft) {
  // SDL counts y from the top, so positions are flipped against the height of 960: 900 becomes 60
  // and 880 becomes 80. The drag therefore moves by (10, 20). The release at (120, 870) lands on
  // (120, 90) and moves by (10, 10) from the drag.
  const auto out = Feed({Mouse(SDL_MOUSEMOTION, 5, 5), Mouse(SDL_MOUSEBUTTONDOWN, 100, 900),
                         Mouse(SDL_MOUSEMOTION, 110, 880), Mouse(SDL_MOUSEBUTTONUP, 120, 870),
                         Mouse(SDL_MOUSEMOTION, 0, 0)});
  ASSERT_EQ(Types(out), (std::vector{WindowEventType::PointerDown, WindowEventType::PointerDrag, WindowEventType::PointerUp}))
      << "moves without the button held are not drags";
  for (const auto& e : out) EXPECT_EQ(e.pointerId, -1);
  EXPECT_EQ(out[0].position, glm::vec2(100, 60));
  EXPECT_EQ(out[1].position, glm::vec2(110, 80));
  EXPECT_EQ(out[1].delta, glm::vec2(10, 20));
  EXPECT_EQ(out[2].delta, glm::vec2(10, 10));
}

TEST_F(SdlEventTranslatorTest, PointerPositionsScaleToDrawablePixelsOnHighDensityScreens) {
  const auto out = Feed({Mouse(SDL_MOUSEBUTTONDOWN, 100, 200)}, {540, 960}, {1080, 1920});
  ASSERT_EQ(out.size(), 1u);
  // The drawable is twice the window, so (100, 200) scales to (200, 400), and the flip uses the
  // drawable's height, giving y = 1520.
  EXPECT_EQ(out[0].position, glm::vec2(200, 1920 - 400));
}

TEST_F(SdlEventTranslatorTest, OtherButtonsAndUnmatchedReleasesAreIgnored) {
  // The right press must not count as a hold, or the left release after it would be reported as a
  // pointer up.
  EXPECT_TRUE(Feed({Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT), Mouse(SDL_MOUSEBUTTONUP, 1, 1)}).empty());
}

TEST_F(SdlEventTranslatorTest, EscapeIsTheBackKeyOncePerPress) {
  // The two results come from the first Escape and from the Android back key. The repeat and the
  // letter produce nothing.
  EXPECT_EQ(Types(Feed({Key(SDLK_ESCAPE), Key(SDLK_ESCAPE, true), Key(SDLK_a), Key(SDLK_AC_BACK)})),
            (std::vector{WindowEventType::BackKey, WindowEventType::BackKey}));
}

TEST_F(SdlEventTranslatorTest, ClosingTheWindowPausesThenQuitsOnce) {
  // The first request yields both events, with the pause first so that a listener can react before
  // the quit. The second yields nothing.
  EXPECT_EQ(Types(Feed({Of(SDL_QUIT), Of(SDL_QUIT)})), (std::vector{WindowEventType::Paused, WindowEventType::Quit}));
  EXPECT_TRUE(translator.QuitRequested());
}

TEST_F(SdlEventTranslatorTest, FocusMinimiseAndResize) {
  // The first restore has no minimise before it and is dropped. Of the two minimises, the first
  // pauses and the second is ignored, and the next restore resumes.
  const auto out = Feed({WindowChange(SDL_WINDOWEVENT_FOCUS_LOST), WindowChange(SDL_WINDOWEVENT_RESTORED),
                         WindowChange(SDL_WINDOWEVENT_MINIMIZED), WindowChange(SDL_WINDOWEVENT_MINIMIZED),
                         WindowChange(SDL_WINDOWEVENT_RESTORED), WindowChange(SDL_WINDOWEVENT_FOCUS_GAINED),
                         WindowChange(SDL_WINDOWEVENT_SIZE_CHANGED)},
                        {600, 800}, {600, 800});
  EXPECT_EQ(Types(out), (std::vector{WindowEventType::FocusLost, WindowEventType::Paused, WindowEventType::Resumed,
                                     WindowEventType::FocusGained, WindowEventType::Resized}))
      << "a restore that is not from minimised does not resume";
  // The resize event was built without a size, so these numbers come from the sizes passed to the
  // translator.
  EXPECT_EQ(out.back().width, 600);
  EXPECT_EQ(out.back().height, 800);
}

TEST(WindowInputSource, HandsPointerKeyPauseAndFocusToInputButNotQuitOrResize) {
  struct Case {
    WindowEventType from;
    // An empty value marks a window event that has no counterpart in engine input.
    std::optional<engine::InputEventType> to;
  };
  const Case cases[] = {
      {WindowEventType::PointerDown, engine::InputEventType::PointerDown},
      {WindowEventType::PointerDrag, engine::InputEventType::PointerDrag},
      {WindowEventType::PointerUp, engine::InputEventType::PointerUp},
      {WindowEventType::BackKey, engine::InputEventType::Back},
      {WindowEventType::Paused, engine::InputEventType::Pause},
      {WindowEventType::Resumed, engine::InputEventType::Resume},
      {WindowEventType::FocusGained, engine::InputEventType::FocusGained},
      {WindowEventType::FocusLost, engine::InputEventType::FocusLost},
      {WindowEventType::Resized, std::nullopt},
      {WindowEventType::Quit, std::nullopt},
  };
  for (const auto& c : cases) {
    WindowEvent e{};
    e.type = c.from;
    e.position = {3, 4};
    e.delta = {1, 2};
    const auto in = engine::WindowInputSource::ToInput(e, 1.5);
    // Presence is asserted before the value is read, and the number identifies the event type on
    // failure.
    ASSERT_EQ(in.has_value(), c.to.has_value()) << static_cast<int>(c.from);
    if (!in) continue;
    EXPECT_EQ(in->type, *c.to);
    // The id was not set on the event above, so -1 is also the value when nothing is given.
    EXPECT_EQ(in->pointerId, -1);
    EXPECT_EQ(in->position, glm::vec2(3, 4));
    EXPECT_EQ(in->delta, glm::vec2(1, 2));
    // The time comes from the second argument of ToInput, not from the window event.
    EXPECT_EQ(in->time, 1.5);
  }
}
