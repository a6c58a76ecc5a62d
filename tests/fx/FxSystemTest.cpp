// The effects bus: listener order, removal, records of the wrong type, and start-up of the audio
// engine and the sound handlers (with the library check).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/core/GameObject.h"
#include "fakes/EngineFixture.h"
#include "fakes/LogCapture.h"
#include "framework/Audio/AudioSystem.h"
#include "framework/Gameplay/Fx/FxSystem.h"

namespace {

using namespace vantry::Game::Gameplay::Fx;
using vantry::Commons::Audio::AudioSystem;
using vantry::Commons::Audio::Entry;
using vantry::Commons::Audio::Library;

// A handler that records what happens to it in a shared journal.
class RecordingHandler : public SoundHandlerBase {
 public:
  // The parameters shadow the members of the same name, so the initialisers move from the
  // parameters. The journal is only bound, and the caller's vector must outlive every use of the
  // handler.
  RecordingHandler(std::string name, std::vector<std::string>& journal, std::vector<std::string> sounds = {})
      : name(std::move(name)), journal(journal), sounds(std::move(sounds)) {}
  void Initialize(AudioSystem& system) override {
    // The suffix makes a start-up in which a handler runs ahead of the audio engine fail the exact
    // journal comparison.
    journal.push_back(name + ".Initialize" + (system.IsInitialized() ? "" : " before the engine"));
  }
  void Kill() override { journal.push_back(name + ".Kill"); }
  std::vector<std::string> SoundNames() const override { return sounds; }
  std::string HandlerName() const override { return name; }

  std::string name;
  // A reference, so all handlers of a test write to one list and their order relative to each
  // other shows.
  std::vector<std::string>& journal;
  std::vector<std::string> sounds;
};

class FxSystemTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::AudioEngine::Install(true);
    auto library = std::make_shared<Library>();
    Entry beep;
    beep.name = "Beep";
    beep.clip = engine::AudioClip::FromSamples("Beep", 1000, 1, std::vector<float>(100, 0.1f));
    library->entries.push_back(beep);
    audio = engine::GameObject::Create("Audio")->AddComponent<AudioSystem>();
    audio->library.asset = library;
    audio->audioChannelCount = 2;
  }
  void AddHandler(const std::string& name, std::vector<std::string> sounds = {}) {
    engine::AssetRef<SoundHandlerBase> ref;
    ref.asset = std::make_shared<RecordingHandler>(name, journal, std::move(sounds));
    settings.soundHandlers.push_back(ref);
  }

  AudioSystem* audio = nullptr;
  FxSystemSettings settings;
  // Declared after settings and so destroyed before the handlers that settings owns: a
  // RecordingHandler must not write here from a destructor.
  std::vector<std::string> journal;
};

TEST_F(FxSystemTest, ListenersRunInTheOrderTheyWereAdded) {
  auto bus = FxSystem::Create(&settings);
  std::vector<std::string> heard;
  for (const char* name : {"environment", "generic", "player"}) {
    // name is captured by value because the loop variable is gone by the time the listener runs;
    // heard outlives both Invoke calls and is captured by reference.
    bus->AddListenerTo(FxEventTypes::LevelDestroying, FxListener([&heard, name](auto*) { heard.push_back(name); }));
  }
  bus->Invoke(FxEventTypes::LevelDestroying);
  bus->Invoke(FxEventTypes::LevelStarted);
  EXPECT_EQ(heard, (std::vector<std::string>{"environment", "generic", "player"}));
}

TEST_F(FxSystemTest, ListenerOfAnotherRecordTypeStaysSilentWhileTheOthersRun) {
  auto bus = FxSystem::Create(&settings);
  std::vector<std::string> heard;
  bus->AddListenerTo(FxEventTypes::LevelResulted, FxListener([&](const FxArguments::FxEventArgs* args) {
                       // dynamic_cast yields null for a record of another type and for a null
                       // record, so this listener skips both.
                       if (auto* result = dynamic_cast<const FxArguments::FxLevelResultArgs*>(args)) {
                         heard.push_back(result->hasSucceeded ? "won" : "lost");
                       }
                     }));
  bus->AddListenerTo(FxEventTypes::LevelResulted, FxListener([&](auto*) { heard.push_back("any"); }));
  const FxArguments::FxActivationArgs wrong(true);
  const FxArguments::FxLevelResultArgs won(true);
  bus->Invoke(FxEventTypes::LevelResulted, &wrong);
  bus->Invoke(FxEventTypes::LevelResulted, nullptr);
  bus->Invoke(FxEventTypes::LevelResulted, &won);
  EXPECT_EQ(heard, (std::vector<std::string>{"any", "any", "won", "any"}));
}

TEST_F(FxSystemTest, RemovingTakesTheLastOccurrenceAndDropsEmptyTypes) {
  auto bus = FxSystem::Create(&settings);
  int a = 0;
  int b = 0;
  // Named objects, because a removal has to pass the same listener that was added.
  const FxListener first([&](auto*) { ++a; });
  const FxListener second([&](auto*) { ++b; });
  bus->AddListenerTo(FxEventTypes::Collect_Coin, first);
  bus->AddListenerTo(FxEventTypes::Collect_Coin, second);
  bus->AddListenerTo(FxEventTypes::Collect_Coin, first);
  // The list holds first, second, first; one removal takes out one of the two entries of first,
  // which leaves a and b at 1 after the event.
  bus->RemoveListenerFrom(FxEventTypes::Collect_Coin, first);
  bus->RemoveListenerFrom(FxEventTypes::Fx_Saw_Cut, first);
  bus->Invoke(FxEventTypes::Collect_Coin);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  bus->RemoveListenerFrom(FxEventTypes::Collect_Coin, first);
  bus->RemoveListenerFrom(FxEventTypes::Collect_Coin, second);
  EXPECT_FALSE(bus->HasListeners(FxEventTypes::Collect_Coin));
}

TEST_F(FxSystemTest, RemoveAllWarnsForATypeWithoutListenersAndGoesOn) {
  auto bus = FxSystem::Create(&settings);
  bus->AddListenerTo(FxEventTypes::UI_ScrollSnap, FxListener([](auto*) {}));
  fakes::LogCapture log;
  // The type without listeners comes first, so the later check on UI_ScrollSnap proves that the
  // warning did not end the removal.
  const FxEventTypes types[] = {FxEventTypes::Fx_FeverBoost, FxEventTypes::UI_ScrollSnap};
  bus->RemoveAllListenersOf(types);
  EXPECT_EQ(log.Warnings(),
            std::vector<std::string>{"Tried to remove Fx_FeverBoost listener when no subscriber exists."});
  EXPECT_FALSE(bus->HasListeners(FxEventTypes::UI_ScrollSnap));
}

TEST_F(FxSystemTest, ListenerAddedDuringInvokeWaitsForTheNextEvent) {
  auto bus = FxSystem::Create(&settings);
  int late = 0;
  bus->AddListenerTo(FxEventTypes::Collect_Coin, FxListener([&](auto*) {
                       // Each event adds one more inner listener. The first Invoke runs only the
                       // outer one and late stays 0; the second runs the outer and the one inner
                       // listener present at its start, so late is 1 and not 2.
                       bus->AddListenerTo(FxEventTypes::Collect_Coin, FxListener([&](auto*) { ++late; }));
                     }));
  bus->Invoke(FxEventTypes::Collect_Coin);
  EXPECT_EQ(late, 0);
  bus->Invoke(FxEventTypes::Collect_Coin);
  EXPECT_EQ(late, 1);
}

TEST_F(FxSystemTest, InitializeStartsTheEngineThenTheHandlersInListOrder) {
  AddHandler("Generic", {"Beep"});
  settings.soundHandlers.emplace_back();  // an empty slot is skipped
  AddHandler("Player");
  auto bus = FxSystem::Create(&settings);
  bus->Initialize();
  bus->Kill();
  // Kill follows the list order too, not its reverse, and no entry carries the " before the
  // engine" suffix.
  EXPECT_EQ(journal, (std::vector<std::string>{"Generic.Initialize", "Player.Initialize", "Generic.Kill",
                                               "Player.Kill"}));
  EXPECT_EQ(audio->ChannelCount(), 2);
}

TEST_F(FxSystemTest, HandlerNamingAMissingSoundStopsStartUpBeforeAnyHandlerRuns) {
  // A valid handler goes first in the list: if each handler were checked only just before it
  // started, its Initialize would already be in the journal.
  AddHandler("Generic", {"Beep"});
  AddHandler("UISoundHandler", {"UI_Missing"});
  auto bus = FxSystem::Create(&settings);
  try {
    bus->Initialize();
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "[AudioLibrary] UISoundHandler plays \"UI_Missing\", which is not in the Library");
  }
  EXPECT_TRUE(journal.empty());
}

TEST_F(FxSystemTest, CreateRefusesMissingOrForeignSettingsAndAMissingEngine) {
  // Shares the base type that Create accepts but is not FxSystemSettings, so Create has to check
  // the actual type.
  struct Other : vantry::Commons::Data::ISystemParameters {};
  Other other;
  EXPECT_THROW(FxSystem::Create(nullptr), std::invalid_argument);
  EXPECT_THROW(FxSystem::Create(&other), std::invalid_argument);
  // The settings are valid here, so the throw can come only from the missing engine. audio dangles
  // from now on, so this case must stay last.
  engine::DestroyImmediate(&audio->GetGameObject());
  EXPECT_THROW(FxSystem::Create(&settings), std::invalid_argument);
}

}  // namespace
