/*
 * Covers two families of singletons: plain objects made on first read, and scene components that
 * are found in a scene or created on demand. Each family comes in two forms, a type that derives
 * from its own generic singleton and a type that knows only a base and is reached through a
 * separate holder. The types here count their constructions or set-up runs so that the tests can
 * tell one run from several. Plain instances and global counters outlast a test, so some tests
 * reset them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "fakes/EngineFixture.h"
#include "framework/Utility/Singleton/GenericSingleton.h"
#include "framework/Utility/Singleton/GenericSingletonBehaviour.h"
#include "framework/Utility/Singleton/Singleton.h"
#include "framework/Utility/Singleton/SingletonBehaviour.h"

using namespace vantry::Commons::Utility::Singleton;

namespace {

// Atomic because a faulty singleton could run the constructor on several threads at once.
std::atomic<int> haptics{0};
struct Haptics : GenericSingleton<Haptics> {
  Haptics() { ++haptics; }
  int initializeRuns = 0;
  void Initialize() override { ++initializeRuns; }
};

int failuresLeft = 0;
struct Flaky : GenericSingleton<Flaky> {
  void Initialize() override {
    // The counter drops on each run: starting from 1, the first run throws and leaves 0, and the
    // second passes.
    if (failuresLeft-- > 0) throw std::runtime_error("not yet");
  }
};

struct SelfReader : GenericSingleton<SelfReader> {
  // Asks for the instance while that instance is still being set up.
  void Initialize() override { SelfReader::Instance(); }
};

struct Registry : SingletonBase {
  int initializeRuns = 0;
  void Initialize() override { ++initializeRuns; }
};

}  // namespace

TEST(GenericSingleton, EveryReaderGetsOneObjectInitialisedOnce) {
  Haptics::ResetForTests();
  haptics = 0;
  std::vector<Haptics*> seen(8);
  std::vector<std::thread> threads;
  // The vector already has its eight elements and does not grow, so the references stay valid, and
  // each thread writes only its own slot.
  for (auto& slot : seen) threads.emplace_back([&slot] { slot = &Haptics::Instance(); });
  for (auto& t : threads) t.join();
  for (Haptics* h : seen) EXPECT_EQ(h, seen[0]);
  EXPECT_EQ(haptics.load(), 1);
  EXPECT_EQ(seen[0]->initializeRuns, 1);
  Haptics::ResetForTests();
}

TEST(GenericSingleton, AFailedInitialisationIsTriedAgainByTheNextReader) {
  failuresLeft = 1;
  EXPECT_THROW(Flaky::Instance(), std::runtime_error);
  // The failed attempt must not count as done, or this read would return an object that was never
  // initialised.
  EXPECT_NO_THROW(Flaky::Instance());
  Flaky::ResetForTests();
}

TEST(GenericSingleton, InitialiseReadingItsOwnInstanceIsAnErrorNotADeadlock) {
  // Waiting for the set-up to finish would never end, since the waiting thread is the one running
  // it.
  EXPECT_THROW(SelfReader::Instance(), std::logic_error);
}

TEST(Singleton, HolderCreatesAndInitialisesOnce) {
  Registry& first = Singleton<Registry>::Instance();
  EXPECT_EQ(&Singleton<Registry>::Instance(), &first);
  EXPECT_EQ(first.initializeRuns, 1);
  Singleton<Registry>::ResetForTests();
}

// The scene-component singletons on the engine's own scenes.
namespace {

// Keeps two counts because there are two hooks: one runs when a component is created while no
// instance is known, the other when a component becomes the instance.
struct Panel : GenericSingletonBehaviour<Panel> {
  int initializeRuns = 0;
  int creationRuns = 0;
  void Initialize() override { ++initializeRuns; }
  void InitializeOnCreation() override { ++creationRuns; }
  template <class F>
  static void Describe(F&) {}
};
ENGINE_REGISTER_COMPONENT(Panel, "tests.Panel");

struct Sound : SingletonBehaviourBase {
  int initializeRuns = 0;
  void Initialize() override { ++initializeRuns; }
  template <class F>
  static void Describe(F&) {}
};
// Scene files refer to the component by this registered name.
ENGINE_REGISTER_COMPONENT(Sound, "tests.Sound");

class SceneSingletonTest : public testing_support::EngineFixture {
 protected:
  template <class T>
  T* Place(const std::string& name, bool active = true) {
    engine::GameObject* object = engine::GameObject::Create(name);
    // Set before the component is added, so a component on an inactive object is inactive from its
    // creation.
    object->SetActive(active);
    return object->AddComponent<T>();
  }
};

}  // namespace

TEST_F(SceneSingletonTest, WithNoneInTheSceneInstanceMakesAnObjectNamedAfterTheTypeThatOutlivesTheScene) {
  WriteAsset("scenes/Level.json", R"({"objects": [{"id": 1, "name": "Floor"}]})");
  // Making Level the active scene gives the test its point: the new object has to survive although
  // that scene is unloaded.
  engine::SceneManager::SetActive(engine::SceneManager::LoadNow("Level"));
  Panel* panel = Panel::Instance();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetGameObject().Name(), "Panel");
  EXPECT_EQ(panel->creationRuns, 1);  // its creation saw no instance yet
  EXPECT_EQ(panel->initializeRuns, 1);
  ASSERT_TRUE(engine::SceneManager::Unload("Level"));
  Frames(1);
  EXPECT_EQ(Panel::Instance(), panel);
  EXPECT_EQ(panel->initializeRuns, 1);
}

TEST_F(SceneSingletonTest, CopiesBeforeTheFirstReadStayAndLaterOnesDestroyThemselves) {
  // Placed first, so it would be chosen if the search ignored the active state.
  Place<Panel>("inactive", false);
  Panel* placedFirst = Place<Panel>("first");
  Panel* placedSecond = Place<Panel>("second");
  EXPECT_EQ(Panel::Instance(), placedFirst);  // the first active one
  EXPECT_FALSE(placedFirst->GetGameObject().IsDestroyPending());
  EXPECT_FALSE(placedSecond->GetGameObject().IsDestroyPending());
  // An instance is known by now, so this copy marks its own object for destruction and skips the
  // creation hook.
  Panel* late = Place<Panel>("late");
  EXPECT_TRUE(late->GetGameObject().IsDestroyPending());
  EXPECT_EQ(late->creationRuns, 0);
  Frames(1);
  EXPECT_EQ(engine::GameObject::Find("late"), nullptr);
  EXPECT_EQ(Panel::Instance(), placedFirst);
}

TEST_F(SceneSingletonTest, ADestroyedInstanceIsReplacedOnTheNextRead) {
  Panel* first = Panel::Instance();
  engine::Destroy(&first->GetGameObject());
  // No frame has run since Destroy, so the old object is only marked. The read must already treat
  // it as gone and make a new one.
  Panel* second = Panel::Instance();
  EXPECT_NE(second, first);
  EXPECT_EQ(second->initializeRuns, 1);
}

TEST_F(SceneSingletonTest, OnePlacedInASceneFileIsTheInstanceAndGoesWithItsScene) {
  WriteAsset("scenes/Holder.json", R"({"objects": [
    {"id": 1, "name": "Audio", "components": [{"type": "tests.Sound"}]}]})");
  engine::SceneManager::LoadNow("Holder");
  Frames(1);
  Sound* placed = SingletonBehaviour<Sound>::Instance();
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->GetGameObject().Name(), "Audio");
  EXPECT_EQ(SingletonBehaviour<Sound>::Instance(), placed);
  EXPECT_EQ(placed->initializeRuns, 1);
  // A placed component belongs to its scene and goes with it, unlike one that Instance() made
  // itself.
  ASSERT_TRUE(engine::SceneManager::Unload("Holder"));
  Frames(1);
  Sound* made = SingletonBehaviour<Sound>::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetGameObject().Name(), "Sound") << "the placed one went with its scene";
}
