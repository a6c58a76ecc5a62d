// The authored sound content as the game starts it: the effects bus's settings with their five
// handlers and the real library, on the null audio back end. Every effect event is heard, and
// every sound any handler plays for it resolves in the library (a bad name logs an error).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Trace.h"
#include "fakes/EngineFixture.h"
#include "fakes/LogCapture.h"
#include "fakes/TempDataFolder.h"
#include "framework/Audio/AudioSystem.h"
#include "framework/Gameplay/Fx/Audio/Sounds/PlayerSoundHandler.h"
#include "framework/Gameplay/Fx/FxSystem.h"
#include "PalomirBuildInfo.h"

namespace {

using namespace vantry::Game::Gameplay::Fx;
using vantry::Commons::Audio::AudioSystem;
using vantry::Commons::Audio::Library;
using A = FxArguments;
using E = FxEventTypes;

class SoundContentTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::Assets::SetRoot(PALOMIR_ASSETS_DIR);
    engine::AudioEngine::Install(true);
    audio = engine::GameObject::Create("Audio")->AddComponent<AudioSystem>();
    audio->library.asset = engine::Assets::LoadSettings<Library>("audio/Library");
    audio->audioChannelCount = 64;
    settings = engine::Assets::LoadSettings<FxSystemSettings>("settings/FxSystemSettings");
    engine::Trace::SetEnabled(true);
    engine::Trace::SetSink([this](std::string_view category, std::string_view text) {
      if (category == "sound") sounds.push_back(std::string(text));
    });
  }
  void TearDown() override {
    engine::Trace::SetSink(nullptr);
    engine::Trace::SetEnabled(false);
    bus.reset();
    EngineFixture::TearDown();
  }

  // Every record each event is raised with in the game (none for events without one).
  std::vector<const A::FxEventArgs*> RecordsOf(E type) {
    switch (type) {
      case E::LevelResulted: return {&fail, &win};
      case E::LevelLoaded: return {&city};
      case E::Stick_Length_Change: return {&shrink, &grow};
      case E::Rail_Status_Updated:
      case E::Perfect_Flame_Status_Update: return {&on, &off, &on};
      case E::Rail_Jump_Done: return {&normal, &good, &perfect};
      case E::PowerUpUpgradeAttempted: return {&poor, &stick, &boost, &coins};
      case E::Fx_Player_Setup: return {&setup};
      default: return {nullptr};
    }
  }

  fakes::TempDataFolder data;
  AudioSystem* audio = nullptr;
  std::shared_ptr<FxSystemSettings> settings;
  std::unique_ptr<FxSystem> bus;
  std::vector<std::string> sounds;
  const A::FxLevelResultArgs fail{false}, win{true};
  const A::FxEnvironmentalArgs city{FxThemes::City};
  const A::FxFloatEventArgs shrink{-1.0f}, grow{1.0f};
  const A::FxActivationArgs on{true}, off{false};
  const A::FxJumpEventArgs normal{vantry::Game::Gameplay::Player::JumpType::Normal},
      good{vantry::Game::Gameplay::Player::JumpType::Good}, perfect{vantry::Game::Gameplay::Player::JumpType::Perfect};
  using PT = vantry::Game::Gameplay::Systems::PowerUpType;
  const A::FxUIBoosterButtonArgs poor{PT::StickLengthIncrease, false}, stick{PT::StickLengthIncrease, true},
      boost{PT::FinalJumpBoost, true}, coins{PT::CurrencyMultiplier, true};
  A::FxRigidbodyEventArgs setup{nullptr};
};

TEST_F(SoundContentTest, EveryHandlerPlaysEveryEventWithSoundsTheLibraryHas) {
  ASSERT_EQ(settings->soundHandlers.size(), 5u);
  fakes::LogCapture log;
  double now = 0.0;  // half a second between raises: past every retrigger limit, within the coin ladder
  for (const auto& handler : settings->soundHandlers) handler->SetClock([&now] { return now; });
  bus = std::make_unique<FxSystem>(*audio, *settings);
  bus->Initialize();  // also checks every name the handlers play against the library

  // Events that only stop loops or hand over the rider make no sound of their own.
  const std::vector<E> silent = {E::LevelDestroying, E::Fx_Player_Setup};
  for (int i = 0; i < kFxEventTypeCount; ++i) {
    const E type = static_cast<E>(i);
    SCOPED_TRACE(NameOf(type));
    EXPECT_TRUE(bus->HasListeners(type)) << "an effect event no handler hears";
    sounds.clear();
    for (const A::FxEventArgs* record : RecordsOf(type)) {
      now += 0.5;
      bus->Invoke(type, record);
      audio->ResetSystem();
    }
    if (std::find(silent.begin(), silent.end(), type) == silent.end()) {
      EXPECT_FALSE(sounds.empty());
    }
  }
  // The coin ladder to its top, each pickup far enough apart to sound.
  const auto* player = dynamic_cast<const Audio::Sounds::PlayerSoundHandler*>(settings->soundHandlers[1].Get());
  ASSERT_NE(player, nullptr);
  for (int k = 0; k <= player->coinAlternateSoundCount + 1; ++k) {
    now += 0.5;
    bus->Invoke(E::Collect_Coin);
    audio->ResetSystem();
  }
  for (const auto& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

}  // namespace
