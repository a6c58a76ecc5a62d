#include "app/Runner.h"

#include <SDL.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Loop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/Physics.h"
#include "engine/platform/App.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/Trace.h"
#include "engine/services/PublisherSdk.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiRenderer.h"

namespace palomir {
namespace {

constexpr double kHeadlessFrame = 1.0 / 60.0;

bool DisplayAvailable() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  // SDL falls back to its offscreen and dummy drivers when nothing real answers.
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string name = driver != nullptr ? driver : "";
  const bool ok = SDL_GetNumVideoDisplays() > 0 && name != "offscreen" && name != "dummy";
  if (!ok) SDL_SetError("no video device");
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return ok;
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

}  // namespace

int RunGame(const Options& options) {
  if (!options.headless && !DisplayAvailable()) {
    std::fprintf(stderr,
                 "palomir: no display found (%s). To play without a window, run headless:\n"
                 "  palomir --headless --seconds 10 --trace\n",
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
  engine::Input::AttachToLoop();
  engine::Physics::Install();
  engine::Loop::AddFrameHook([](float scaled, float unscaled) { engine::Tweens::Update(scaled, unscaled); },
                             engine::Loop::kTweensHook);
  engine::UiRenderer::AttachToLoop();

  // Headless runs keep a virtual real-time clock that advances with the fixed frame time, so the
  // same input script always gives the same run.
  double virtualNow = 0.0;
  engine::Time::SetRealClock([&virtualNow] { return virtualNow; });
  if (!options.headless) {
    engine::Log::Warning("the window is not built yet: running without one");
  }

  try {
    engine::PublisherSdk::Configure(SdkOverridesFrom(options));
    engine::Physics::LoadLayerSettings();  // before any scene names a layer
    engine::SceneManager::LoadNow("Init");
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("cannot start: ") + e.what());
    engine::Input::SetSource(nullptr);
    return 1;
  }
  long long frame = 0;
  while (!engine::Loop::QuitRequested()) {
    if (options.frames && frame >= *options.frames) break;
    if (options.seconds && static_cast<double>(frame) * kHeadlessFrame >= *options.seconds - 1e-9) break;
    virtualNow += kHeadlessFrame;
    engine::Loop::RunFrame(static_cast<float>(kHeadlessFrame));
    ++frame;
  }
  engine::KeyValueStore::Save();
  engine::Input::SetSource(nullptr);
  // Destroy the scenes' objects now, while the engine's object table still exists (at exit the
  // statics go in an order that frees the table first).
  engine::SceneManager::Reset();
  return 0;
}

}  // namespace palomir
