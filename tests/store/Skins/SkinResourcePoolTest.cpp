// The skin pool: part instances by path, reused once recycled, and parts that do not load.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/scene/MeshRenderer.h"
#include "fakes/LogCapture.h"
#include "store/SkinSystem/Interfaces/IMultiRendererBearer.h"
#include "store/Skins/SkinFixture.h"

namespace {

// Drives the pool with a small part asset: a root that carries a bearer and a child that carries
// the mesh renderer. GetResource makes an instance or reuses an idle one, and Recycle switches it
// off and parks it under the pool root until the same path is asked for again. The bearer does
// nothing when recoloured; it is there so the tests can see the interface come back through the
// out parameter. A new pool is made for each test, so the counts start at zero.
class RecolourBearer : public engine::Component, public vantry::Commons::Skins::IMultiRendererBearer {
 public:
  void SetMaterialTo(const std::shared_ptr<engine::Material>&, const std::shared_ptr<engine::Material>&) override {}
  template <class F>
  static void Describe(F&) {}
};
// The part's JSON names its component by this string, so the two must stay equal or the part would
// not load.
ENGINE_REGISTER_COMPONENT(RecolourBearer, "tests.RecolourBearer");

using vantry::Commons::Skins::IMultiRendererBearer;
using vantry::Commons::Skins::SkinResourcePool;

// SetUp writes the same file without the leading "Assets/", so a change to one path needs the
// other changed too.
constexpr const char* kCap = "Assets/Resources/Skins/Rider/Cap.json";

class SkinResourcePoolTest : public testing_support::SkinFixture {
 protected:
  void SetUp() override {
    SkinFixture::SetUp();
    // The renderer sits on a child: the pool finds the first one below the root.
    WriteAsset("Resources/Skins/Rider/Cap.json", R"({"objects": [
      {"id": 1, "name": "Cap", "components": [{"type": "tests.RecolourBearer"}]},
      {"id": 2, "name": "Brim", "parent": 1, "components": [{"type": "engine.render.MeshRenderer"}]}]})");
    pool = std::make_unique<SkinResourcePool>();
  }
  std::unique_ptr<SkinResourcePool> pool;
};

TEST_F(SkinResourcePoolTest, HandsOutActiveInstancesAndTakesThemBackForReuse) {
  IMultiRendererBearer* bearer = nullptr;
  const auto first = pool->GetResource(kCap, bearer);
  ASSERT_TRUE(first);
  EXPECT_NE(bearer, nullptr);
  EXPECT_TRUE(first.object->ActiveSelf());
  EXPECT_EQ(first.renderer, first.object->Children().front()->GetComponent<engine::MeshRenderer>());
  const auto second = pool->GetResource(kCap, bearer);
  EXPECT_NE(first.object, second.object) << "nothing idle: a second instance";
  EXPECT_EQ(pool->InstanceCount(), 2u);

  engine::GameObject* hat = engine::GameObject::Create("HatHolder");
  // Hung under another parent first, so that the check below proves Recycle moves a part back from
  // wherever it was attached.
  first.object->SetParent(hat, false);
  pool->Recycle(*first.object);
  pool->Recycle(*second.object);
  pool->Recycle(*second.object);  // twice must not queue it twice
  EXPECT_FALSE(first.object->ActiveSelf());
  EXPECT_EQ(first.object->Parent(), pool->PoolRoot());
  EXPECT_EQ(pool->IdleCount(kCap), 2u);

  const auto again = pool->GetResource(kCap, bearer);
  const auto againToo = pool->GetResource(kCap, bearer);
  // Idle parts come back in the order they were recycled: first, then second.
  EXPECT_EQ(again.object, first.object);
  EXPECT_EQ(againToo.object, second.object);
  // Four requests have led to two instances and one loaded template.
  EXPECT_EQ(pool->InstanceCount(), 2u);
  EXPECT_EQ(pool->LoadedTemplateCount(), 1u);
}

TEST_F(SkinResourcePoolTest, ThePoolRootOutlivesSceneLoads) {
  ASSERT_NE(pool->PoolRoot(), nullptr);
  EXPECT_EQ(pool->PoolRoot()->Name(), "SkinBuffer");
  // Idle parts hang under this root, so in an ordinary scene they would be lost when that scene is
  // replaced.
  EXPECT_EQ(pool->PoolRoot()->GetScene(), &engine::SceneManager::KeptScene());
}

TEST_F(SkinResourcePoolTest, RecyclingAnObjectThePoolDidNotMakeDestroysIt) {
  engine::GameObject* stranger = engine::GameObject::Create("Ornament");
  // The reference is taken before the recycle and read one step later, so the test never touches
  // the raw pointer of a destroyed object.
  engine::Ref<engine::GameObject> ref(stranger);
  pool->Recycle(*stranger);
  Step();
  EXPECT_FALSE(ref);
}

TEST_F(SkinResourcePoolTest, APartThatDoesNotLoadIsLeftOutWithOneWarning) {
  WriteAsset("Resources/Skins/Rider/Broken.json", R"({"objects": [{"id": 1, "name": "B", "components": [{"type": "no.Such"}]}]})");
  WriteAsset("Resources/Skins/Rider/NotJson.json", "{");
  struct Case {
    const char* path;
  };
  // In order: no such file, an unknown component type, malformed JSON, a path that climbs out with
  // "..", and a path without a "Resources" folder.
  for (const char* path : {"Assets/Resources/Skins/Rider/Missing.json", "Assets/Resources/Skins/Rider/Broken.json",
                           "Assets/Resources/Skins/Rider/NotJson.json", "Assets/Resources/../Cap.json",
                           "Assets/Skins/NoMarker.json"}) {
    // Opened inside the loop so that the warnings counted belong to one path.
    fakes::LogCapture log;
    IMultiRendererBearer* bearer = nullptr;
    EXPECT_FALSE(pool->GetResource(path, bearer)) << path;
    EXPECT_FALSE(pool->GetResource(path, bearer)) << path;
    // Two requests but one warning: the second failure for a path stays silent, so a part asked
    // for again and again does not flood the log.
    EXPECT_EQ(log.Warnings().size(), 1u) << path;
  }
  // A failed load must not leave a half-built instance in the count.
  EXPECT_EQ(pool->InstanceCount(), 0u);
}

}  // namespace
