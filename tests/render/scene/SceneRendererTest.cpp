/*
 * Builds small scenes of cameras, boxes, a light and settings, and checks what the renderer makes
 * of them with a null backend. A typical test adds its objects, calls Frames to run the loop, then
 * reads the list of the last frame through a static accessor. Items are looked up by world
 * position, so boxes that are looked up stand at distinct points. The pose source, the overlays
 * and the screen size are set through static calls, and each test starts by installing the
 * renderer again with its own backend.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/core/Time.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/ShaderProperty.h"
#include "engine/render/scene/CameraComponent.h"
#include "engine/render/scene/DirectionalLightComponent.h"
#include "engine/render/scene/MeshFilter.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/PoseHistory.h"
#include "engine/render/scene/RenderSettings.h"
#include "engine/render/scene/SceneRenderer.h"
#include "fakes/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::MeshRenderer;
using engine::SceneRenderer;

// Every box shares one mesh and one material, so a test can tell a shared material from a
// renderer's own instance by comparing pointers.
class SceneRendererTest : public testing_support::EngineFixture {
 protected:
  // The base fixture is set up first, then the material is made and the renderer installed. The
  // size callback gives 540 x 960, and the main camera test reads that 540 back as the pixel
  // width.
  void SetUp() override {
    EngineFixture::SetUp();
    material_ = std::make_shared<engine::Material>(engine::Shader::Get(engine::ShaderKind::Lit), "Shared");
    SceneRenderer::Install(backend_, [] { return glm::ivec2(540, 960); });
  }

  // A camera tagged as the main one at the origin looking along +z.
  engine::CameraComponent* MainCamera(glm::vec3 position = glm::vec3(0.0f)) {
    GameObject* o = GameObject::Create("Camera");
    // The tag is what makes the renderer pick this camera. An untagged one is passed over even
    // when it is the only live camera left.
    o->SetTag("MainCamera");
    o->GetTransform().SetPosition(position);
    return o->AddComponent<engine::CameraComponent>();
  }

  // A unit box drawn with the shared material.
  MeshRenderer* Box(const char* name, glm::vec3 position, GameObject* parent = nullptr) {
    // The position is local. Without a parent it is also the world position, but under a body at
    // (0, 0, 10) a box at (1, 0, 0) stands at (1, 0, 10).
    GameObject* o = parent ? GameObject::CreateChild(*parent, name) : GameObject::Create(name);
    o->GetTransform().SetLocalPosition(position);
    o->AddComponent<engine::MeshFilter>()->SetMesh(mesh_);
    auto* r = o->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(material_);
    return r;
  }

  const engine::DrawList& List() const { return SceneRenderer::LastList(); }

  // The fourth column of a glm matrix holds the translation, so it is compared with the wanted
  // position. The first item within 1e-4 is returned, and null when there is none, so a caller
  // that dereferences the result relies on its box being in the list.
  const engine::DrawList::MeshItem* ItemAt(glm::vec3 position) const {
    for (const auto& item : List().Meshes())
      if (glm::length(glm::vec3(item.world[3]) - position) < 1e-4f) return &item;
    return nullptr;
  }

  engine::NullRenderBackend backend_;
  std::shared_ptr<engine::Mesh> mesh_ = std::make_shared<engine::Mesh>(engine::MeshFactory::Box());
  std::shared_ptr<engine::Material> material_;
};

// Each of the other four objects lacks exactly one condition: enabled, active, a material or a
// mesh filter. The count of one and the position lookup together show that the complete box is the
// one that stayed.
TEST_F(SceneRendererTest, DrawsOnlyLiveRenderersThatHaveAMeshAndAMaterial) {
  MainCamera();
  Box("Shown", {0, 0, 5});
  Box("Disabled", {1, 0, 5})->SetEnabled(false);
  Box("Inactive", {2, 0, 5})->GetGameObject().SetActive(false);
  Box("No material", {3, 0, 5})->SetSharedMaterial(nullptr);
  // Built by hand because Box always adds a mesh filter.
  GameObject* noFilter = GameObject::Create("No filter");
  noFilter->AddComponent<MeshRenderer>()->SetSharedMaterial(material_);
  Frames(1);
  ASSERT_EQ(List().Meshes().size(), 1u);
  EXPECT_NE(ItemAt({0, 0, 5}), nullptr);
}

// The empty list in between matters: it shows that the object really left the drawing before it
// came back.
TEST_F(SceneRendererTest, ARendererComesBackAfterItsObjectIsReactivated) {
  MainCamera();
  MeshRenderer* box = Box("Box", {0, 0, 5});
  box->GetGameObject().SetActive(false);
  Frames(1);
  EXPECT_TRUE(List().Meshes().empty());
  box->GetGameObject().SetActive(true);
  Frames(1);
  EXPECT_EQ(List().Meshes().size(), 1u);
}

// The second box shows that removing one renderer leaves its neighbour in place. Two frames run
// because the object is freed at the end of the first, so the second draws with it gone.
TEST_F(SceneRendererTest, ADestroyedRendererIsNeverDrawnAgain) {
  MainCamera();
  MeshRenderer* box = Box("Box", {0, 0, 5});
  Box("Other", {1, 0, 5});
  engine::Destroy(&box->GetGameObject());
  Frames(2);
  ASSERT_EQ(List().Meshes().size(), 1u);
  EXPECT_NE(ItemAt({1, 0, 5}), nullptr);
}

TEST_F(SceneRendererTest, SharedMaterialChangesShowOnEveryRendererButAnInstanceIsOwn) {
  MainCamera();
  MeshRenderer* a = Box("A", {0, 0, 5});
  MeshRenderer* b = Box("B", {1, 0, 5});
  // Asking for the material gives this renderer an instance of its own. The blue set on the shared
  // material afterwards therefore reaches A but not B, which keeps its red.
  engine::Material* own = b->GetMaterial();
  own->SetColor(glm::vec4(1, 0, 0, 1));
  material_->SetColor(glm::vec4(0, 0, 1, 1));
  Frames(1);
  EXPECT_EQ(ItemAt({0, 0, 5})->material, material_.get());
  EXPECT_EQ(ItemAt({0, 0, 5})->material->Color(), glm::vec4(0, 0, 1, 1));
  EXPECT_EQ(ItemAt({1, 0, 5})->material, own);
  EXPECT_EQ(ItemAt({1, 0, 5})->material->Color(), glm::vec4(1, 0, 0, 1));
  // A new shared material replaces the instance.
  b->SetSharedMaterial(material_);
  // Compares the renderers directly, so no further frame is needed.
  EXPECT_EQ(a->CurrentMaterial(), b->CurrentMaterial());
}

TEST_F(SceneRendererTest, APropertyBlockIsCopiedIntoTheRenderer) {
  MainCamera();
  MeshRenderer* a = Box("A", {0, 0, 5});
  MeshRenderer* b = Box("B", {1, 0, 5});
  // One block serves both renderers and is recoloured between the two calls. If a renderer only
  // pointed at it, both boxes would come out green.
  engine::MaterialPropertyBlock block;
  block.SetColor(engine::ShaderProperty::Color, {1, 0, 0, 1});
  a->SetPropertyBlock(block);
  block.SetColor(engine::ShaderProperty::Color, {0, 1, 0, 1});
  b->SetPropertyBlock(block);
  Frames(1);
  const auto* drawnA = ItemAt({0, 0, 5});
  const auto* drawnB = ItemAt({1, 0, 5});
  ASSERT_NE(drawnA->block, nullptr);
  // The colour is resolved with the block over the material, so two boxes that share a material
  // can still differ.
  EXPECT_EQ(drawnA->material->Effective(engine::ShaderProperty::Color, drawnA->block), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(drawnB->material->Effective(engine::ShaderProperty::Color, drawnB->block), glm::vec4(0, 1, 0, 1));
  // An empty block counts as none: the item then carries a null pointer, not a pointer to an empty
  // block.
  a->SetPropertyBlock(engine::MaterialPropertyBlock());
  Frames(1);
  EXPECT_EQ(ItemAt({0, 0, 5})->block, nullptr);
}

// The untagged camera is created first and has a lens of 30 degrees, so taking the first camera
// found would give 30 instead of 45.
TEST_F(SceneRendererTest, TheCameraTaggedMainCameraIsUsed) {
  GameObject* other = GameObject::Create("Other camera");
  other->AddComponent<engine::CameraComponent>()->fieldOfView = 30.0f;
  engine::CameraComponent* main = MainCamera({0, 2, -3});
  main->fieldOfView = 45.0f;
  main->backgroundColor = {1, 0, 0, 1};
  Frames(1);
  EXPECT_EQ(List().camera.fieldOfView, 45.0f);
  EXPECT_EQ(List().camera.position, glm::vec3(0, 2, -3));
  EXPECT_EQ(List().camera.backgroundColor, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(List().camera.PixelWidth(), 540);
  // The untagged camera is still live here, yet its 30 degrees are not used as a fallback.
  main->GetGameObject().SetActive(false);
  Frames(1);
  EXPECT_EQ(List().camera.fieldOfView, engine::Camera{}.fieldOfView) << "no main camera: the default lens";
}

// No frame runs in this test: the conversions work from the camera's transform and the static
// screen size alone.
TEST_F(SceneRendererTest, CameraPointsAndRaysFollowItsTransformAndTheScreen) {
  engine::CameraComponent* camera = MainCamera({0, 0, -10});
  engine::CameraComponent::SetScreenSize({200, 400});
  // The camera stands at z = -10 and looks along +z, so the world origin is straight ahead. It
  // lands on the middle of 200 x 400, at (100, 200), and its z is the distance, 10.
  const glm::vec3 origin = camera->WorldToScreenPoint({0, 0, 0});
  EXPECT_NEAR(origin.x, 100.0f, 1e-3f);
  EXPECT_NEAR(origin.y, 200.0f, 1e-3f);
  EXPECT_NEAR(origin.z, 10.0f, 1e-3f);
  // Going to the world and back checks the two conversions against each other without working out
  // the lens. The z of 10 is the depth at which the pixel is placed.
  const glm::vec3 back = camera->ScreenToWorldPoint({150, 300, 10});
  const glm::vec3 again = camera->WorldToScreenPoint(back);
  EXPECT_NEAR(again.x, 150.0f, 1e-2f);
  EXPECT_NEAR(again.y, 300.0f, 1e-2f);

  camera->GetTransform().SetEulerAngles({0, 90, 0});
  const auto ray = camera->ScreenPointToRay({100, 200});
  EXPECT_NEAR(ray.direction.x, 1.0f, 1e-4f) << "turned right: the centre ray looks along +x";
  // With the view along +x, moving along the centre ray leaves z alone, so it stays at the
  // camera's -10.
  EXPECT_NEAR(ray.origin.z, -10.0f, 1e-3f);
}

TEST_F(SceneRendererTest, VisibilityFollowsWhatTheCameraSees) {
  MainCamera();
  MeshRenderer* front = Box("Front", {0, 0, 10});
  MeshRenderer* behind = Box("Behind", {0, 0, -10});
  // Visibility is a result of drawing, so it is false until a frame has run, even for a box in
  // plain view.
  EXPECT_FALSE(front->IsVisible()) << "not visible before it was drawn";
  Frames(1);
  EXPECT_TRUE(front->IsVisible());
  EXPECT_FALSE(behind->IsVisible());
  // Disabling takes effect at once, with no frame in between.
  front->SetEnabled(false);
  EXPECT_FALSE(front->IsVisible());
}

TEST_F(SceneRendererTest, ObjectsMovedByBodiesAreDrawnAtTheInterpolatedPose) {
  MainCamera();
  GameObject* body = GameObject::Create("Body");
  body->GetTransform().SetPosition({0, 0, 10});
  Box("Child", {1, 0, 0}, body);
  Box("Elsewhere", {5, 0, 10});
  // Starts outside 0 to 1, so the range checks below fail if the source is never asked.
  float seenFraction = -1.0f;
  const glm::quat turn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  // The source appends the poses to draw with, here 5 units above the body's real place and
  // turned. It captures locals by reference, so they have to live as long as frames use it.
  SceneRenderer::SetPoseSource([&](float fraction, std::vector<SceneRenderer::Pose>& out) {
    seenFraction = fraction;
    out.push_back({body, glm::vec3(0, 5, 10), turn});
  });
  Frames(1);
  EXPECT_GE(seenFraction, 0.0f);
  EXPECT_LE(seenFraction, 1.0f);
  // A quarter turn about y takes (1, 0, 0) to (0, 0, -1), so the child is expected at (0, 5, 9).
  const glm::vec3 child = glm::vec3(0, 5, 10) + turn * glm::vec3(1, 0, 0);
  EXPECT_NE(ItemAt(child), nullptr) << "the child moves and turns with the body's drawn pose";
  EXPECT_NE(ItemAt({5, 0, 10}), nullptr) << "objects outside the body stay where they are";
  EXPECT_EQ(body->GetTransform().Position(), glm::vec3(0, 0, 10)) << "drawing never moves the object";
}

// A body moving 1 unit along x per 0.02 s fixed step, drawn through a pose history in frames of
// 1/60 s: the drawn position lies between the last two steps by the loop's fraction.
TEST_F(SceneRendererTest, APoseHistoryDrawsBodiesBetweenTheirLastTwoSteps) {
  MainCamera({0, 0, -10});
  GameObject* body = GameObject::Create("Body");
  Box("Model", {0, 0, 0}, body);
  engine::PoseHistory history;
  // Seeds the history with the start pose, because the first frame ends at about 0.0167 s, before
  // any 0.02 s step has run. The quaternion is the identity, as glm takes w first.
  history.Store(*body, {0, 0, 0}, glm::quat(1, 0, 0, 0));
  engine::Time::SetFixedDeltaTime(0.02f);
  int steps = 0;
  // Runs once per fixed step. The body moves before its pose is stored; the other way round the
  // history would lag a step behind.
  engine::Loop::SetPhysicsHook([&](float) {
    ++steps;
    body->GetTransform().SetPosition({static_cast<float>(steps), 0, 0});
    history.Store(*body, body->GetTransform().Position(), body->GetTransform().Rotation());
  });
  SceneRenderer::SetPoseSource([&](float fraction, std::vector<SceneRenderer::Pose>& out) { history.Fill(fraction, out); });
  for (int frame = 1; frame <= 6; ++frame) {
    Frames(1);
    const float time = frame / 60.0f;
    // On frame 2 the time is 0.0333 s and one step has run, so the fraction is 0.667 and the drawn
    // x is 0.667. Frame 6 falls on a step boundary at 0.1 s, and both ways of counting agree: four
    // steps with fraction 1, or five with fraction 0, give x = 4.
    const float fraction = (time - steps * 0.02f) / 0.02f;
    const float expected = steps == 0 ? 0.0f : (steps - 1) + fraction;
    ASSERT_EQ(List().Meshes().size(), 1u);
    EXPECT_NEAR(List().Meshes()[0].world[3].x, expected, 1e-3f) << "frame " << frame << ", " << steps << " steps";
  }
  history.Snap(*body, {50, 0, 0}, glm::quat(1, 0, 0, 0));
  body->GetTransform().SetPosition({50, 0, 0});
  // The hook has to go first, since another step would put the body back at x = steps and store
  // that.
  engine::Loop::SetPhysicsHook({});
  Frames(1);
  EXPECT_NEAR(List().Meshes()[0].world[3].x, 50.0f, 1e-3f) << "a snapped body does not sweep across the jump";

  engine::Destroy(body);
  Frames(2);  // freed at the end of the first
  // Nothing here removes the entry by hand, so it has to go by itself once the object is freed.
  EXPECT_EQ(history.Count(), 0) << "destroyed objects leave the history";
}

TEST_F(SceneRendererTest, OverlaysDrawAfterTheSceneInTheirOrder) {
  std::vector<int> order;
  // Added in the reverse of the expected order, so the result can only come from the order values:
  // the UI constant lies below 50 and the ad card constant above it.
  SceneRenderer::AddOverlay([&](engine::DrawList&) { order.push_back(100); }, SceneRenderer::kAdCardOverlay);
  // The returned id is the handle that RemoveOverlay takes later.
  const int removed = SceneRenderer::AddOverlay([&](engine::DrawList&) { order.push_back(50); }, 50);
  SceneRenderer::AddOverlay([&](engine::DrawList& list) {
    order.push_back(0);
    list.AddSolidQuad({0, 0, 10, 10}, glm::vec4(1));
  }, SceneRenderer::kUiOverlay);
  Frames(1);
  EXPECT_EQ(order, (std::vector<int>{0, 50, 100}));
  EXPECT_EQ(List().Ui().size(), 1u);
  order.clear();
  SceneRenderer::RemoveOverlay(removed);
  Frames(1);
  EXPECT_EQ(order, (std::vector<int>{0, 100}));
}

TEST_F(SceneRendererTest, LightAndRenderSettingsComeFromTheScene) {
  // An empty scene still yields a list, with the light and fog off and no skybox.
  Frames(1);
  EXPECT_FALSE(List().light.enabled) << "no light in the scene";
  EXPECT_EQ(List().environment.skybox, nullptr);
  EXPECT_FALSE(List().environment.fog.enabled);

  GameObject* sun = GameObject::Create("Sun");
  sun->GetTransform().SetEulerAngles({90, 0, 0});
  sun->AddComponent<engine::DirectionalLightComponent>()->color = {1, 0, 0};
  auto* settings = GameObject::Create("Environment")->AddComponent<engine::RenderSettings>();
  settings->fog = true;
  settings->fogEnd = 42.0f;
  settings->skyTopColor = {0, 0, 1, 1};
  Frames(1);
  EXPECT_TRUE(List().light.enabled);
  EXPECT_EQ(List().light.color, glm::vec3(1, 0, 0));
  EXPECT_NEAR(List().light.Direction().y, -1.0f, 1e-5f) << "pitched down 90 degrees: shining straight down";
  EXPECT_TRUE(List().environment.fog.enabled);
  EXPECT_EQ(List().environment.fog.end, 42.0f);
  // The list points at the settings' own sky material, and the colour set on the component has
  // reached it by the time the frame is drawn.
  ASSERT_EQ(List().environment.skybox, &settings->SkyMaterial());
  EXPECT_EQ(settings->SkyMaterial().GetColor(engine::ShaderProperty::TopColor), glm::vec4(0, 0, 1, 1));

  // The settings object stays in the scene; this switch alone takes the skybox away.
  settings->sky = false;
  Frames(1);
  EXPECT_EQ(List().environment.skybox, nullptr) << "cameras clear to their colour";
}

}  // namespace
