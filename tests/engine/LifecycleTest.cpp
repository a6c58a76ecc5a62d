/*
 * Pins down when the engine calls a component's callbacks and what objects, handles and scenes
 * look like around them. Recorder components append to one global log, so a single list shows the
 * order across components; the fixture clears it before each test. Scenes are written as JSON and
 * loaded at once, then frames are run by hand. Creation and enabling happen during loading or
 * AddComponent, while start, frame and late-frame calls need a running frame. Destroying is
 * deferred to the end of a frame, which is why several tests run one before looking again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/SceneFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Log.h"
#include "fakes/EngineFixture.h"

namespace {

// Shared by all recorders, and appended to in call order.
std::vector<std::string> g_log;

// Records every callback as "<label>.<callback>" and can act on cue.
class Recorder : public engine::Component {
 public:
  std::string label = "?";
  bool destroyObjectOnFrame = false;
  bool addRecorderOnFrame = false;
  // This flag and the next one act from inside a callback, to test that the engine rereads the
  // state after each call instead of going on with a fixed plan.
  bool deactivateOnCreated = false;
  bool disableSelfOnEnabled = false;

  template <class F>
  static void Describe(F& f) {
    f.Field("label", &Recorder::label);
    f.Field("destroyObjectOnFrame", &Recorder::destroyObjectOnFrame);
    f.Field("addRecorderOnFrame", &Recorder::addRecorderOnFrame);
    f.Field("deactivateOnCreated", &Recorder::deactivateOnCreated);
    f.Field("disableSelfOnEnabled", &Recorder::disableSelfOnEnabled);
  }

  void OnCreated() override {
    Log("OnCreated");
    if (deactivateOnCreated) GetGameObject().SetActive(false);
  }
  void OnEnabled() override {
    Log("OnEnabled");
    if (disableSelfOnEnabled) SetEnabled(false);
  }
  void OnDisabled() override { Log("OnDisabled"); }
  void OnStart() override { Log("OnStart"); }
  void OnFrame() override {
    Log("OnFrame");
    // Only marks the object. This callback returns normally, and OnDisabled and OnDestroyed follow
    // at the end of the frame.
    if (destroyObjectOnFrame) engine::Destroy(&GetGameObject());
    if (addRecorderOnFrame) {
      // Cleared before adding, so that later frames don't add a further recorder each time.
      addRecorderOnFrame = false;
      GetGameObject().AddComponent<Recorder>()->label = label + "+";
      // The new component was created with label "?" at AddComponent; it logs under its label from now on.
    }
  }
  void OnLateFrame() override { Log("OnLateFrame"); }
  void OnDestroyed() override { Log("OnDestroyed"); }

 private:
  // Reads the label at the time of the call, so a label set after AddComponent doesn't alter the
  // entries already made.
  void Log(const char* what) { g_log.push_back(label + "." + what); }
};
ENGINE_REGISTER_COMPONENT(Recorder, "tests.Recorder");

// A component with no per-frame callbacks must not sit in the frame lists.
class Quiet : public engine::Component {};
ENGINE_REGISTER_COMPONENT(Quiet, "tests.Quiet");

class LifecycleTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    g_log.clear();
  }
  void LoadScene(const std::string& objectsJson) {
    // The fixed file name means that each call replaces the previous scene file.
    WriteAsset("scenes/Test.json", "{\"objects\": " + objectsJson + "}");
    engine::SceneManager::LoadNow("Test");
  }
};

// Builds the JSON for one recorder. The extra text goes right after the label, so it must bring
// its own leading comma: Rec("a", ", \"deactivateOnCreated\": true") gives the fields {"label":
// "a", "deactivateOnCreated": true}. Nothing is escaped, so labels must not contain quotes.
std::string Rec(const std::string& label, const std::string& extra = "") {
  return R"({"type": "tests.Recorder", "fields": {"label": ")" + label + "\"" + extra + "}}";
}

struct OrderCase {
  const char* name;
  std::string objects;  // the scene's "objects" array
  // Zero leaves only the callbacks made by loading itself.
  int frames;
  std::vector<std::string> expected;
  friend void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }
};

class CallbackOrder : public LifecycleTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(CallbackOrder, ProducesTheSequence) {
  const OrderCase& c = GetParam();
  LoadScene(c.objects);
  Frames(c.frames);
  EXPECT_EQ(g_log, c.expected);
}

// Each case is a scene, a frame count and the full log, so an extra call fails as surely as a
// missing one. When a destroys its object in OnFrame, b on the same object gets no OnFrame either,
// though both are still disabled and destroyed. A component added during frame 1 is created and
// enabled on the spot, but its OnStart, OnFrame and OnLateFrame wait for frame 2. Loading follows
// file order, even when a child is listed before its parent.
INSTANTIATE_TEST_SUITE_P(
    Layouts, CallbackOrder,
    ::testing::Values(
        OrderCase{"TwoComponentsCreateEnableThenStartFrameLate",
                  "[{\"id\": 1, \"components\": [" + Rec("a") + ", " + Rec("b") + "]}]",
                  1,
                  {"a.OnCreated", "a.OnEnabled", "b.OnCreated", "b.OnEnabled", "a.OnStart", "b.OnStart",
                   "a.OnFrame", "b.OnFrame", "a.OnLateFrame", "b.OnLateFrame"}},
        OrderCase{"ChildListedFirstRunsFirstInFileOrder",
                  "[{\"id\": 2, \"parent\": 1, \"components\": [" + Rec("child") + "]}, {\"id\": 1, \"components\": [" +
                      Rec("parent") + "]}]",
                  0,
                  {"child.OnCreated", "child.OnEnabled", "parent.OnCreated", "parent.OnEnabled"}},
        OrderCase{"InactiveObjectGetsNothing",
                  "[{\"id\": 1, \"active\": false, \"components\": [" + Rec("a") + "]}]", 2, {}},
        OrderCase{"ChildOfInactiveParentGetsNothing",
                  "[{\"id\": 1, \"active\": false}, {\"id\": 2, \"parent\": 1, \"components\": [" + Rec("c") + "]}]", 1,
                  {}},
        OrderCase{"DisabledComponentIsCreatedButNeverEnabled",
                  R"([{"id": 1, "components": [{"type": "tests.Recorder", "enabled": false, "fields": {"label": "a"}}]}])",
                  1,
                  {"a.OnCreated"}},
        OrderCase{"DeactivatingInCreatedSkipsEnable",
                  "[{\"id\": 1, \"components\": [" + Rec("a", ", \"deactivateOnCreated\": true") + "]}]", 1,
                  {"a.OnCreated"}},
        OrderCase{"DisablingInsideEnabledDisablesAtOnce",
                  "[{\"id\": 1, \"components\": [" + Rec("a", ", \"disableSelfOnEnabled\": true") + "]}]", 1,
                  {"a.OnCreated", "a.OnEnabled", "a.OnDisabled"}},
        OrderCase{"DestroyInFrameSkipsLateAndDisablesThenDestroysAtEnd",
                  "[{\"id\": 1, \"components\": [" + Rec("a", ", \"destroyObjectOnFrame\": true") + ", " + Rec("b") +
                      "]}]",
                  2,
                  {"a.OnCreated", "a.OnEnabled", "b.OnCreated", "b.OnEnabled", "a.OnStart", "b.OnStart",
                   "a.OnFrame", "a.OnDisabled", "a.OnDestroyed", "b.OnDisabled", "b.OnDestroyed"}},
        OrderCase{"ComponentAddedDuringFrameStartsNextFrame",
                  "[{\"id\": 1, \"components\": [" + Rec("a", ", \"addRecorderOnFrame\": true") + "]}]", 2,
                  {"a.OnCreated", "a.OnEnabled", "a.OnStart", "a.OnFrame", "?.OnCreated", "?.OnEnabled",
                   "a.OnLateFrame", "a+.OnStart", "a.OnFrame", "a+.OnFrame", "a.OnLateFrame", "a+.OnLateFrame"}}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

// Unlike loading, activation walks the tree: the parent is created and enabled in full before its
// child is touched. No frame runs here, so the callbacks come from SetActive directly.
TEST_F(LifecycleTest, ActivatingLaterCreatesThenEnablesParentsBeforeChildren) {
  LoadScene("[{\"id\": 1, \"name\": \"p\", \"active\": false, \"components\": [" + Rec("p") +
            "]}, {\"id\": 2, \"parent\": 1, \"components\": [" + Rec("c") + "]}]");
  engine::GameObject* parent = engine::GameObject::Find("p");
  EXPECT_EQ(parent, nullptr) << "Find skips inactive objects";
  // The scene's root list still contains inactive objects, so it is the way to reach this one.
  engine::GameObject* p = engine::SceneManager::Find("Test")->Roots().front();
  p->SetActive(true);
  EXPECT_EQ(g_log, (std::vector<std::string>{"p.OnCreated", "p.OnEnabled", "c.OnCreated", "c.OnEnabled"}));
  g_log.clear();
  p->SetActive(false);
  // Deactivating only disables; the components live on and nothing is destroyed.
  EXPECT_EQ(g_log, (std::vector<std::string>{"p.OnDisabled", "c.OnDisabled"}));
}

TEST_F(LifecycleTest, HandlesAnswerNullOnlyAfterTheEndOfFrameDestroy) {
  engine::GameObject* obj = engine::GameObject::Create("x");
  auto* rec = obj->AddComponent<Recorder>();
  // Handles can be asked whether their target still exists. The raw pointers obj and rec can't,
  // and must not be used after the frame below.
  engine::Ref<engine::GameObject> objRef(obj);
  engine::Ref<Recorder> recRef(rec);
  EXPECT_GT(objRef.Id(), 0);
  engine::Destroy(obj);
  EXPECT_TRUE(objRef) << "destroy is deferred to the end of the frame";
  EXPECT_TRUE(obj->IsDestroyPending());
  Frames(1);
  EXPECT_FALSE(objRef);
  // The component's handle goes stale along with the object that owned it.
  EXPECT_FALSE(recRef);
  // A new object reusing the slot does not revive the old handle.
  engine::GameObject* other = engine::GameObject::Create("y");
  EXPECT_FALSE(objRef);
  EXPECT_EQ(engine::Ref<engine::GameObject>(other).Get(), other);
  engine::Destroy(other);
  engine::Destroy(other);  // twice is harmless
  Frames(1);
}

TEST_F(LifecycleTest, ComponentsWithoutFrameCallbacksStayOutOfTheFrameLists) {
  engine::GameObject* obj = engine::GameObject::Create("x");
  obj->AddComponent<Quiet>();
  obj->AddComponent<Quiet>();
  EXPECT_EQ(engine::Lifecycle::LiveCount(engine::Lifecycle::kFrameList), 0u);
  obj->AddComponent<Recorder>();
  // Recorder overrides the frame callbacks, so it joins the list as soon as it is added, without
  // waiting for a frame.
  EXPECT_EQ(engine::Lifecycle::LiveCount(engine::Lifecycle::kFrameList), 1u);
  obj->SetActive(false);
  // Leaving the list is immediate too.
  EXPECT_EQ(engine::Lifecycle::LiveCount(engine::Lifecycle::kFrameList), 0u);
}

// Counts before it throws, so frames is the number of calls made, not of calls completed.
class Thrower : public engine::Component {
 public:
  int frames = 0;
  void OnFrame() override {
    ++frames;
    throw std::runtime_error("boom");
  }
};

TEST_F(LifecycleTest, ACallbackExceptionIsLoggedWithTypeAndObjectAndTheLoopGoesOn) {
  std::vector<std::string> errors;
  // Keeps errors only, so other log output can't upset the count below. The sink refers to a local
  // vector and is removed after the frames.
  engine::Log::SetSink([&](engine::LogLevel level, std::string_view text) {
    if (level == engine::LogLevel::Error) errors.emplace_back(text);
  });
  engine::GameObject* obj = engine::GameObject::Create("Bomb");
  auto* thrower = obj->AddComponent<Thrower>();
  auto* rec = obj->AddComponent<Recorder>();
  // Set after AddComponent, so its creation entries carry the label "?"; only the OnFrame entries
  // are counted below.
  rec->label = "after";
  Frames(2);
  engine::Log::SetSink(nullptr);
  EXPECT_EQ(thrower->frames, 2);
  // One error per frame: a throwing component isn't disabled and gets called again in the next
  // frame.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("Thrower"), std::string::npos);
  EXPECT_NE(errors[0].find("OnFrame on 'Bomb': boom"), std::string::npos);
  // The recorder sits behind the thrower on the same object, and still gets both of its frames.
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "after.OnFrame"), 2);
}

TEST_F(LifecycleTest, FindsComponentsByTypeInterfaceChildrenAndParent) {
  engine::GameObject* root = engine::GameObject::Create("root");
  engine::GameObject* child = engine::GameObject::CreateChild(*root, "child");
  engine::GameObject* grandchild = engine::GameObject::CreateChild(*child, "grandchild");
  auto* deep = grandchild->AddComponent<Recorder>();
  auto* quiet = child->AddComponent<Quiet>();
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), deep);
  EXPECT_EQ(grandchild->GetComponentInParent<Quiet>(), quiet);
  // Asking for the base class matches any component, here the quiet one and the recorder. The
  // transform is not counted.
  EXPECT_EQ(root->GetComponentsInChildren<engine::Component>().size(), 2u);
  EXPECT_EQ(engine::FindFirstObjectOfType<Recorder>(), deep);
  child->SetActive(false);
  // The grandchild itself was never switched off, but an inactive ancestor hides it. Passing true
  // includes such objects.
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), deep);
  EXPECT_EQ(engine::FindFirstObjectOfType<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, TagsAreFoundInLoadOrderThenTreeOrder) {
  engine::GameObject* a = engine::GameObject::Create("a");
  engine::GameObject* b = engine::GameObject::CreateChild(*a, "b");
  engine::GameObject* c = engine::GameObject::Create("c");
  for (auto* o : {a, b, c}) o->SetTag("Player");
  b->GetTransform().SetSiblingIndex(0);
  // Depth first: a, then its child b, then the next root c, although b was created before c only
  // by chance of the setup.
  EXPECT_EQ(engine::GameObject::FindAllWithTag("Player"), (std::vector<engine::GameObject*>{a, b, c}));
  EXPECT_EQ(engine::GameObject::FindWithTag("Player"), a);
  a->SetActive(false);
  // Deactivating a hides b as well, which leaves c as the first match.
  EXPECT_EQ(engine::GameObject::FindWithTag("Player"), c);
}

TEST_F(LifecycleTest, ReparentingKeepsOrResetsWorldPlacement) {
  engine::GameObject* parent = engine::GameObject::Create("parent");
  parent->GetTransform().SetPosition({10, 0, 0});
  parent->GetTransform().SetLocalScale({2, 2, 2});
  engine::GameObject* obj = engine::GameObject::Create("obj");
  obj->GetTransform().SetPosition({12, 4, 0});
  // Keeping the world position makes the local one (12 - 10) / 2 = 1 in x and (4 - 0) / 2 = 2 in
  // y.
  obj->SetParent(parent, true);
  EXPECT_NEAR(obj->GetTransform().Position().x, 12.0f, 1e-5);
  EXPECT_NEAR(obj->GetTransform().Position().y, 4.0f, 1e-5);
  EXPECT_NEAR(obj->GetTransform().LocalPosition().x, 1.0f, 1e-5);
  // With false the local values stay as they are, so (1, 2, 0) becomes the world position once
  // there is no parent.
  obj->SetParent(nullptr, false);
  EXPECT_NEAR(obj->GetTransform().Position().x, 1.0f, 1e-5);
  obj->SetParent(parent, false);
  EXPECT_NEAR(obj->GetTransform().Position().x, 12.0f, 1e-5) << "local (1,2,0) under a scaled parent";
  // obj is already a child of parent, so this would close a loop. The call leaves the tree
  // unchanged and parent remains a root.
  parent->SetParent(obj);  // cycle refused
  EXPECT_EQ(parent->Parent(), nullptr);
}

TEST_F(LifecycleTest, KeptObjectsSurviveUnloadAndMoveBetweenScenes) {
  LoadScene("[{\"id\": 1, \"name\": \"keep\", \"components\": [" + Rec("k") + "]}, {\"id\": 2, \"name\": \"lose\"}]");
  engine::Scene* scene = engine::SceneManager::Find("Test");
  engine::GameObject* keep = scene->Roots()[0];
  // A handle, because this object dies with its scene; keep may stay a raw pointer since it must
  // survive.
  engine::Ref<engine::GameObject> lose(scene->Roots()[1]);
  engine::KeepAcrossLoads(*keep);
  engine::SceneManager::Unload("Test");
  // Unloading takes effect on the objects by the end of this frame.
  Frames(1);
  EXPECT_FALSE(lose);
  EXPECT_EQ(engine::GameObject::Find("keep"), keep);
  // Kept objects are moved to a scene of their own, which is why unloading Test doesn't reach
  // them. They can still be moved on to an ordinary scene.
  EXPECT_EQ(keep->GetScene()->Name(), "DontDestroyOnLoad");
  engine::Scene& other = engine::SceneManager::CreateEmpty("Other");
  engine::SceneManager::MoveToScene(*keep, other);
  EXPECT_EQ(keep->GetScene(), &other);
}

}  // namespace
