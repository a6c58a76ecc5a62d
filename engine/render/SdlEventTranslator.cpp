/*
 * Maps each SDL event to zero, one or two window events appended to the caller's vector. State
 * kept between calls decides what passes: a held pointer gates drags and releases, a minimised
 * flag pairs pause with resume, and a quit flag lets closing through once. Events must therefore
 * arrive in their original order, through the same translator.
 */
#include "engine/render/SdlEventTranslator.h"

#include <algorithm>

namespace engine {

namespace {
// Scales window points to drawable pixels and flips y. With an 800 x 600 window and a 1600 x 1200
// drawable, (100, 50) becomes (200, 1200 - 100) = (200, 1100). A window size of 0 counts as 1 to
// avoid dividing by zero.
glm::vec2 ToScreen(int x, int y, glm::ivec2 window, glm::ivec2 drawable) {
  const float sx = static_cast<float>(drawable.x) / static_cast<float>(std::max(window.x, 1));
  const float sy = static_cast<float>(drawable.y) / static_cast<float>(std::max(window.y, 1));
  return {static_cast<float>(x) * sx, static_cast<float>(drawable.y) - static_cast<float>(y) * sy};
}
}  // namespace

void SdlEventTranslator::Translate(const SDL_Event& e, glm::ivec2 windowSize, glm::ivec2 drawableSize,
                                   std::vector<WindowEvent>& out) {
  WindowEvent ev{};
  ev.pointerId = -1;
  // Copies ev as it stands, so position, delta and size must be set before the call.
  const auto emit = [&](WindowEventType type) {
    ev.type = type;
    out.push_back(ev);
  };
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // A second press while the button is held is dropped, so downs and ups stay paired.
      if (e.button.button != SDL_BUTTON_LEFT || pointerHeld_) break;
      ev.position = lastPointer_ = ToScreen(e.button.x, e.button.y, windowSize, drawableSize);
      pointerHeld_ = true;
      emit(WindowEventType::PointerDown);
      break;
    case SDL_MOUSEMOTION:
      // Motion without a held button produces nothing; hovering is not reported.
      if (!pointerHeld_) break;
      ev.position = ToScreen(e.motion.x, e.motion.y, windowSize, drawableSize);
      ev.delta = ev.position - lastPointer_;
      lastPointer_ = ev.position;
      emit(WindowEventType::PointerDrag);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button != SDL_BUTTON_LEFT || !pointerHeld_) break;
      ev.position = ToScreen(e.button.x, e.button.y, windowSize, drawableSize);
      // Measured from the last reported position, so the deltas of the drags and the release add
      // up to the whole movement since the press.
      ev.delta = ev.position - lastPointer_;
      lastPointer_ = ev.position;
      pointerHeld_ = false;
      emit(WindowEventType::PointerUp);
      break;
    case SDL_KEYDOWN:
      // Key repeat is ignored, so holding the key goes back one step only.
      if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
        emit(WindowEventType::BackKey);
      break;
    case SDL_QUIT:
      if (quit_) break;
      quit_ = true;
      // The app saves on pause; closing must give it that chance before it quits.
      emit(WindowEventType::Paused);
      emit(WindowEventType::Quit);
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      emit(WindowEventType::Paused);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      emit(WindowEventType::Resumed);
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          emit(WindowEventType::FocusGained);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          emit(WindowEventType::FocusLost);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          // The flag keeps repeated minimise events from pausing twice.
          if (!minimised_) {
            minimised_ = true;
            emit(WindowEventType::Paused);
          }
          break;
        case SDL_WINDOWEVENT_RESTORED:
          // Also sent when leaving maximised; only a restore from minimised resumes.
          if (minimised_) {
            minimised_ = false;
            emit(WindowEventType::Resumed);
          }
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          // Reports the caller's drawable size in pixels; the size inside the SDL event is not
          // used.
          ev.width = drawableSize.x;
          ev.height = drawableSize.y;
          emit(WindowEventType::Resized);
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

}  // namespace engine
