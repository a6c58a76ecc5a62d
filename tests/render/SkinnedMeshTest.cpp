/*
 * Tests skinning from the arithmetic up to the scene. The first tests work on a hand-built
 * two-bone mesh and check weight limiting, blending and validation. The next build meshes from an
 * asset description and check weights and error texts. The fixture then writes asset files,
 * instantiates a figure from them and checks its renderers when bound, unbound and drawn through
 * the scene renderer. Expected positions follow from bone world matrix times bind pose, blended by
 * vertex weight.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/Assets.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/SkinnedMesh.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/SceneRenderer.h"
#include "engine/render/scene/SkinnedMeshAsset.h"
#include "engine/render/scene/SkinnedMeshRenderer.h"
#include "fakes/EngineFixture.h"
#include "fakes/LogCapture.h"

namespace {

using engine::BoneWeight;
using engine::SkinnedMesh;

// Two bones along +y: "Root" at the origin and "Tip" at y = 1. One vertex at y = 2, weighted to
// both bones in the given split.
SkinnedMesh TwoBoneMesh(BoneWeight weight) {
  SkinnedMesh mesh;
  // The three vertices coincide, so each shows the same result. Normals are given explicitly
  // because a triangle without area has no face normal to derive.
  mesh.bindMesh = engine::Mesh({{0, 2, 0}, {0, 2, 0}, {0, 2, 0}}, {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}}, {}, {0, 1, 2});
  mesh.weights.assign(3, weight);
  // A bind pose moves a vertex from mesh space into its bone's space. For the tip, whose head is
  // at y = 1, the vertex at y = 2 becomes y = 1.
  mesh.bindposes = {glm::mat4(1.0f), glm::translate(glm::mat4(1.0f), glm::vec3(0, -1, 0))};
  mesh.boneNames = {"Root", "Tip"};
  return mesh;
}

glm::mat4 At(glm::vec3 position, float degreesAboutZ = 0.0f) {
  // The rotation is applied first and the translation second, so a bone turns about its own head
  // and not about the world origin.
  return glm::rotate(glm::translate(glm::mat4(1.0f), position), glm::radians(degreesAboutZ), glm::vec3(0, 0, 1));
}

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace

TEST(SkinnedMesh, LimitKeepsTheStrongestBonesAndRenormalises) {
  // Keeping two bones leaves 0.5 and 0.3, which are divided by their sum of 0.8 to give 0.625 and
  // 0.375. A request for 0 is treated as 1.
  const BoneWeight four{{3, 1, 2, 0}, {0.5f, 0.3f, 0.15f, 0.05f}};
  struct Case {
    int bonesPerVertex;
    std::array<float, 4> expected;
  } cases[] = {
      {1, {1, 0, 0, 0}},
      {2, {0.625f, 0.375f, 0, 0}},
      {3, {0.625f, 0.375f, 0, 0}},  // only 1, 2 and 4 exist; 3 blends two
      {4, {0.5f, 0.3f, 0.15f, 0.05f}},
      {0, {1, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bonesPerVertex);
    const BoneWeight out = SkinnedMesh::Limit(four, c.bonesPerVertex);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(out.weight[k], c.expected[k], 1e-6f);
    // The bone indices stay as they were. Dropped bones are marked by a weight of zero alone.
    EXPECT_EQ(out.bone, four.bone) << "bone order is kept";
  }
  // Zero weights cannot be rescaled to a sum of one, so the first bone gets the full weight.
  EXPECT_EQ(SkinnedMesh::Limit(BoneWeight{{0, 0, 0, 0}, {0, 0, 0, 0}}, 4).weight[0], 1.0f)
      << "a vertex with no weight follows its first bone rather than collapsing to the origin";
}

TEST(SkinnedMesh, AVertexFollowsItsBonesBlendedByWeight) {
  // The tip bone turns 90 degrees about z: a vertex one unit above it swings to x = -1.
  const SkinnedMesh bind = TwoBoneMesh({});
  // Each skinning matrix is the bone's world matrix times its bind pose. On the tip, (0, 2, 0)
  // becomes (0, 1, 0) in bone space, turns to (-1, 0, 0), and moves to (-1, 1, 0).
  const glm::mat4 skin[] = {At({0, 0, 0}) * bind.bindposes[0], At({0, 1, 0}, 90.0f) * bind.bindposes[1]};
  struct Case {
    const char* name;
    // Blending averages the two rigid results, (0, 2, 0) on the root and (-1, 1, 0) on the tip.
    // Equal weights give (-0.5, 1.5, 0), and a quarter on the tip gives (-0.25, 1.75, 0).
    BoneWeight weight;
    int bonesPerVertex;
    glm::vec3 expected;
  } cases[] = {
      {"rigid on the root", {{0, 1, 0, 0}, {1, 0, 0, 0}}, 4, {0, 2, 0}},
      {"rigid on the tip", {{1, 0, 0, 0}, {1, 0, 0, 0}}, 4, {-1, 1, 0}},
      {"half and half", {{0, 1, 0, 0}, {0.5f, 0.5f, 0, 0}}, 4, {-0.5f, 1.5f, 0}},
      {"the tip's quarter dropped at one bone", {{0, 1, 0, 0}, {0.75f, 0.25f, 0, 0}}, 1, {0, 2, 0}},
      {"the tip's quarter kept at two bones", {{0, 1, 0, 0}, {0.75f, 0.25f, 0, 0}}, 2, {-0.25f, 1.75f, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SkinnedMesh mesh = TwoBoneMesh(c.weight);
    std::vector<glm::vec3> positions, normals;
    mesh.Skin(skin, c.bonesPerVertex, positions, normals);
    ASSERT_EQ(positions.size(), 3u);
    ExpectNear(positions[0], c.expected);
    // The half and half case needs renormalising: the average of two normals at right angles is
    // only about 0.707 long.
    EXPECT_NEAR(glm::length(normals[0]), 1.0f, 1e-5f) << "normals stay unit length";
  }
}

TEST(SkinnedMesh, ValidateRefusesWeightsThatDoNotFitTheMesh) {
  SkinnedMesh fewer = TwoBoneMesh({});
  // Leaves two weights for three vertices.
  fewer.weights.pop_back();
  EXPECT_THROW(fewer.Validate(), std::invalid_argument);
  // The mesh has bones 0 and 1, so index 2 is the first one out of range.
  SkinnedMesh outside = TwoBoneMesh({{2, 0, 0, 0}, {1, 0, 0, 0}});
  EXPECT_THROW(outside.Validate(), std::invalid_argument);
  EXPECT_NO_THROW(TwoBoneMesh({{1, 0, 0, 0}, {1, 0, 0, 0}}).Validate());
}

namespace {

// An arm of two bones along +y (upper 0..0.5, lower 0.5..1) covered by one capsule.
engine::SkinnedMeshAsset Arm() {
  engine::SkinnedMeshAsset asset;
  // A bone is a segment from head to tail. The lower one starts where the upper one ends, so the
  // joint lies at y = 0.5.
  asset.bones = {{"Upper", {0, 0, 0}, {0, 0.5f, 0}}, {"Lower", {0, 0.5f, 0}, {0, 1, 0}}};
  engine::SkinnedMeshAsset::Piece sleeve;
  sleeve.shape = engine::MeshShape::Capsule;
  sleeve.from = {0, 0, 0};
  sleeve.to = {0, 1, 0};
  sleeve.radius = 0.1f;
  // Naming both bones lets the sleeve's weights pass from one to the other along its length.
  sleeve.bones = {"Upper", "Lower"};
  engine::SkinnedMeshAsset::Piece hand;
  hand.shape = engine::MeshShape::Sphere;
  hand.center = {0, 1.1f, 0};
  hand.size = glm::vec3(0.2f);
  hand.bones = {"Lower"};
  // One fixed texture coordinate for the whole piece, which the weighting test uses to recognise
  // the hand's vertices.
  hand.uv = {0.25f, 0.75f};
  asset.pieces = {sleeve, hand};
  return asset;
}

// The weight of bone b at a vertex (0 when the vertex does not name it).
float WeightOf(const BoneWeight& w, int b) {
  // Sums over the four slots because the same bone index can appear more than once. Unused slots
  // hold an index too, but with zero weight.
  float sum = 0.0f;
  for (int k = 0; k < 4; ++k)
    if (w.bone[k] == b) sum += w.weight[k];
  return sum;
}

}  // namespace

TEST(SkinnedMeshAsset, PiecesAreWeightedToTheNearestBoneSegments) {
  const SkinnedMesh mesh = Arm().Build("arm");
  ASSERT_EQ(mesh.weights.size(), mesh.bindMesh.Positions().size());
  EXPECT_EQ(mesh.boneNames, (std::vector<std::string>{"Upper", "Lower"}));
  bool sawUpper = false, sawLower = false, sawJoint = false;
  for (size_t v = 0; v < mesh.weights.size(); ++v) {
    const glm::vec3 p = mesh.bindMesh.Positions()[v];
    const float upper = WeightOf(mesh.weights[v], 0), lower = WeightOf(mesh.weights[v], 1);
    EXPECT_NEAR(upper + lower, 1.0f, 1e-5f);
    // Exact comparison works because 0.25 and 0.75 are represented exactly as floats.
    if (mesh.bindMesh.Uvs()[v] == glm::vec2(0.25f, 0.75f)) {
      EXPECT_EQ(lower, 1.0f) << "a piece with one bone is rigid on it";
      continue;
    }
    // The bands for the two halves stay at least 0.15 away from the joint at 0.5, where the
    // weights are expected to be mixed.
    if (p.y > 0.15f && p.y < 0.35f) {
      sawUpper = true;
      EXPECT_GT(upper, 0.9f) << "mid upper arm at y " << p.y;
    }
    if (p.y > 0.65f && p.y < 0.85f) {
      sawLower = true;
      EXPECT_GT(lower, 0.9f) << "mid lower arm at y " << p.y;
    }
    // Near the elbow both segments are almost equally close, so each weight should lie between 0.4
    // and 0.6.
    if (std::abs(p.y - 0.5f) < 0.035f) {
      sawJoint = true;
      EXPECT_NEAR(upper, 0.5f, 0.1f) << "the elbow blends both";
    }
  }
  // The checks above run only for vertices that fall inside a band. These flags make sure that
  // each band had at least one.
  EXPECT_TRUE(sawUpper && sawLower && sawJoint) << "the capsule has rings at those heights";
  EXPECT_EQ(mesh.bindposes[1], glm::translate(glm::mat4(1.0f), glm::vec3(0, -0.5f, 0)))
      << "a bone's bind pose takes its head to the origin";
}

TEST(SkinnedMeshAsset, FaultsNameTheFileAndTheField) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing. Each one damages a
    // single field of a fresh arm.
    void (*spoil)(engine::SkinnedMeshAsset&);
    const char* expected;
  } cases[] = {
      {"unknown bone", [](engine::SkinnedMeshAsset& a) { a.pieces[1].bones = {"Wrist"}; },
       "meshes/Arm.json: field 'pieces[1].bones': no bone \"Wrist\""},
      {"bone twice", [](engine::SkinnedMeshAsset& a) { a.bones[1].name = "Upper"; },
       "field 'bones[1].name': bone \"Upper\" is listed twice"},
      {"no bones", [](engine::SkinnedMeshAsset& a) { a.bones.clear(); }, "field 'bones'"},
      {"a tube", [](engine::SkinnedMeshAsset& a) { a.pieces[0].shape = engine::MeshShape::Tube; },
       "field 'pieces[0].shape'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::SkinnedMeshAsset asset = Arm();
    c.spoil(asset);
    try {
      // The path is passed in just for the messages, since the asset was built in memory and not
      // read from a file.
      asset.Build("meshes/Arm.json");
      ADD_FAILURE() << "built";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
}

namespace {

// The capsule covers only the forearm, from y = 0.5 to 1 with radius 0.1. Its round ends reach
// beyond both points, so the top is at 1.1.
constexpr const char* kArmMesh = R"({
  "bones": [{"name": "Upper", "head": [0, 0, 0], "tail": [0, 0.5, 0]},
            {"name": "Lower", "head": [0, 0.5, 0], "tail": [0, 1, 0]}],
  "pieces": [{"shape": "Capsule", "from": [0, 0.5, 0], "to": [0, 1, 0], "radius": 0.1, "bones": ["Lower"]}]
})";

// A rig of two bones, the arm's renderer bound to them, and a second renderer with no bones.
constexpr const char* kArmTemplate = R"({"objects": [
  {"id": 1, "name": "Figure", "position": [10, 0, 0], "components": []},
  {"id": 2, "name": "Upper", "parent": 1, "components": []},
  {"id": 3, "name": "Lower", "parent": 2, "position": [0, 0.5, 0], "components": []},
  {"id": 4, "name": "Arm", "parent": 1, "components": [
    {"id": 5, "type": "engine.render.SkinnedMeshRenderer",
     "fields": {"mesh": "meshes/Arm", "material": "materials/Plain", "bones": [{"ref": 2}, {"ref": 3}], "rootBone": {"ref": 2}}}]},
  {"id": 6, "name": "Loose", "parent": 1, "position": [0, 0, 5], "components": [
    {"id": 7, "type": "engine.render.SkinnedMeshRenderer", "fields": {"mesh": "meshes/Arm", "material": "materials/Plain"}}]}
]})";

class SkinnedMeshRendererTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    // The base set-up comes first, and the three files must be written before the template that
    // refers to them is instantiated.
    EngineFixture::SetUp();
    WriteAsset("meshes/Arm.json", kArmMesh);
    WriteAsset("materials/Plain.json", R"({"shader": "Palomir/Lit"})");
    WriteAsset("templates/Arm.json", kArmTemplate);
    figure = engine::InstantiateTemplate("Arm");
    arm = figure->GetTransform().Find("Arm")->Owner().GetComponent<engine::SkinnedMeshRenderer>();
    loose = figure->GetTransform().Find("Loose")->Owner().GetComponent<engine::SkinnedMeshRenderer>();
  }
  // Looks the bone up by path on each call, so it must not be used after the bone has been
  // destroyed.
  engine::GameObject* Lower() { return &figure->GetTransform().Find("Upper/Lower")->Owner(); }

  engine::GameObject* figure = nullptr;
  engine::SkinnedMeshRenderer* arm = nullptr;
  engine::SkinnedMeshRenderer* loose = nullptr;
};

}  // namespace

TEST_F(SkinnedMeshRendererTest, TheMeshFollowsItsBonesInWorldSpace) {
  ASSERT_TRUE(arm->IsBound());
  EXPECT_EQ(arm->BoneNames(), (std::vector<std::string>{"Upper", "Lower"}));
  const engine::Mesh* bind = arm->Skin();
  ASSERT_NE(bind, nullptr);
  // The figure stands at x = 10, so the capsule's left side is at 10 - 0.1 = 9.9 in world space.
  EXPECT_NEAR(bind->BoundsMax().y, 1.1f, 1e-4f) << "the bind pose, moved with the figure";
  EXPECT_NEAR(bind->BoundsMin().x, 9.9f, 1e-4f);

  // Turning the forearm about the elbow at y = 0.5 lays its length of 0.5 along -x. With the
  // radius it reaches 0.6 to the left, and its top is at 0.5 + 0.1 = 0.6.
  Lower()->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
  const engine::Mesh* bent = arm->Skin();
  EXPECT_NEAR(bent->BoundsMin().x, 10.0f - 0.6f, 1e-3f) << "the forearm now points along -x from the elbow";
  EXPECT_NEAR(bent->BoundsMax().y, 0.6f, 1e-3f);

  const glm::mat4 lifted = glm::translate(glm::mat4(1.0f), glm::vec3(0, 3, 0));
  // The extra matrix is applied on top of the bent pose, so the top rises from 0.6 to 3.6.
  EXPECT_NEAR(arm->Skin(&lifted)->BoundsMax().y, 3.6f, 1e-3f) << "the drawing correction moves the whole mesh";
}

TEST_F(SkinnedMeshRendererTest, WithoutItsBonesItIsDrawnRigidAtItsOwnObject) {
  EXPECT_FALSE(loose->IsBound());
  const engine::Mesh* drawn = loose->Skin();
  ASSERT_NE(drawn, nullptr);
  // The object sits at z = 5, and the radius brings the near side to 4.9.
  EXPECT_NEAR(drawn->BoundsMin().z, 4.9f, 1e-4f);
  EXPECT_NEAR(drawn->BoundsMax().y, 1.1f, 1e-4f);

  // The number of bones must match the mesh, since the weights index into this list.
  loose->SetBones({engine::Ref<engine::GameObject>(Lower())});
  EXPECT_FALSE(loose->IsBound()) << "one bone for a mesh of two";
  loose->SetBones(arm->Bones());
  loose->SetRootBone(arm->RootBone());
  EXPECT_TRUE(loose->IsBound()) << "re-bound to the same rig by code";
  // Once bound, the mesh lies around the bones at z = 0 and the object's own offset of 5 no longer
  // counts.
  EXPECT_NEAR(loose->Skin()->BoundsMin().z, -0.1f, 1e-4f);

  // The renderers still hold references to the bone, so they have to notice that it is gone. Skin
  // falls back to a mesh instead of returning null.
  engine::DestroyImmediate(Lower());
  EXPECT_FALSE(arm->IsBound()) << "a destroyed bone unbinds";
  EXPECT_NE(arm->Skin(), nullptr);
}

TEST_F(SkinnedMeshRendererTest, TheSceneRendererDrawsSkinnedMeshesBesideOrdinaryOnes) {
  WriteAsset("templates/Box.json", R"({"objects": [{"id": 1, "name": "Box", "components": [
    {"type": "engine.render.MeshFilter", "fields": {"shape": "Box"}},
    {"type": "engine.render.MeshRenderer", "fields": {"material": "materials/Plain"}}]}]})");
  engine::GameObject* box = engine::InstantiateTemplate("Box");
  engine::DrawList list;
  engine::SceneRenderer::Fill(list, 1.0f);
  // The box and the two skinned renderers. The skinned entries follow the ordinary one, which puts
  // the arm at index 1.
  ASSERT_EQ(list.Meshes().size(), 3u);
  EXPECT_EQ(list.Meshes()[1].world, glm::mat4(1.0f)) << "skinned output is already in world space";
  // The list points at the renderer's own output mesh, so the renderer has to outlive the use of
  // the list.
  EXPECT_EQ(list.Meshes()[1].mesh, &arm->SkinnedOutput());

  engine::NullRenderBackend backend;
  backend.Render(list, 64, 64);
  engine::SceneRenderer::UpdateVisibility(backend);  // skinned entries have no mesh renderer to tell
  EXPECT_NO_FATAL_FAILURE(box->GetComponent<engine::MeshRenderer>()->IsVisible());

  arm->GetGameObject().SetActive(false);
  // The same list is filled again and drops to two entries, so Fill replaces earlier content
  // instead of appending.
  engine::SceneRenderer::Fill(list, 1.0f);
  EXPECT_EQ(list.Meshes().size(), 2u) << "an inactive one is not drawn";
}

namespace {

// Draws nothing either, but says it does (a window's back end, as far as the scene renderer knows).
class PixelBackend : public engine::NullRenderBackend {
 public:
  // This answer is the one difference from the null back end, so a change in the list can be put
  // down to it alone.
  bool DrawsPixels() const override { return true; }
};

}  // namespace

TEST_F(SkinnedMeshRendererTest, OnlyABackEndThatDrawsPixelsGetsTheDeformedMeshes) {
  for (bool pixels : {false, true}) {
    SCOPED_TRACE(pixels);
    engine::NullRenderBackend headless;
    PixelBackend window;
    // Both back ends live for one pass of the loop and are installed by reference. The cast gives
    // the two branches a common type.
    engine::SceneRenderer::Install(pixels ? static_cast<engine::RenderBackend&>(window) : headless,
                                   [] { return glm::ivec2(64, 64); });
    Frames(1);
    // The arm and the loose renderer make two entries. Without pixels to draw, deforming them
    // would be wasted work, so the list stays empty.
    EXPECT_EQ(engine::SceneRenderer::LastList().Meshes().size(), pixels ? 2u : 0u);
    // Removes the render hook before the back ends it uses go out of scope.
    engine::Loop::SetRenderHook({});
  }
}

TEST_F(SkinnedMeshRendererTest, AMeshFileThatDoesNotBuildLogsAndDrawsNothing) {
  // The piece names bone "B" while the file defines just "A", so building fails although the JSON
  // itself is well formed.
  WriteAsset("meshes/Broken.json", R"({"bones": [{"name": "A"}], "pieces": [{"bones": ["B"]}]})");
  WriteAsset("templates/Broken.json", R"({"objects": [{"id": 1, "name": "Broken", "components": [
    {"type": "engine.render.SkinnedMeshRenderer", "fields": {"mesh": "meshes/Broken", "material": "materials/Plain"}}]}]})");
  fakes::LogCapture log;
  engine::GameObject* broken = engine::InstantiateTemplate("Broken");
  ASSERT_NE(broken, nullptr);
  // The object is still created, and the failure shows as a null mesh that callers have to check
  // for.
  EXPECT_EQ(broken->GetComponent<engine::SkinnedMeshRenderer>()->Skin(), nullptr);
  // Other lines may be logged as well, so one line that names the file and the field is enough.
  bool named = false;
  for (const auto& line : log.Lines())
    named = named || line.text.find("meshes/Broken.json: field 'pieces[0].bones'") != std::string::npos;
  EXPECT_TRUE(named);
}

TEST(SkinQuality, BonesPerVertexRoundTrips) {
  using engine::SkinnedMeshRenderer;
  using engine::SkinQuality;
  EXPECT_EQ(SkinnedMeshRenderer::BonesPerVertex(SkinQuality::Auto), 4);
  // Three is left out because there is no quality level for it. Weight limiting treats it as two.
  for (int bones : {1, 2, 4})
    EXPECT_EQ(SkinnedMeshRenderer::BonesPerVertex(SkinnedMeshRenderer::QualityForBones(bones)), bones);
}
