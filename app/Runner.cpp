#include "app/Runner.h"

#include <cstdio>
#include <optional>

#include "engine/core/Loop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"

namespace palomir {

int RunGame(const RunSettings& settings) {
  constexpr double kHeadlessFrame = 1.0 / 60.0;
  // Headless runs keep a virtual real-time clock that advances with the fixed frame time, so the
  // same input script always gives the same run.
  double virtualNow = 0.0;
  if (settings.headless) engine::Time::SetRealClock([&virtualNow] { return virtualNow; });
  std::optional<engine::ScriptedInputSource> script;
  try {
    engine::PublisherSdk::Configure(settings.sdk);
    if (!settings.inputScript.empty()) {
      script.emplace(engine::ScriptedInputSource::Load(settings.inputScript));
      engine::Input::SetSource(&*script);
    }
    engine::Input::AttachToLoop();
    engine::SceneManager::LoadNow("Init");
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("cannot start: ") + e.what());
    return 1;
  }
  long long frame = 0;
  while (!engine::Loop::QuitRequested()) {
    if (settings.frames >= 0 && frame >= settings.frames) break;
    if (settings.seconds >= 0 && static_cast<double>(frame) * kHeadlessFrame >= settings.seconds - 1e-9) break;
    virtualNow += kHeadlessFrame;
    engine::Loop::RunFrame(static_cast<float>(kHeadlessFrame));
    ++frame;
  }
  engine::Input::SetSource(nullptr);
  // The app saves its key-value settings when it quits. The scenes are unloaded here, while the
  // engine's object table still exists (static destruction order would free it first).
  engine::KeyValueStore::Save();
  engine::SceneManager::Reset();
  return 0;
}

}  // namespace palomir
