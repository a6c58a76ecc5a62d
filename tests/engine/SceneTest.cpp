/*
 * Exercises scene loading end to end: JSON is written into the fixture's private assets folder,
 * SceneManager or InstantiateTemplate reads it, and the outcome is judged from found objects,
 * errors and the order of entries in a shared event list. Announcer components add to that list
 * when they are created, and the listeners installed by SetUp add the loads and unloads. Additive
 * loads and unloads take effect only when a frame runs, so tests check the state both before and
 * after Frames(1). LoadNow and templates work within the call and report bad content by throwing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/SceneFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Log.h"
#include "fakes/EngineFixture.h"

namespace {

// Kept at namespace scope because the loader creates the components, which therefore have no
// pointer to the running test. SetUp empties it, so entries never leak from one test into the
// next.
std::vector<std::string> g_events;

// Test component covering three kinds of field: plain text, a reference to an object and a
// reference to another component.
class Announcer : public engine::Component {
 public:
  std::string label;
  engine::Ref<engine::GameObject> target;
  engine::Ref<Announcer> peer;
  template <class F>
  static void Describe(F& f) {
    f.Field("label", &Announcer::label);
    f.Field("target", &Announcer::target);
    f.Field("peer", &Announcer::peer);
  }
  // The entry includes the label, so "created a" also proves that fields are filled in before this
  // callback runs.
  void OnCreated() override { g_events.push_back("created " + label); }
};
ENGINE_REGISTER_COMPONENT(Announcer, "tests.Announcer");

class SceneTest : public testing_support::EngineFixture {
 protected:
  // The base set-up resets the engine, so it has to run before the listeners are added.
  void SetUp() override {
    EngineFixture::SetUp();
    g_events.clear();
    engine::SceneManager::AddLoadedListener([](engine::Scene& s) { g_events.push_back("loaded " + s.Name()); });
    engine::SceneManager::AddUnloadedListener([](const std::string& n) { g_events.push_back("unloaded " + n); });
  }
};

TEST_F(SceneTest, AdditiveLoadCompletesOnALaterFrameAfterAllCreationCallbacks) {
  // Object 1 refers to object 2, which comes later in the file, and component 20 refers to itself.
  // Both resolve only if references are bound after everything has been created.
  WriteAsset("scenes/Main.json", R"({"objects": [
    {"id": 1, "name": "A", "components": [{"type": "tests.Announcer", "fields": {"label": "a", "target": {"ref": 2}}}]},
    {"id": 2, "name": "B", "components": [{"id": 20, "type": "tests.Announcer", "fields": {"label": "b", "peer": {"ref": 20}}}]}
  ]})");
  ASSERT_TRUE(engine::SceneManager::LoadAdditive("Main"));
  // An accepted load is only pending: the scene cannot be found and no callback has run until the
  // next frame.
  EXPECT_EQ(engine::SceneManager::Find("Main"), nullptr);
  EXPECT_TRUE(g_events.empty());
  Frames(1);
  EXPECT_EQ(g_events, (std::vector<std::string>{"created a", "created b", "loaded Main"}));
  auto* a = engine::GameObject::Find("A")->GetComponent<Announcer>();
  auto* b = engine::GameObject::Find("B");
  EXPECT_EQ(a->target.Get(), b);
  EXPECT_EQ(b->GetComponent<Announcer>()->peer.Get(), b->GetComponent<Announcer>());
  EXPECT_FALSE(engine::SceneManager::LoadAdditive("Main")) << "already loaded";

  ASSERT_TRUE(engine::SceneManager::Unload("Main"));
  // Unloading is deferred too, so the scene stays findable until a frame has run.
  EXPECT_NE(engine::SceneManager::Find("Main"), nullptr);
  Frames(1);
  EXPECT_EQ(engine::SceneManager::Find("Main"), nullptr);
  EXPECT_EQ(g_events.back(), "unloaded Main");
}

TEST_F(SceneTest, UnloadBeforeThePendingLoadCompletesCancelsItAndStillReportsTheUnload) {
  WriteAsset("scenes/Level_0.json", R"({"objects": [
    {"id": 1, "name": "A", "components": [{"type": "tests.Announcer", "fields": {"label": "a"}}]}
  ]})");
  ASSERT_TRUE(engine::SceneManager::LoadAdditive("Level_0"));
  EXPECT_TRUE(engine::SceneManager::Unload("Level_0"));
  EXPECT_FALSE(engine::SceneManager::IsLoading("Level_0"));
  EXPECT_TRUE(g_events.empty()) << "the unload is reported on a later frame, as any unload";
  Frames(1);
  // Exact comparison: the absence of "created a" and "loaded Level_0" shows that the cancelled
  // load never created its objects.
  EXPECT_EQ(g_events, (std::vector<std::string>{"unloaded Level_0"}));
  EXPECT_EQ(engine::SceneManager::Find("Level_0"), nullptr);

  // The same scene can be asked for again at once, and loads as usual.
  ASSERT_TRUE(engine::SceneManager::LoadAdditive("Level_0"));
  Frames(1);
  // The list is not cleared in between, so the first unload is still its first entry.
  EXPECT_EQ(g_events, (std::vector<std::string>{"unloaded Level_0", "created a", "loaded Level_0"}));
}

TEST_F(SceneTest, UnknownSceneIsRefusedWithAnError) {
  std::vector<std::string> errors;
  // The sink captures a local by reference, so it is removed before the test ends.
  engine::Log::SetSink([&](engine::LogLevel, std::string_view t) { errors.emplace_back(t); });
  EXPECT_FALSE(engine::SceneManager::LoadAdditive("Level_404"));
  EXPECT_FALSE(engine::SceneManager::LoadAdditive("../../etc/passwd"));
  engine::Log::SetSink(nullptr);
  // An assertion rather than an expectation, because errors[0] is read next. Two entries mean one
  // error for each refused name, including the one made of path parts.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("no scene named 'Level_404'"), std::string::npos);
}

// One malformed scene file and the text its error has to contain.
struct BadFile {
  const char* name;
  const char* json;
  const char* message;  // a part of the error
  // googletest finds this by argument-dependent lookup and prints the case name instead of the raw
  // bytes of the struct.
  friend void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }
};

class BadSceneFiles : public SceneTest, public ::testing::WithParamInterface<BadFile> {};

// LoadNow has to throw from the call itself. An exception of another type is not caught here and
// fails the test, and a failed load must leave no scene behind.
TEST_P(BadSceneFiles, AreLoadErrorsNamingFileAndField) {
  WriteAsset("scenes/Bad.json", GetParam().json);
  try {
    engine::SceneManager::LoadNow("Bad");
    FAIL() << "expected a load error";
  } catch (const engine::LoadError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("assets/scenes/Bad.json"), std::string::npos) << what;
    EXPECT_NE(what.find(GetParam().message), std::string::npos) << what;
  }
  EXPECT_EQ(engine::SceneManager::Find("Bad"), nullptr);
}

// The misspelt keys "lable" and "nmae" are the point of their cases; spelt correctly, those files
// would load. Errors give the full path with zero-based indices, such as
// objects[0].components[0].fields.label. The cycle case is the shortest between two objects: 1 has
// parent 2, and 2 has parent 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSceneFiles,
    ::testing::Values(
        BadFile{"NotJson", "{objects: ", "not valid JSON"},
        BadFile{"UnknownType", R"({"objects": [{"components": [{"type": "vantry.Nope"}]}]})", "unknown type 'vantry.Nope'"},
        BadFile{"UnknownField",
                R"({"objects": [{"components": [{"type": "tests.Announcer", "fields": {"lable": "x"}}]}]})",
                "field 'objects[0].components[0].fields.lable': unknown field"},
        BadFile{"WrongType", R"({"objects": [{"components": [{"type": "tests.Announcer", "fields": {"label": 3}}]}]})",
                "field 'objects[0].components[0].fields.label': expected a string, got an integer"},
        BadFile{"MissingReference",
                R"({"objects": [{"components": [{"type": "tests.Announcer", "fields": {"target": {"ref": 9}}}]}]})",
                "no object with id 9"},
        BadFile{"MissingParent", R"({"objects": [{"id": 1, "parent": 5}]})", "no object with id 5"},
        BadFile{"ParentCycle", R"({"objects": [{"id": 1, "parent": 2}, {"id": 2, "parent": 1}]})", "parent cycle"},
        BadFile{"DuplicateId", R"({"objects": [{"id": 1}, {"id": 1}]})", "duplicate id 1"},
        BadFile{"UnknownLayer", R"({"objects": [{"layer": "Nowhere"}]})", "unknown layer \"Nowhere\""},
        BadFile{"UnknownObjectKey", R"({"objects": [{"nmae": "x"}]})", "objects[0].nmae': unknown key"}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

// No frame is run here, so the "created rider" entry must come from within InstantiateTemplate
// itself.
TEST_F(SceneTest, TemplatesInstantiateIntoTheActiveSceneWithCallbacksAtOnce) {
  WriteAsset("templates/Rider.json", R"({"objects": [
    {"id": 1, "name": "Rider", "tag": "Player", "position": [1, 2, 3], "components": [{"type": "tests.Announcer", "fields": {"label": "rider"}}]},
    {"id": 2, "name": "Stick", "parent": 1, "rotation": {"euler": [0, 90, 0]}}
  ]})");
  engine::Scene& scene = engine::SceneManager::CreateEmpty("Main");
  engine::SceneManager::SetActive(scene);
  engine::GameObject* rider = engine::InstantiateTemplate("Rider");
  EXPECT_EQ(g_events, (std::vector<std::string>{"created rider"}));
  EXPECT_EQ(rider->GetScene(), &scene);
  EXPECT_EQ(rider->GetTransform().Position(), glm::vec3(1, 2, 3));
  engine::Transform* stick = rider->GetTransform().Find("Stick");
  ASSERT_NE(stick, nullptr);
  // The parent has no rotation, so the stick's own 90 degrees about y decide its direction:
  // forward ends up along +x. The tolerance absorbs rounding in the trigonometry.
  EXPECT_NEAR(stick->Forward().x, 1.0f, 1e-5);
  EXPECT_THROW(engine::InstantiateTemplate("Missing"), engine::LoadError);
}

}  // namespace
