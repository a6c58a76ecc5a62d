#include "engine/render/Window.h"

#include <SDL.h>

namespace engine {

namespace {
std::string SdlError() {
  const char* e = SDL_GetError();
  return e && *e ? e : "unknown SDL error";
}
}  // namespace

Window::Window(const WindowOptions& options) {
  if (options.width <= 0 || options.height <= 0)
    throw WindowError("window size " + std::to_string(options.width) + "x" + std::to_string(options.height) +
                      " is not positive");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw WindowError("no display found: " + SdlError());
  if (SDL_GetNumVideoDisplays() < 1) {
    const std::string reason = SdlError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw WindowError("no display found: " + reason);
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                             options.height, flags);
  if (!window_) {
    const std::string reason = SdlError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw WindowError("cannot open a window: " + reason);
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    const std::string reason = SdlError();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw WindowError("cannot create an OpenGL 3.3 core context: " + reason);
  }
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
}

Window::~Window() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::DrawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

glm::vec2 Window::ToScreen(int x, int y) const {
  // SDL reports window points from the top-left; we want drawable pixels from the bottom-left.
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  const glm::ivec2 d = DrawableSize();
  const float sx = static_cast<float>(d.x) / static_cast<float>(std::max(ww, 1));
  const float sy = static_cast<float>(d.y) / static_cast<float>(std::max(wh, 1));
  return {static_cast<float>(x) * sx, static_cast<float>(d.y) - static_cast<float>(y) * sy};
}

void Window::PollEvents(std::vector<WindowEvent>& out) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    WindowEvent ev{};
    ev.pointerId = -1;
    switch (e.type) {
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button != SDL_BUTTON_LEFT) break;
        ev.type = WindowEventType::PointerDown;
        ev.position = lastPointer_ = ToScreen(e.button.x, e.button.y);
        pointerHeld_ = true;
        out.push_back(ev);
        break;
      case SDL_MOUSEMOTION:
        if (!pointerHeld_) break;
        ev.type = WindowEventType::PointerDrag;
        ev.position = ToScreen(e.motion.x, e.motion.y);
        ev.delta = ev.position - lastPointer_;
        lastPointer_ = ev.position;
        out.push_back(ev);
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT || !pointerHeld_) break;
        ev.type = WindowEventType::PointerUp;
        ev.position = ToScreen(e.button.x, e.button.y);
        ev.delta = ev.position - lastPointer_;
        lastPointer_ = ev.position;
        pointerHeld_ = false;
        out.push_back(ev);
        break;
      case SDL_KEYDOWN:
        if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)) {
          ev.type = WindowEventType::BackKey;
          out.push_back(ev);
        }
        break;
      case SDL_QUIT:
        if (quit_) break;
        quit_ = true;
        ev.type = WindowEventType::Paused;
        out.push_back(ev);
        ev.type = WindowEventType::Quit;
        out.push_back(ev);
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        ev.type = WindowEventType::Paused;
        out.push_back(ev);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        ev.type = WindowEventType::Resumed;
        out.push_back(ev);
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            ev.type = WindowEventType::FocusGained;
            out.push_back(ev);
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            ev.type = WindowEventType::FocusLost;
            out.push_back(ev);
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            if (!minimised_) {
              minimised_ = true;
              ev.type = WindowEventType::Paused;
              out.push_back(ev);
            }
            break;
          case SDL_WINDOWEVENT_RESTORED:
            if (minimised_) {
              minimised_ = false;
              ev.type = WindowEventType::Resumed;
              out.push_back(ev);
            }
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED: {
            const glm::ivec2 d = DrawableSize();
            ev.type = WindowEventType::Resized;
            ev.width = d.x;
            ev.height = d.y;
            out.push_back(ev);
            break;
          }
          case SDL_WINDOWEVENT_CLOSE:
            // Closing the only window also queues SDL_QUIT, handled above.
            break;
          default:
            break;
        }
        break;
      default:
        break;
    }
  }
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(window_); }

}  // namespace engine
