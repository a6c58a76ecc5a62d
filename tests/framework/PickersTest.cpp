// Pickers and ray probes over the physics bridge's queries, and the sphere cast they use.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "fakes/EngineFixture.h"
#include "fakes/LogCapture.h"
#include "fakes/TestMeshes.h"
#include "framework/Physics/RayCasting/DrawRayCastSegment.h"
#include "framework/Physics/RayCasting/DrawRayCastSegmentForCamera.h"
#include "framework/Physics/RayCasting/SceneObjectPicker.h"
#include "framework/Physics/RayCasting/ScreenRaycaster.h"

namespace {

using namespace engine;
using Commons::Physics::RayCasting::SceneObjectPicker;
using Commons::Physics::RayCasting::ScreenRaycaster;
using vantry::Commons::Physics::RayCasting::DrawRayCastSegment;
using vantry::Commons::Physics::RayCasting::DrawRayCastSegmentForCamera;

// A camera at the origin looking down -y: every screen point gives the same ray.
struct DownCamera {
  struct Ray {
    Vector3 origin, direction;
  };
  // Rays start at y = 10, so the distance of a hit is 10 less the height at which the cast stops.
  Vector3 origin{0, 10, 0};
  Ray ScreenPointToRay(Vector2) const { return {origin, {0, -1, 0}}; }
};

class PickersTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Installed after the base set-up, so the bridge is in place before a test creates its
    // colliders.
    Physics::Install();
  }
  GameObject* Sphere(const char* name, const Vector3& at, float radius, int layer = 0) {
    GameObject* o = GameObject::Create(name);
    o->SetLayer(layer);
    o->GetTransform().SetPosition(at);
    o->AddComponent<SphereCollider>()->SetRadius(radius);
    return o;
  }
};

TEST_F(PickersTest, SphereCastTouchesEachShapeAtItsFirstContact) {
  struct Case {
    const char* name;
    std::function<void()> build;
    // How far the centre of the cast sphere travels before touching. The unit sphere's top is at y
    // = 1 and the cast radius is 0.5, so the centre stops at 1.5 after 8.5 units.
    float distance;
    // The contact lies on the surface of the shape that was hit, not at the centre of the cast
    // sphere.
    Vector3 point;
  };
  const Case cases[] = {
      {"sphere", [&] { Sphere("s", {0, 0, 0}, 1); }, 10 - 1 - 0.5f, {0, 1, 0}},
      {"box",
       [&] {
         GameObject* o = GameObject::Create("b");
         o->AddComponent<BoxCollider>()->SetSize({4, 2, 4});
       },
       10 - 1 - 0.5f, {0, 1, 0}},
      {"capsule lying along x, cast off its axis",
       [&] {
         GameObject* o = GameObject::Create("c");
         // Shifted along its own axis, so the cast at x = 0 meets the capsule away from its
         // middle, where its top is still at y = 0.5.
         o->GetTransform().SetPosition({-1.5f, 0, 0});
         auto* c = o->AddComponent<CapsuleCollider>();
         c->SetDirection(0);
         c->SetRadius(0.5f);
         c->SetHeight(4);
       },
       10 - 0.5f - 0.5f, {0, 0.5f, 0}},
      {"mesh floor",
       [&] {
         GameObject* o = GameObject::Create("m");
         o->AddComponent<MeshCollider>()->SetMesh(palomir::testing::BoxMesh({-5, -1, -5}, {5, 0, 5}));
       },
       10 - 0.5f, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    // Runs the set-up again for each case. A shape left from the case before would add a hit, and
    // the expected count of 1 would fail.
    SetUp();
    c.build();
    RaycastHit hits[2];
    ASSERT_EQ(Physics::SphereCast({0, 10, 0}, 0.5f, {0, -1, 0}, 20, hits), 1) << c.name;
    EXPECT_NEAR(hits[0].distance, c.distance, 2e-3f) << c.name;
    EXPECT_NEAR(glm::distance(hits[0].point, c.point), 0.0f, 2e-3f) << c.name;
    EXPECT_NEAR(hits[0].normal.y, 1.0f, 1e-3f) << c.name;
  }
}

TEST_F(PickersTest, SphereCastKeepsTheNearestFiltersAndSkipsWhatItStartsIn) {
  // With both radii at 0.5 a sphere is touched when the centres are 1 apart. That gives distances
  // of 3 for the trigger, about 5.05 for near, which is 0.3 off the line, and 9 for far. The cast
  // starts within the sphere named inside, which must give no hit.
  Sphere("far", {0, 0, 0}, 0.5f);
  Sphere("near", {0.3f, 4, 0}, 0.5f, 3);
  Sphere("inside", {0, 10, 0}, 2);
  GameObject* trigger = Sphere("trigger", {0, 6, 0}, 0.5f);
  trigger->GetComponent<SphereCollider>()->SetTrigger(true);
  // With a single slot, the query has to keep the nearest hit and not just the first one it comes
  // across.
  RaycastHit hits[1];
  ASSERT_EQ(Physics::SphereCast({0, 10, 0}, 0.5f, {0, -1, 0}, 20, hits), 1);
  EXPECT_EQ(hits[0].Object(), trigger);
  // The last argument leaves triggers out, which uncovers near behind the trigger.
  ASSERT_EQ(Physics::SphereCast({0, 10, 0}, 0.5f, {0, -1, 0}, 20, hits, Physics::kAllLayers, false), 1);
  EXPECT_EQ(hits[0].Object()->Name(), "near");
  // Taking layer 3 out of the mask removes near as well, so far is the nearest left.
  ASSERT_EQ(Physics::SphereCast({0, 10, 0}, 0.5f, {0, -1, 0}, 20, hits, ~Layers::Mask(3), false), 1);
  EXPECT_EQ(hits[0].Object()->Name(), "far");
  RaycastHit all[8];
  // Three of the four spheres, since the one around the start is skipped.
  EXPECT_EQ(Physics::SphereCast({0, 10, 0}, 0.5f, {0, -1, 0}, 20, all), 3);
  // A zero direction has no line to follow and gives no hits.
  EXPECT_EQ(Physics::SphereCast({0, 10, 0}, 0.5f, {0, 0, 0}, 20, all), 0);
}

TEST(PickerRule, ALaterHitWinsOnlyWhenNearerAlongTheRayAndToItsLine) {
  struct Case {
    const char* name;
    Vector3 first, second;
    int expected;
  };
  // The ray runs from the origin along +z.
  const Case cases[] = {
      {"second nearer along but farther from the line", {0.1f, 0, 5}, {1, 0, 3}, 0},
      {"second nearer on both counts", {0.5f, 0, 5}, {0.1f, 0, 3}, 1},
      {"second nearer to the line but farther along", {0.5f, 0, 3}, {0.1f, 0, 5}, 0},
      {"behind the origin counts as along 0", {0.5f, 0, 3}, {0.1f, 0, -2}, 1},
  };
  for (const Case& c : cases) {
    RaycastHit hits[2];
    hits[0].point = c.first;
    hits[1].point = c.second;
    // Only the points are filled in, as the choice rests on them. A later hit must win on both
    // counts, so the order of the buffer matters: in the first case swapping the points would keep
    // the other one, because neither beats the other on both.
    EXPECT_EQ(SceneObjectPicker::NearestHit(hits, 2, {0, 0, 0}, {0, 0, 1}), c.expected) << c.name;
  }
}

TEST_F(PickersTest, PickReturnsTheOnlyHitOrTheRulesChoiceAndNothingWithoutAHit) {
  SceneObjectPicker picker;
  picker.radius = 0.5f;
  picker.maxDistance = 30;
  picker.maxHitCount = 4;
  picker.hitLayerMask = Physics::kAllLayers;
  picker.Initialize();
  const DownCamera camera;
  EXPECT_EQ(picker.Pick(camera, {100, 200, 0}), nullptr);
  GameObject* low = Sphere("low", {0, 0, 0}, 0.5f);
  EXPECT_EQ(picker.Pick(camera, {100, 200, 0}), low);
  // The query gives hits nearest first, so the first of them is the rule's starting choice.
  GameObject* side = Sphere("side", {0.9f, 5, 0}, 0.5f);
  // side is touched after about 4.56 units at a point 0.45 off the line; low is touched after 9
  // units, right on it. low is nearer to the line but farther along, so it cannot replace side.
  EXPECT_EQ(picker.Pick(camera, {100, 200, 0}), side);
  picker.Clear();
  // Clear has to empty the entries, or the buffer would go on pointing at colliders from the last
  // pick.
  EXPECT_EQ(picker.HitResults()[0].collider, nullptr);
}

TEST_F(PickersTest, CastReturnsNoneOrTheReusedBufferWithTrailingEmpties) {
  ScreenRaycaster caster;
  caster.maxRayDistance = 30;
  caster.maxHitCount = 4;
  caster.hitLayerMask = Physics::kAllLayers;
  caster.SetAssetName("settings/Caster");
  caster.Initialize();
  const DownCamera camera;
  // No hit gives a null pointer, not an empty list, so callers must test the pointer first.
  EXPECT_EQ(caster.Cast(camera, {1, 2, 3}), nullptr);
  GameObject* a = Sphere("a", {0, 0, 0}, 0.5f);
  GameObject* b = Sphere("b", {0, 4, 0}, 0.5f);
  const ScreenRaycaster::Objects* hits = caster.Cast(camera, {1, 2, 3});
  ASSERT_NE(hits, nullptr);
  // The size is maxHitCount, not the number of hits. Callers must check each entry, as the two
  // hits here are followed by empty ones.
  ASSERT_EQ(hits->size(), 4u);
  EXPECT_EQ((*hits)[0].Get(), b);
  EXPECT_EQ((*hits)[1].Get(), a);
  EXPECT_EQ((*hits)[2].Get(), nullptr);
  // The next cast overwrites the list, so a caller that wants to keep a result has to copy it.
  EXPECT_EQ(caster.Cast(camera, {1, 2, 3}), hits);  // the same list, reused
  fakes::LogCapture log;
  caster.maxHitCount = 1;
  // A second Initialize warns but still takes effect: the new count of 1 shows in the size of the
  // list below.
  caster.Initialize();
  ASSERT_EQ(log.Warnings().size(), 1u);
  EXPECT_EQ(log.Warnings()[0],
            "ScreenRaycaster (with asset name settings/Caster) has already been initialized. Make sure that the "
            "recurrent call to Initialize() is intentional");
  EXPECT_EQ(caster.Cast(camera, {1, 2, 3})->size(), 1u);
}

TEST_F(PickersTest, ProbesSeeTheirOwnLayerAndTakeANewRangeOnTheNextStep) {
  GameObject* target = Sphere("target", {0, 0, 5}, 0.5f, 12);
  GameObject* probeObject = GameObject::Create("probe");
  GameObject* end = GameObject::CreateChild(*probeObject, "end");
  auto* probe = probeObject->AddComponent<DrawRayCastSegment>();
  probe->SetRayEnd(end);
  probe->SetRange(3);
  GameObject* cameraProbeObject = GameObject::Create("cameraProbe");
  auto* cameraProbe = cameraProbeObject->AddComponent<DrawRayCastSegmentForCamera>();
  cameraProbe->SetRange(10);
  Frames(1, 0.02f);
  // Each probe looks at one layer of its own. The target is on layer 12, which only the first
  // probe's mask contains.
  EXPECT_EQ(probe->MaskValue(), 1 << 12);
  EXPECT_EQ(cameraProbe->MaskValue(), 1 << 11);
  EXPECT_FALSE(probe->Detected());
  // The end marker is placed at the full range even though nothing was hit. The target's near side
  // is at 4.5, beyond the range of 3.
  EXPECT_EQ(end->GetTransform().LocalPosition(), Vector3(0, 0, 3));
  EXPECT_FALSE(cameraProbe->Detected());  // wrong layer
  probe->SetRange(6);
  // The new range is used from the next step on, so a frame has to pass before the probe can find
  // the target.
  Frames(1, 0.02f);
  EXPECT_TRUE(probe->Detected());
  EXPECT_NEAR(probe->RayHitDistance(), 4.5f, 1e-4f);
  EXPECT_EQ(probe->ObjectInRange(), target);
  target->SetActive(false);
  Frames(1, 0.02f);
  EXPECT_FALSE(probe->Detected());
  // The distance is meaningful only while Detected() is true, because losing the target does not
  // reset it.
  EXPECT_NEAR(probe->RayHitDistance(), 4.5f, 1e-4f);  // kept from the last hit
}

}  // namespace
