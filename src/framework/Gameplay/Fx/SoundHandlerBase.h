// Base of the sound handler settings assets listed in the effects bus's settings; each file names
// its concrete handler with "$type". Holds the editor-set one-shot table (event -> library name)
// and plays through the audio engine given to Initialize. Every sound it plays is a --trace
// "sound" line (event, clip).
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/reflect/Reflected.h"
#include "framework/Gameplay/Fx/FxEventTypes.h"
#include "framework/Gameplay/Fx/FxListener.h"
#include "framework/Gameplay/Fx/ISoundHandler.h"

namespace vantry::Game::Gameplay::Fx {

class FxSystem;

struct OneShotSoundEventLink {
  FxEventTypes event = FxEventTypes::UIPlayButton;
  std::string clipId;

  template <class F>
  static void Describe(F& f) {
    f.Field("event", &OneShotSoundEventLink::event);
    f.Field("clipId", &OneShotSoundEventLink::clipId);
  }
};

class SoundHandlerBase : public engine::Reflected, public ISoundHandler {
 public:
  // Game time in seconds; by default the engine's scaled time since start.
  using Clock = std::function<double()>;

  std::vector<OneShotSoundEventLink> oneShotSounds;

  template <class F>
  static void Describe(F& f) {
    f.Field("oneShotSounds", &SoundHandlerBase::oneShotSounds);
  }

  // The bus the handler subscribes to in Initialize; the effects bus sets itself before starting
  // the handlers. Without one the handler subscribes to nothing.
  void SetBus(FxSystem* fxBus) { bus = fxBus; }
  void SetClock(Clock gameClock) { clock = std::move(gameClock); }

  // Keeps the engine and builds the one-shot buffer; a repeated event throws std::invalid_argument
  // naming the handler and the event.
  void Initialize(Commons::Audio::AudioSystem& audioSystem) override;
  void Kill() override {}
  // The table's library names; handlers add the names they play in code.
  std::vector<std::string> SoundNames() const override;

  // Plays the clip named for the event with the default values; nothing for an event without a row.
  void OnPlayOneShot(FxEventTypes eType);

 protected:
  // Subscribes to the bus (when there is one).
  void Listen(FxEventTypes type, FxListener::Function call);
  // Subscribes OnPlayOneShot for the event.
  void ListenOneShot(FxEventTypes type);
  double Now() const;

  // Play / StartLoop / StopLoop through the engine with a trace line naming the event.
  void PlaySound(FxEventTypes cause, std::string_view clip, float delay = 0.0f, float level = 1.0f, float pitch = 1.0f,
                 int clipIndex = -1);
  int StartLoop(FxEventTypes cause, std::string_view clip) { return StartLoop(NameOf(cause), clip); }
  // For loops that no event starts; `cause` names the occasion in the trace.
  int StartLoop(std::string_view cause, std::string_view clip);
  // Stops a held loop and forgets its id; nothing when none is held.
  void StopLoop(std::optional<int>& loopId);

  Commons::Audio::AudioSystem* system = nullptr;
  std::map<FxEventTypes, std::string> oneShotSoundBuffer;

 private:
  FxSystem* bus = nullptr;
  Clock clock;
};

}  // namespace vantry::Game::Gameplay::Fx
