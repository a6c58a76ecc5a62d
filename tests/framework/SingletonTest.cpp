#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "framework/Utility/Singleton/GenericSingleton.h"
#include "framework/Utility/Singleton/GenericSingletonBehaviour.h"
#include "framework/Utility/Singleton/Singleton.h"
#include "framework/Utility/Singleton/SingletonBehaviour.h"

using namespace vantry::Commons::Utility::Singleton;

namespace {

std::atomic<int> haptics{0};
struct Haptics : GenericSingleton<Haptics> {
  Haptics() { ++haptics; }
  int initializeRuns = 0;
  void Initialize() override { ++initializeRuns; }
};

int failuresLeft = 0;
struct Flaky : GenericSingleton<Flaky> {
  void Initialize() override {
    if (failuresLeft-- > 0) throw std::runtime_error("not yet");
  }
};

struct SelfReader : GenericSingleton<SelfReader> {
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
  EXPECT_NO_THROW(Flaky::Instance());
  Flaky::ResetForTests();
}

TEST(GenericSingleton, InitialiseReadingItsOwnInstanceIsAnErrorNotADeadlock) {
  EXPECT_THROW(SelfReader::Instance(), std::logic_error);
}

TEST(Singleton, HolderCreatesAndInitialisesOnce) {
  Registry& first = Singleton<Registry>::Instance();
  EXPECT_EQ(&Singleton<Registry>::Instance(), &first);
  EXPECT_EQ(first.initializeRuns, 1);
  Singleton<Registry>::ResetForTests();
}

// A fake scene for the scene-component singletons: components live in `scene`; the host finds,
// creates, checks and destroys them as the engine core will.
namespace {

struct FakeObject {
  std::string name;
  bool active = true;
  bool alive = true;
  bool keptAcrossLoads = false;
};

template <class T>
struct FakeScene {
  static inline std::vector<std::pair<FakeObject*, T*>> entries;
  static T* Add(std::string name, bool active = true) {
    auto* object = new FakeObject{std::move(name), active};
    auto* component = new T();
    entries.emplace_back(object, component);
    component->Awake();
    return component;
  }
  static FakeObject* ObjectOf(const T* component) {
    for (auto& [object, c] : entries)
      if (c == component) return object;
    return nullptr;
  }
  static void Clear() {
    for (auto& [object, component] : entries) {
      delete object;
      delete component;
    }
    entries.clear();
  }
};

struct Panel;
struct Sound;

}  // namespace

template <class T>
  requires(std::is_same_v<T, Panel> || std::is_same_v<T, Sound>)
struct vantry::Commons::Utility::Singleton::SceneSingletonHost<T> {
  static T* FindFirstActive() {
    for (auto& [object, component] : FakeScene<T>::entries)
      if (object->active && object->alive) return component;
    return nullptr;
  }
  static T* CreateOnPersistentObject() {
    T* created = FakeScene<T>::Add(T::kName);
    FakeScene<T>::ObjectOf(created)->keptAcrossLoads = true;
    return created;
  }
  static bool IsAlive(const T* component) { return FakeScene<T>::ObjectOf(component)->alive; }
  static void DestroyObjectNow(T* component) { FakeScene<T>::ObjectOf(component)->alive = false; }
};

namespace {

struct Panel : GenericSingletonBehaviour<Panel> {
  static constexpr const char* kName = "Panel";
  int initializeRuns = 0;
  int creationRuns = 0;
  void Initialize() override { ++initializeRuns; }
  void InitializeOnCreation() override { ++creationRuns; }
};

struct Sound : SingletonBehaviourBase {
  static constexpr const char* kName = "Sound";
  int initializeRuns = 0;
  void Initialize() override { ++initializeRuns; }
};

class SceneSingletonTest : public ::testing::Test {
 protected:
  void TearDown() override {
    Panel::ResetForTests();
    SingletonBehaviour<Sound>::ResetForTests();
    FakeScene<Panel>::Clear();
    FakeScene<Sound>::Clear();
  }
};

}  // namespace

TEST_F(SceneSingletonTest, WithNoneInTheSceneInstanceMakesAPersistentObjectNamedAfterTheType) {
  Panel* panel = Panel::Instance();
  ASSERT_NE(panel, nullptr);
  const FakeObject* object = FakeScene<Panel>::ObjectOf(panel);
  EXPECT_EQ(object->name, "Panel");
  EXPECT_TRUE(object->keptAcrossLoads);
  EXPECT_EQ(panel->creationRuns, 1);  // its creation saw no instance yet
  EXPECT_EQ(panel->initializeRuns, 1);
  EXPECT_EQ(Panel::Instance(), panel);
  EXPECT_EQ(panel->initializeRuns, 1);
}

TEST_F(SceneSingletonTest, CopiesBeforeTheFirstReadStayAndLaterOnesDestroyThemselves) {
  FakeScene<Panel>::Add("inactive", false);
  Panel* placedFirst = FakeScene<Panel>::Add("first");
  Panel* placedSecond = FakeScene<Panel>::Add("second");
  EXPECT_EQ(Panel::Instance(), placedFirst);  // the first active one; it is not marked to persist
  EXPECT_FALSE(FakeScene<Panel>::ObjectOf(placedFirst)->keptAcrossLoads);
  EXPECT_TRUE(FakeScene<Panel>::ObjectOf(placedSecond)->alive);
  Panel* late = FakeScene<Panel>::Add("late");
  EXPECT_FALSE(FakeScene<Panel>::ObjectOf(late)->alive);
  EXPECT_EQ(late->creationRuns, 0);
}

TEST_F(SceneSingletonTest, ADestroyedInstanceIsReplacedOnTheNextRead) {
  Panel* first = Panel::Instance();
  FakeScene<Panel>::ObjectOf(first)->alive = false;
  Panel* second = Panel::Instance();
  EXPECT_NE(second, first);
  EXPECT_EQ(second->initializeRuns, 1);
}

TEST_F(SceneSingletonTest, HolderFindsOrMakesItsComponentAndInitialisesItOnce) {
  Sound* placed = FakeScene<Sound>::Add("placed");
  EXPECT_EQ(SingletonBehaviour<Sound>::Instance(), placed);
  EXPECT_EQ(SingletonBehaviour<Sound>::Instance(), placed);
  EXPECT_EQ(placed->initializeRuns, 1);
}
