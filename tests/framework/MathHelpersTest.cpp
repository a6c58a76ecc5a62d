// Interpolation, damping, integer vectors, layer masks and the engine utilities of the framework.
#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/math/MathHelpers.h"
#include "fakes/EngineFixture.h"
#include "fakes/LogCapture.h"
#include "fakes/TestMeshes.h"
#include "framework/Extensions/TransformExtensions.h"
#include "framework/Utility/EngineUtility.h"
#include "framework/Utility/LayerMask/LayerMaskUtils.h"
#include "framework/Utility/Math/Dampening.h"
#include "framework/Utility/Math/Lerp.h"
#include "framework/Utility/Math/VectorInt2.h"
#include "framework/Utility/Math/VectorInt3.h"

namespace {

using namespace vantry::Commons::Utility::Math;
using vantry::Commons::Extensions::TransformExtensions;
using vantry::Commons::Utility::EngineUtility;
using LayerMaskPack = vantry::Commons::Utility::LayerMask::LayerMaskUtils::LayerMaskPack;

TEST(LerpTest, CurvesAtTheirTellingPoints) {
  struct Case {
    const char* name;
    float got, expected;
  };
  const Case cases[] = {
      {"Classic does not clamp", Lerp::Classic(0, 10, 1.5f), 15},
      {"SmoothStep(0.5)", Lerp::SmoothStep(0.5f), 0.5f},
      {"SmootherStep(0.5)", Lerp::SmootherStep(0.5f), 0.5f},
      {"SmootherStep(0.25)", Lerp::SmootherStep(0.25f), 0.103515625f},
      {"SinIn(1)", Lerp::SinIn(1), 1},
      {"SinOut(1)", Lerp::SinOut(1), 1},
      {"QuadraticIn(-1)", Lerp::QuadraticIn(-1), 1},
      {"Extended applies the easing to the percent", Lerp::Extended(2, 4, 0.5f, &Lerp::QuadraticIn), 2.5f},
      {"Extended without an easing gives start", Lerp::Extended(3, 10, 0.7f, nullptr), 3},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.got, c.expected, 1e-6f) << c.name;
}

// The value moves by the share step / time of the remaining distance: 10 towards 0 with 0.1 / 1
// gives 9. Equal step and time land on the target exactly. The share is not clamped, so 1.5 / 1
// carries 10 past 0 to -5.
TEST(DampeningTest, InertialStepsAFractionOfTheWayAndLandsWhenTheStepEqualsTheTime) {
  EXPECT_NEAR(Dampening::Inertial(10.0f, 0.0f, 1, 0.1f), 9.0f, 1e-6f);
  EXPECT_EQ(Dampening::Inertial(10.0f, 4.0f, 0.5f, 0.5f), 4.0f);
  EXPECT_NEAR(Dampening::Inertial(10.0f, 0.0f, 1, 1.5f), -5.0f, 1e-6f);  // overshoots
  const glm::vec3 v = Dampening::Inertial(glm::vec3(10, 20, -10), glm::vec3(0), 1, 0.1f);
  EXPECT_NEAR(v.y, 18.0f, 1e-5f);
  EXPECT_NEAR(v.z, -9.0f, 1e-5f);
}

// The speed is passed by reference and updated on each call, so the caller must keep it between
// steps. The first call returns 5 unchanged and sets the speed to about -2.17; the second moves by
// -2.17 * 0.1 to about 4.78.
TEST(DampeningTest, SmoothMovesWithTheSpeedFromBeforeTheStep) {
  float speed = 0;
  EXPECT_EQ(Dampening::Smooth(5.0f, 0.0f, speed, 1.0f, 0.1f), 5.0f);  // zero incoming speed: no move yet
  // speed = -d / k * dt with k = 0.36 * 0.64
  EXPECT_NEAR(speed, -5.0f / (0.36f * 0.64f) * 0.1f, 1e-4f);
  // Saved because the next call overwrites speed, while the expected position depends on the old
  // value.
  const float before = speed;
  EXPECT_NEAR(Dampening::Smooth(5.0f, 0.0f, speed, 1.0f, 0.1f), 5.0f + before * 0.1f, 1e-5f);
  glm::vec3 speed3(0);
  EXPECT_EQ(Dampening::Smooth(glm::vec3(1, 2, 3), glm::vec3(0), speed3, 1, 0.1f), glm::vec3(1, 2, 3));
  // z starts farther from the target than x, so it picks up the larger negative speed.
  EXPECT_LT(speed3.z, speed3.x);
}

// Swapped components share a hash, so hash containers rely on equality to tell them apart; the set
// below keeps 2 of its 3 entries. The first distance is |1 + 3| + |-2 - 4| = 10.
TEST(VectorIntTest, TextHashArithmeticAndDistance) {
  EXPECT_EQ(VectorInt2(3, -1).ToString(), "(3, -1)");
  EXPECT_EQ(VectorInt3(3, -1, 0).ToString(), "(3, -1, 0)");
  EXPECT_EQ(VectorInt2(1, 2).GetHashCode(), VectorInt2(2, 1).GetHashCode());
  EXPECT_NE(VectorInt2(1, 2), VectorInt2(2, 1));
  EXPECT_EQ(VectorInt3(1, 2, 4).GetHashCode(), 7);
  EXPECT_EQ(VectorInt2::Manhattan({1, -2}, {-3, 4}), 10);
  EXPECT_EQ(VectorInt3::Manhattan({1, 1, 1}, {1, 1, -2}), 3);
  EXPECT_EQ(VectorInt2(INT32_MAX, 0) + VectorInt2(1, 0), VectorInt2(INT32_MIN, 0));  // wraps, no UB
  EXPECT_EQ(VectorInt3(INT32_MIN, 0, 5) - VectorInt3(1, 0, 2), VectorInt3(INT32_MAX, 0, 3));
  std::unordered_set<VectorInt2> set{{1, 2}, {2, 1}, {1, 2}};
  EXPECT_EQ(set.size(), 2u);
}

class LayerMaskTest : public testing_support::EngineFixture {};

// Default is layer 0 and adds 1, layer 2 adds 4, together 5. Inverting flips all 32 flags, so the
// signed value becomes -6.
TEST_F(LayerMaskTest, PackValueAndInversion) {
  LayerMaskPack pack;
  EXPECT_EQ(pack.Value(), 0);
  pack.SetLayerMask("Default", true);
  pack.SetLayer(2, true);
  EXPECT_EQ(pack.Value(), 5);
  pack.Invert();
  EXPECT_EQ(static_cast<uint32_t>(pack.Value()), ~5u);
  EXPECT_LT(pack.Value(), 0);  // flag 31 is the sign bit
}

TEST_F(LayerMaskTest, UnknownLayerNamesAreSkippedWithAWarningNotTurnedIntoLayer31) {
  engine::Layers::SetName(8, "Rail");
  fakes::LogCapture log;
  const std::vector<std::string> names{"Rail", "NoSuchLayer", "Default"};
  // Layer 8 gives 256 and Default gives 1. The unknown name between them adds nothing and does not
  // stop the loop.
  EXPECT_EQ(EngineUtility::ComputeLayerMask(names), (1u << 8) | 1u);
  EXPECT_EQ(EngineUtility::ComputeLayerMask({}), 0u);
  LayerMaskPack pack;
  pack.SetLayerMask("NoSuchLayer", true);
  EXPECT_EQ(pack.Value(), 0);
  // One warning comes from ComputeLayerMask and one from the pack; the empty list causes none.
  ASSERT_EQ(log.Warnings().size(), 2u);
  EXPECT_NE(log.Warnings()[0].find("NoSuchLayer"), std::string::npos);
}

// The extension must come after the last "/", though a path needs no "/" at all. An empty string
// means that a name was found but has no characters, while nullopt means that the path does not
// fit the pattern.
TEST(EngineUtilityTest, SceneNamesFromPaths) {
  struct Case {
    const char* path;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"folders/Level_3.json", "Level_3"},
      {"Level_3.json", "Level_3"},
      {"a/b/.json", ""},
      {"Level_3", std::nullopt},          // neither a "/" nor the extension
      {"folders/Level_3", std::nullopt},  // a "/" without the extension
      {"x.json/Level_3", std::nullopt},   // the extension before the last "/"
  };
  for (const Case& c : cases) EXPECT_EQ(EngineUtility::ExtractSceneNameFromPath(c.path), c.expected) << c.path;
}

TEST(EngineUtilityTest, MeshVolumeIsSignedByWinding) {
  engine::MeshData cube = palomir::testing::BoxMeshData({0, 0, 0}, {1, 1, 1});
  EXPECT_NEAR(EngineUtility::ComputeMeshVolume(cube), 1.0f, 1e-5f);
  // Swapping two corners of each triangle reverses its winding and turns the cube inside out,
  // which flips the sign of the volume but keeps its size.
  for (size_t i = 0; i < cube.indices.size(); i += 3) std::swap(cube.indices[i + 1], cube.indices[i + 2]);
  EXPECT_NEAR(EngineUtility::ComputeMeshVolume(cube), -1.0f, 1e-5f);
  // One extra index leaves an incomplete triangle, so the count is no longer a multiple of 3.
  cube.indices.push_back(0);
  EXPECT_THROW(EngineUtility::ComputeMeshVolume(cube), std::invalid_argument);
}

// mu returns the position along the line as a share of a to b: x = 3 on a line of length 2 gives
// 1.5, and x = -1 gives -0.5. With clamping, mu itself is limited too, not only the returned
// point.
TEST(EngineUtilityTest, ProjectPointOnLineClampsOnlyWhenAsked) {
  float mu = 0;
  const engine::Vector3 a(0, 0, 0), b(2, 0, 0);
  EXPECT_EQ(EngineUtility::ProjectPointOnLine({3, 1, 0}, a, b, mu, true), b);
  EXPECT_EQ(mu, 1.0f);
  EXPECT_EQ(EngineUtility::ProjectPointOnLine({3, 1, 0}, a, b, mu, false), engine::Vector3(3, 0, 0));
  EXPECT_EQ(mu, 1.5f);
  EXPECT_EQ(EngineUtility::ProjectPointOnLine({-1, 1, 0}, a, b, mu, false), engine::Vector3(-1, 0, 0));
  EXPECT_EQ(mu, -0.5f);
}

TEST(EngineUtilityTest, MatrixDecompositionReadsColumns) {
  const engine::Quaternion q = engine::Euler({10, 70, -20});
  // The three scales differ, so reading rows instead of columns, or mixing up the axes, would
  // show.
  const engine::Matrix4x4 m = engine::TRS({1, 2, 3}, q, {2, 3, 4});
  EXPECT_EQ(EngineUtility::ExtractTranslation(m), engine::Vector3(1, 2, 3));
  const engine::Vector3 s = EngineUtility::ExtractScale(m);
  EXPECT_NEAR(s.x, 2, 1e-5f);
  EXPECT_NEAR(s.y, 3, 1e-5f);
  EXPECT_NEAR(s.z, 4, 1e-5f);
  const engine::Quaternion r = EngineUtility::ExtractRotation(m);
  // q and -q are the same rotation, so the sign of the dot product is ignored.
  EXPECT_NEAR(std::abs(glm::dot(r, q)), 1.0f, 1e-5f);
}

class EngineUtilitySceneTest : public testing_support::EngineFixture {};

struct Marker : engine::Component {};

// The result has one slot per tagged object, and b gets nullptr because it has no Marker. Callers
// must therefore check the entries. A tag without matches leaves the old array in place instead of
// emptying it.
TEST_F(EngineUtilitySceneTest, CacheObjectsWithTagKeepsThePreviousArrayWhenNothingMatches) {
  engine::GameObject* a = engine::GameObject::Create("a");
  a->SetTag("Coin");
  auto* marker = a->AddComponent<Marker>();
  engine::GameObject* b = engine::GameObject::Create("b");
  b->SetTag("Coin");
  std::vector<Marker*> cache;
  EngineUtility::CacheObjectsWithTag("Coin", cache);
  EXPECT_EQ(cache, (std::vector<Marker*>{marker, nullptr}));
  EngineUtility::CacheObjectsWithTag("Nothing", cache);
  EXPECT_EQ(cache.size(), 2u);
}

// Both references test as false, so a plain check cannot separate them. Only the one that was
// never assigned counts as a true null; the other still remembers a destroyed object.
TEST_F(EngineUtilitySceneTest, TrueNullTellsEmptyFromDestroyed) {
  engine::GameObject* a = engine::GameObject::Create("a");
  engine::Ref<engine::GameObject> ref(a);
  engine::DestroyImmediate(a);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(EngineUtility::IsTrueNull(ref));
  EXPECT_TRUE(EngineUtility::IsTrueNull(engine::Ref<engine::GameObject>()));
}

// tip hangs below mid, which adds its own offset and a 90 degree turn, so a result that ignored
// the object in between would miss the target. Position and rotation are both checked in world
// space.
TEST_F(EngineUtilitySceneTest, SnapChildPutsTheChildAtTheTargetPose) {
  engine::GameObject* root = engine::GameObject::Create("root");
  root->GetTransform().SetPosition({5, 0, 0});
  engine::GameObject* mid = engine::GameObject::CreateChild(*root, "mid");
  mid->GetTransform().SetLocalPosition({0, 1, 0});
  mid->GetTransform().SetLocalRotation(engine::Euler({0, 90, 0}));
  engine::GameObject* tip = engine::GameObject::CreateChild(*mid, "tip");
  tip->GetTransform().SetLocalPosition({0, 0, 2});
  const engine::Vector3 target(-3, 4, 7);
  const engine::Quaternion targetRotation = engine::Euler({0, 30, 10});
  TransformExtensions::SnapChild(root->GetTransform(), tip->GetTransform(), target, targetRotation);
  const engine::Vector3 p = tip->GetTransform().Position();
  EXPECT_NEAR(glm::distance(p, target), 0.0f, 1e-4f);
  EXPECT_NEAR(std::abs(glm::dot(tip->GetTransform().Rotation(), targetRotation)), 1.0f, 1e-5f);
  // root has no parent, so there is no matrix to give and the call throws.
  EXPECT_THROW(TransformExtensions::GetLocalToParentMatrix(root->GetTransform()), std::logic_error);
}

}  // namespace
