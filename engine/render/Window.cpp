/*
 * Brings up SDL video, a window and a GL context in that order, and the destructor releases them
 * in reverse. A failing constructor undoes its own earlier steps before throwing, because the
 * destructor does not run for an object that was never fully constructed. Once open, the window
 * passes SDL's events to the translator along with its current sizes.
 */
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
    // Copied before the shutdown call, which could change SDL's error text.
    const std::string reason = SdlError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw WindowError("no display found: " + reason);
  }
  // With no X11 or Wayland display SDL falls back to its invisible drivers; a player would get
  // no window at all, so that counts as no display unless asked for by SDL_VIDEODRIVER.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* requested = SDL_getenv("SDL_VIDEODRIVER");
  // An invisible driver passes only if SDL_VIDEODRIVER names the very one in use: dummy requested
  // and running is accepted, dummy as a fallback throws.
  if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && !(requested && driver == requested)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw WindowError("no display found (set DISPLAY or WAYLAND_DISPLAY; SDL only offers its " + driver +
                      " video driver)");
  }
  // The GL attributes must be set before SDL_CreateWindow, which uses them to choose the window's
  // pixel format.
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
  // The swap interval applies to the current context, so this has to follow SDL_GL_CreateContext.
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

void Window::PollEvents(std::vector<WindowEvent>& out) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    int ww = 1, wh = 1;
    // Both sizes are read again for each event, since the window may be resized between events.
    // They differ on high-DPI displays, where one window unit covers several pixels.
    SDL_GetWindowSize(window_, &ww, &wh);
    translator_.Translate(e, {ww, wh}, DrawableSize(), out);
  }
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(window_); }

}  // namespace engine
