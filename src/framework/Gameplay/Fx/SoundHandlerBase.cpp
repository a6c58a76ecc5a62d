/*
 * Turns effect events into sounds for the concrete handlers. Initialize builds a lookup from the
 * one-shot table, ListenOneShot subscribes an event to it, and OnPlayOneShot finds the clip and
 * hands it to PlaySound. Playing and loop calls use the engine pointer that Initialize stores, so
 * it must run before them.
 */
#include "framework/Gameplay/Fx/SoundHandlerBase.h"

#include <optional>
#include <stdexcept>

#include "engine/core/Time.h"
#include "engine/platform/Trace.h"
#include "framework/Audio/AudioSystem.h"
#include "framework/Gameplay/Fx/FxSystem.h"

namespace vantry::Game::Gameplay::Fx {

namespace {

void TraceSound(std::string_view cause, std::string_view clip, std::string_view what = {}) {
  // Returns before building the text, so a disabled trace costs no string work.
  if (!engine::Trace::Enabled()) return;
  std::string text = std::string(cause) + " " + std::string(clip);
  if (!what.empty()) text += " " + std::string(what);
  engine::Trace::Line("sound", text);
}

}  // namespace

void SoundHandlerBase::Initialize(Commons::Audio::AudioSystem& audioSystem) {
  system = &audioSystem;
  oneShotSoundBuffer.clear();
  for (const auto& link : oneShotSounds) {
    // emplace refuses a key that is already there, which is how a repeated event is noticed. The
    // buffer is then emptied, so a failed start leaves no partial table.
    if (!oneShotSoundBuffer.emplace(link.event, link.clipId).second) {
      oneShotSoundBuffer.clear();
      throw std::invalid_argument(HandlerName() + ": the one-shot table lists " + NameOf(link.event) + " twice");
    }
  }
}

std::vector<std::string> SoundHandlerBase::SoundNames() const {
  std::vector<std::string> names;
  for (const auto& link : oneShotSounds) names.push_back(link.clipId);
  return names;
}

void SoundHandlerBase::OnPlayOneShot(FxEventTypes eType) {
  const auto it = oneShotSoundBuffer.find(eType);
  if (it == oneShotSoundBuffer.end()) return;
  PlaySound(eType, it->second);
}

void SoundHandlerBase::Listen(FxEventTypes type, FxListener::Function call) {
  if (bus != nullptr) bus->AddListenerTo(type, FxListener(std::move(call)));
}

void SoundHandlerBase::ListenOneShot(FxEventTypes type) {
  // The subscription keeps a raw this, so the handler must stay alive for as long as the bus can
  // call it.
  Listen(type, [this, type](const FxArguments::FxEventArgs*) { OnPlayOneShot(type); });
}

double SoundHandlerBase::Now() const { return clock ? clock() : engine::Time::TimeSinceStart(); }

void SoundHandlerBase::PlaySound(FxEventTypes cause, std::string_view clip, float delay, float level, float pitch,
                                 int clipIndex) {
  TraceSound(NameOf(cause), clip);
  system->Play(clip, glm::vec3(0.0f), delay, level, {}, pitch, clipIndex);
}

int SoundHandlerBase::StartLoop(std::string_view cause, std::string_view clip) {
  TraceSound(cause, clip, "loop");
  return system->StartLoop(clip);
}

// The caller's optional holds the loop id; clearing it after the stop makes a second call
// harmless.
void SoundHandlerBase::StopLoop(std::optional<int>& loopId) {
  if (!loopId) return;
  system->StopLoop(*loopId, true);
  loopId.reset();
}

}  // namespace vantry::Game::Gameplay::Fx
