// render_demo: shows the renderer's demo scene in a window, or renders it to a PNG.
//   render_demo [--window WxH] [--frames N] [--screenshot FILE.png] [--headless]
// Exit codes: 0 done, 2 bad command line or no display.
#include <charconv>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderDemo.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "PalomirBuildInfo.h"

namespace {

// Parses the options, then drives the same demo scene in one of three ways: through the null
// backend with printed counts, through a hidden window into a PNG, or in a visible window until
// quit or the frame limit. Each way steps the scene by a fixed 1/60 per frame, so it advances by
// frame count and not by real time. Headless returns before a window is created.
bool ParseInt(std::string_view text, int& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // Both tests are needed: "60fps" parses as 60 without an error but stops early. Empty or
  // overflowing text sets the error.
  return ec == std::errc() && end == text.data() + text.size();
}

int Usage(const std::string& error) {
  std::fprintf(stderr, "render_demo: %s\nusage: render_demo [--window WxH] [--frames N] [--screenshot FILE.png] [--headless]\n",
               error.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  engine::WindowOptions options;
  // 0 means not given: the window then runs without a limit and headless draws 60 frames.
  int frames = 0;
  std::string screenshot;
  bool headless = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Moves i on to the option's value so the loop doesn't read it as an option; at the last
    // argument it returns false and leaves i alone.
    const auto value = [&](std::string_view& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string_view v;
    if (arg == "--headless") {
      headless = true;
    } else if (arg == "--frames") {
      if (!value(v) || !ParseInt(v, frames) || frames < 1) return Usage("--frames needs a positive whole number");
    } else if (arg == "--screenshot") {
      if (!value(v) || v.empty()) return Usage("--screenshot needs a file name");
      screenshot = v;
    } else if (arg == "--window") {
      // For "540x960" x is 3, giving "540" and "960". A missing value and a missing x both end as
      // npos.
      const size_t x = value(v) ? v.find('x') : std::string_view::npos;
      if (x == std::string_view::npos || !ParseInt(v.substr(0, x), options.width) ||
          !ParseInt(v.substr(x + 1), options.height) || options.width < 1 || options.height < 1)
        return Usage("--window needs WIDTHxHEIGHT, for example 540x960");
    } else {
      return Usage("unknown option " + std::string(arg));
    }
  }
  if (!screenshot.empty() && frames == 0) return Usage("--screenshot needs --frames");

  try {
    engine::RenderDemo demo(PALOMIR_ASSETS_DIR);
    if (headless) {
      engine::NullRenderBackend backend;
      engine::DrawList list;
      for (int f = 0; f < (frames ? frames : 60); ++f) {
        list.Clear();
        demo.Fill(list, 1.0f / 60.0f, options.width, options.height);
        backend.Render(list, options.width, options.height);
      }
      const auto& s = backend.LastFrame();
      std::printf("headless: %lld frames, %d meshes, %d particles, %d glyphs\n", s.frames, s.meshes, s.particles,
                  s.glyphs);
      return 0;
    }
    options.hidden = !screenshot.empty();
    // A capture has no viewer, so its frames needn't wait for the display's refresh.
    options.vsync = screenshot.empty();
    engine::Window window(options);
    engine::GlRenderBackend backend;
    const auto fill = [&](engine::DrawList& list, int) {
      // Asked anew for each frame, as the drawable size can differ from the requested one on
      // high-density displays.
      const glm::ivec2 size = window.DrawableSize();
      demo.Fill(list, 1.0f / 60.0f, size.x, size.y);
    };
    if (!screenshot.empty()) {
      engine::Screenshot::Capture(window, backend, frames, screenshot, fill);
      return 0;
    }
    engine::DrawList list;
    std::vector<engine::WindowEvent> events;
    for (int f = 0; frames == 0 || f < frames; ++f) {
      events.clear();
      window.PollEvents(events);
      if (window.QuitRequested()) break;
      list.Clear();
      fill(list, f);
      const glm::ivec2 size = window.DrawableSize();
      backend.Render(list, size.x, size.y);
      window.SwapBuffers();
    }
    return 0;
  } catch (const engine::WindowError& e) {
    // Handlers are tried in order, so this one precedes the general one to keep exit 2 for window
    // failures.
    std::fprintf(stderr, "render_demo: %s\n", e.what());
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "render_demo: %s\n", e.what());
    return 1;
  }
}
