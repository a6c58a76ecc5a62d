#include "app/Runner.h"

#include <SDL.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/Presentation.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/Physics.h"
#include "engine/platform/App.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DataFolder.h"
#include "framework/Data/CommonData.h"
#include "framework/Data/Persistence.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/StderrCapture.h"
#include "engine/platform/Trace.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "engine/render/WindowInputSource.h"
#include "engine/render/scene/SceneRenderer.h"
#include "engine/services/PublisherSdk.h"
#include "screens/Cheats/DeveloperMenu.h"

namespace palomir {
namespace {

constexpr double kHeadlessFrame = 1.0 / 60.0;
constexpr int kDefaultWidth = 540, kDefaultHeight = 960;

bool DisplayAvailable() {
  // Probing prints library lines when nothing answers (Wayland's about XDG_RUNTIME_DIR); the
  // caller says plainly that there is no display.
  engine::StderrCapture probeNoise;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  // SDL falls back to its offscreen and dummy drivers when nothing real answers.
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string name = driver != nullptr ? driver : "";
  const bool ok = SDL_GetNumVideoDisplays() > 0 && name != "offscreen" && name != "dummy";
  if (!ok) SDL_SetError("no video device");
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (ok) probeNoise.Replay();
  return ok;
}

// SIGINT and SIGTERM end a headless run like a closed window: the loop stops after its frame
// and the app is paused (so saved) first. A second signal ends the process at once. With a
// window, SDL turns them into its quit event, the one the close button sends.
volatile std::sig_atomic_t g_stopSignal = 0;

extern "C" void OnStopSignal(int signal) { g_stopSignal = signal; }

void CatchStopSignals() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

// Every way a run ends comes here while the scenes are still loaded: the app is paused first, as
// a phone pauses an app before it ends it, so the save file and the settings are written.
void EndRun(const std::string& reason) {
  engine::Trace::Line("app", "ending: " + reason);
  if (!engine::Loop::PausedSinceLastFrame()) engine::Loop::BroadcastAppPaused(true);
}

// Whether the save made as the run ended failed (the store is only asked when it exists).
bool FinalSaveFailed() {
  using vantry::Commons::Data::Persistence;
  try {
    return Persistence::Exists() && Persistence::Instance().LastSaveFailed();
  } catch (const std::exception&) {
    return false;
  }
}

std::string Seconds(double seconds) {
  std::ostringstream text;
  text << seconds;
  return text.str();
}

engine::SdkOverrides SdkOverridesFrom(const Options& options) {
  engine::SdkOverrides overrides;
  if (!options.cohort.empty()) overrides.cohort = options.cohort;
  if (options.consent) {
    overrides.adsConsent = options.consent->ads;
    overrides.analyticsConsent = options.consent->analytics;
  }
  if (options.ads) {
    switch (*options.ads) {
      case AdsMode::None: overrides.ads = engine::SdkAdsMode::None; break;
      case AdsMode::Fill: overrides.ads = engine::SdkAdsMode::Fill; break;
      case AdsMode::Fail: overrides.ads = engine::SdkAdsMode::Fail; break;
    }
  }
  return overrides;
}

// --level: the level index the first level is set up with, as the developer menu sets it. An
// unreadable save file was kept aside by the store, which then starts empty.
void StartAtLevel(std::int32_t index) {
  using vantry::Commons::Data::Persistence;
  try {
    Persistence::Instance();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "palomir: --level %d not applied: %s\n", index, e.what());
    return;
  }
  Persistence::Instance().SetData<std::int32_t>(vantry::Commons::Data::CommonData::LevelIndex, index);
  engine::Trace::Line("app", "level index " + std::to_string(index));
}

// The wall clock of --date: the local calendar shows that date from its noon on, and time runs on
// from there at the real pace (local time is UTC).
class FixedDateClock final : public engine::Clock::Source {
 public:
  explicit FixedDateClock(const Options::Date& date)
      : start_(std::chrono::sys_days{std::chrono::year(date.year) / std::chrono::month(date.month) /
                                     std::chrono::day(date.day)} +
               std::chrono::hours(12)),
        origin_(std::chrono::steady_clock::now()) {}
  engine::Clock::TimePoint UtcNow() const override {
    return start_ + std::chrono::duration_cast<engine::Clock::TimePoint::duration>(std::chrono::steady_clock::now() - origin_);
  }
  engine::Clock::DateTime ToLocal(engine::Clock::TimePoint utc) const override { return engine::Clock::ToUtcDateTime(utc); }

 private:
  engine::Clock::TimePoint start_;
  std::chrono::steady_clock::time_point origin_;
};

}  // namespace

int RunGame(const Options& options) {
  if (options.headless) CatchStopSignals();
  if (!options.headless && !DisplayAvailable()) {
    std::fprintf(stderr,
                 "palomir: no display found (%s). To play without a window, run headless:\n"
                 "  ./play --headless --seconds 10 --trace\n",
                 SDL_GetError());
    return 2;
  }
  engine::Trace::SetEnabled(options.trace);
  if (!options.dataDir.empty()) engine::DataFolder::SetOverride(options.dataDir);
  try {
    engine::Trace::Line("app", "data folder " + engine::DataFolder::Path().string());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "palomir: %s\n", e.what());
    return 2;
  }
  // Before anything reads the save: a second instance must not save over the first one's.
  if (!engine::DataFolder::Lock()) {
    std::fprintf(stderr,
                 "palomir: another Palomir is already running with the data folder '%s'.\n"
                 "Close it first, or give this one a folder of its own with --data-dir.\n",
                 engine::DataFolder::Path().c_str());
    return 1;
  }
  // The clock lives for the process: anything may read it until exit.
  if (options.date) engine::Clock::SetSource(new FixedDateClock(*options.date));
  if (options.level) StartAtLevel(*options.level);
  vantry::Game::Cheats::DeveloperMenu::openAtStart = options.developerMenu;
  engine::Random::SetSeed(options.seed ? static_cast<uint32_t>(*options.seed) : 0x5eed1234u);
  engine::App::SetHeadless(options.headless);
  engine::AudioEngine::Install(options.headless);

  std::unique_ptr<engine::ScriptedInputSource> script;
  if (!options.inputScript.empty()) {
    try {
      script = std::make_unique<engine::ScriptedInputSource>(engine::ScriptedInputSource::Load(options.inputScript));
    } catch (const std::exception& e) {
      std::fprintf(stderr, "palomir: %s\n", e.what());
      return 2;
    }
    engine::Input::SetSource(script.get());
  }
  const int width = options.window ? options.window->width : kDefaultWidth;
  const int height = options.window ? options.window->height : kDefaultHeight;
  // The window (players) or the null renderer (headless); the game cannot tell which runs.
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::RenderBackend> backend;
  std::unique_ptr<engine::WindowInputSource> windowInput;
  if (options.headless) {
    backend = std::make_unique<engine::NullRenderBackend>();
  } else {
    try {
      engine::WindowOptions windowOptions;
      windowOptions.width = width;
      windowOptions.height = height;
      // A screenshot run draws as fast as it can and needs no visible window.
      windowOptions.hidden = !options.screenshot.empty();
      windowOptions.vsync = options.screenshot.empty();
      window = std::make_unique<engine::Window>(windowOptions);
      backend = std::make_unique<engine::GlRenderBackend>();
    } catch (const engine::WindowError& e) {
      std::fprintf(stderr, "palomir: %s\n", e.what());
      engine::Input::SetSource(nullptr);
      return 2;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "palomir: cannot start the renderer: %s\n", e.what());
      engine::Input::SetSource(nullptr);
      return 1;
    }
    windowInput = std::make_unique<engine::WindowInputSource>(*window);
    // A script, when given, drives the game instead of the mouse.
    if (!script) engine::Input::SetSource(windowInput.get());
  }
  const auto frameSize = [&window, width, height] {
    return window ? window->DrawableSize() : glm::ivec2(width, height);
  };
  engine::Input::AttachToLoop();
  engine::Physics::Install();
  long long frame = 0;
  const long long lastFrame = options.frames ? *options.frames - 1 : -1;
  std::string screenshotError;
  try {
    Presentation::Install(*backend, frameSize, [&] {
      if (!options.screenshot.empty() && frame == lastFrame) {
        try {
          engine::Screenshot::WriteLastFrame(*backend, options.screenshot);
        } catch (const std::exception& e) {
          screenshotError = e.what();
        }
      }
      if (window) window->SwapBuffers();
    });
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("cannot start: ") + e.what());
    engine::Input::SetSource(nullptr);
    return 1;
  }

  // Headless runs and screenshots step a fixed frame time on a virtual real-time clock, so the
  // same input gives the same run (and the same picture); a played window runs in real time.
  const bool fixedFrames = options.headless || !options.screenshot.empty();
  double virtualNow = 0.0;
  if (fixedFrames) engine::Time::SetRealClock([&virtualNow] { return virtualNow; });

  const std::string firstScene = options.scene.empty() ? "Init" : options.scene;
  try {
    engine::PublisherSdk::Configure(SdkOverridesFrom(options));
    engine::Physics::LoadLayerSettings();  // before any scene names a layer
    engine::SceneManager::LoadNow(firstScene);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("cannot start: ") + e.what());
    engine::Loop::SetRenderHook({});
    engine::Input::SetSource(nullptr);
    return 1;
  }
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  double elapsed = 0.0;
  std::vector<engine::WindowEvent> droppedEvents;
  std::string endReason;
  while (endReason.empty()) {
    if (engine::Loop::QuitRequested()) {
      endReason = engine::App::Failed() ? "the game cannot go on" : "the game quit";
    } else if (g_stopSignal != 0) {
      endReason = g_stopSignal == SIGINT ? "interrupted (SIGINT)" : "terminated (SIGTERM)";
    } else if (options.frames && frame >= *options.frames) {
      endReason = std::to_string(*options.frames) + " frames played (--frames)";
    } else if (options.seconds && elapsed >= *options.seconds - 1e-9) {
      endReason = Seconds(*options.seconds) + " s played (--seconds)";
    }
    if (!endReason.empty()) break;
    double dt = kHeadlessFrame;
    if (!fixedFrames) {
      const auto now = Clock::now();
      dt = std::chrono::duration<double>(now - last).count();
      last = now;
    } else {
      virtualNow += kHeadlessFrame;
    }
    if (window && script) {
      // A script drives the input, but the window must still answer its events and can be closed.
      droppedEvents.clear();
      window->PollEvents(droppedEvents);
      if (window->QuitRequested()) {
        endReason = "window closed";
        break;
      }
    }
    engine::Loop::RunFrame(static_cast<float>(dt));
    // A target frame rate (set by the game) caps a played window's pace.
    if (const int target = engine::Time::TargetFrameRate(); !fixedFrames && target > 0) {
      const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / target));
      std::this_thread::sleep_until(last + period);
    }
    elapsed += dt;
    ++frame;
    // Closing the window: the frame that polled it has run OnAppPaused(true); now quit.
    if (window && window->QuitRequested()) endReason = "window closed";
  }
  EndRun(endReason);
  engine::Loop::SetRenderHook({});
  engine::Input::SetSource(nullptr);
  // Destroy the scenes' objects now, while the engine's object table still exists (at exit the
  // statics go in an order that frees the table first).
  engine::SceneManager::Reset();
  if (!screenshotError.empty()) {
    std::fprintf(stderr, "palomir: %s\n", screenshotError.c_str());
    return 1;
  }
  if (FinalSaveFailed()) {
    std::fprintf(stderr, "palomir: the game could not be saved as it ended (see the error above)\n");
    return 1;
  }
  return engine::App::Failed() ? 1 : 0;
}

}  // namespace palomir
