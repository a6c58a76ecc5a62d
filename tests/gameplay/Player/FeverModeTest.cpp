// Fever mode: the perfect-jump run that starts it, the gravity it lowers and gives back through
// the gravity changer, a level torn down during fever, the activation milestones, and the wings:
// their layout per stick length, the pool (a template that is missing, pieces that run out), the
// zone that drops pending growth, the store that holds back materials; and the speed wind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/MathHelpers.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/core/Loop.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "framework/Analytics/Analytics.h"
#include "framework/Gameplay/GameplayEvents/GameplayEvents.h"
#include "framework/Init/GameSystems.h"
#include "framework/Levels/LevelEvents.h"
#include "gameplay/Player/FeverModeController.h"
#include "gameplay/Player/PlayerMover.h"
#include "gameplay/Player/RiderFixture.h"
#include "gameplay/Player/Stick/PlayerStickMaterialChanger.h"
#include "gameplay/Player/WindFxController.h"
#include "gameplay/Player/WingPieceTemplateSource.h"
#include "gameplay/Systems/GravityChangerSystem.h"

namespace {

using vantry::Game::Data::WingMaterialArray;
using vantry::Game::Gameplay::GameplayEvents;
using vantry::Game::Gameplay::Player::FeverModeController;
using vantry::Game::Gameplay::Player::FeverWingsController;
using vantry::Game::Gameplay::Player::JumpType;
using vantry::Game::Gameplay::Player::PlayerStickMaterialChanger;
using vantry::Game::Gameplay::Player::WindFxController;
using vantry::Game::Gameplay::Player::WingPieceTemplateSource;
using vantry::ProjectInitializer::Init::GameSystems;
// One-letter names let the tables below be read as jump sequences, such as P G P P.
constexpr JumpType P = JumpType::Perfect, G = JumpType::Good, N = JumpType::Normal;

// The piece points to a renderer on a child object that is defined further down in the same
// template. Both wing templates are written from this text, so they differ only in path. The plain
// material is white, which lets a later test tell it from the red one by its green value.
const char* const kWingTemplate = R"({"objects": [
  {"id": 1, "name": "Wing", "components": [{"type": "vantry.Game.Gameplay.Player.WingPiece", "fields": {"meshRenderer": {"ref": 2}}}]},
  {"id": 3, "name": "Mesh", "parent": 1, "components": [{"id": 2, "type": "engine.render.MeshRenderer", "fields": {"material": "materials/WingPlain"}}]}]})";

// The tests drive fever mode mostly through the game's static events, as play would: a stick
// length, jumps, a landing, the level end. MakeFever builds a controller on its own for the
// counting and wing tests, while the gravity tests use a whole rider.
class FeverModeTest : public rider_kit::RiderFixture {
 protected:
  void SetUp() override {
    RiderFixture::SetUp();
    // Wing pieces grow and shrink by tweens, and tweens move only when updated. This hook ties
    // them to the frames that Step runs.
    engine::Loop::AddFrameHook([](float scaled, float unscaled) { engine::Tweens::Update(scaled, unscaled); },
                               engine::Loop::kTweensHook);
    WriteAsset("materials/WingPlain.json", R"({"color": [1, 1, 1, 1]})");
    WriteAsset("templates/WingPieceDefault.json", kWingTemplate);
    WriteAsset("templates/WingPieceOther.json", kWingTemplate);
    WriteAsset("materials/WingRed.json", R"({"color": [1, 0, 0, 1]})");
    wingRoot = engine::GameObject::Create("FeverWingRoot");
    stageOne = engine::GameObject::Create("StageOne");
    stageTwo = engine::GameObject::Create("StageTwo");
  }
  void TearDown() override {
    // The controller refers to the wing root and the stage objects, so it goes before the fixture
    // takes the scene down.
    fever.reset();
    RiderFixture::TearDown();
  }
  FeverModeController& MakeFever(float stickLength = 20) {
    FeverModeController::Settings settings;
    settings.stageOneVfx.Reset(stageOne);
    settings.stageTwoVfx.Reset(stageTwo);
    // The new controller is built before the old one is released by the assignment, so for a
    // moment both exist. Tests that call this repeatedly reset fever first.
    fever = std::make_unique<FeverModeController>(settings, &wingRoot->GetTransform(), glm::vec3(0, 0, 1),
                                                  glm::vec3(1, 0, 0));
    fever->PrepareForLevel();
    // The stick length arrives as an event, so it is raised after the controller exists and has
    // been prepared. The default of 20 is long enough for full wings of five pieces a side.
    GameplayEvents::TriggerPlayerStickLengthChanged(stickLength);
    return *fever;
  }
  void Jumps(const std::vector<JumpType>& jumps) {
    for (JumpType j : jumps) GameplayEvents::TriggerPlayerJumpedOffRail(j, nullptr);
  }
  static WingMaterialArray Red() {
    WingMaterialArray array;
    engine::AssetRef<engine::MaterialAsset> red;
    red.path = "materials/WingRed";
    // A scene load would fill in the asset behind the path. This reference is built by hand, so
    // the material is loaded here.
    red.asset = engine::Assets::LoadSettings<engine::MaterialAsset>(red.path);
    array.wingMaterials.push_back(red);
    return array;
  }
  static const engine::Material* MaterialOf(const vantry::Game::Gameplay::Player::WingPiece* piece) {
    return piece->meshRenderer->CurrentMaterial();
  }

  engine::GameObject* wingRoot = nullptr;
  engine::GameObject* stageOne = nullptr;
  engine::GameObject* stageTwo = nullptr;
  std::unique_ptr<FeverModeController> fever;
};

TEST_F(FeverModeTest, ThreePerfectJumpsOfOneRunStartFeverAndGoodJumpsNeitherAddNorBreak) {
  // A perfect jump adds one, a good jump leaves the count alone and a normal jump sets it back to
  // zero. In P N P P the count goes 1, 0, 1, 2, which shows stage two but starts no fever. At
  // three, fever starts and both stage effects are hidden.
  const struct {
    const char* name;
    std::vector<JumpType> jumps;
    bool fever;
    bool stageOneShown, stageTwoShown;
  } cases[] = {
      {"P P P", {P, P, P}, true, false, false},
      {"P G P P", {P, G, P, P}, true, false, false},
      {"P N P P", {P, N, P, P}, false, false, true},
      {"P", {P}, false, true, false},
      {"P P", {P, P}, false, false, true},
      {"P P N", {P, P, N}, false, false, false},
      {"G G G", {G, G, G}, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MakeFever();
    Jumps(c.jumps);
    EXPECT_EQ(fever->IsFeverModeEnabled(), c.fever);
    // The stage objects are shared by all cases, so this also checks that old state is cleared: P
    // N P P leaves stage two showing, and the next case, a single P, expects it hidden.
    EXPECT_EQ(stageOne->ActiveSelf(), c.stageOneShown);
    EXPECT_EQ(stageTwo->ActiveSelf(), c.stageTwoShown);
    // A controller left alive would go on hearing the jumps of the next case and switch the same
    // stage objects.
    fever.reset();
  }
}

TEST_F(FeverModeTest, JumpsDuringFeverOrAfterTheLevelEndBeganDoNotCountAndHideTheStageEffects) {
  MakeFever();
  int started = 0;
  auto token = GameplayEvents::OnFeverModeStarted.Subscribe([&](float) { ++started; });
  // The first three jumps start fever and the other three arrive while it runs. If they counted,
  // the counter would be at 3 or fever would start twice.
  Jumps({P, P, P, P, P, P});
  EXPECT_EQ(started, 1);  // not restarted or extended while it runs
  EXPECT_EQ(fever->PerfectJumpCounter(), 0);

  // Preparing the level ends the running fever, so the check below can tell that the three jumps
  // after the level-end trigger started nothing.
  fever->PrepareForLevel();
  GameplayEvents::TriggerPlayerTriggeredLevelEndInitiator();
  Jumps({P, P, P});
  EXPECT_FALSE(fever->IsFeverModeEnabled());
  EXPECT_FALSE(stageOne->ActiveSelf());

  // This preparation also lifts the block set by the level-end trigger. One jump before the poor
  // landing and two after it make three, so fever starts.
  fever->PrepareForLevel();
  Jumps({P});
  GameplayEvents::TriggerPlayerEnteredRail(false, nullptr);  // a poor landing hides, the run survives
  EXPECT_FALSE(stageOne->ActiveSelf());
  Jumps({P, P});
  EXPECT_TRUE(fever->IsFeverModeEnabled());
  // The event is static and outlives the test, while the handler holds a reference to a local
  // counter. It has to be removed before that counter goes.
  GameplayEvents::OnFeverModeStarted.Unsubscribe(token);
}

TEST_F(FeverModeTest, FeverLowersGravityThroughTheGravityChangerAndItsTimerGivesItBack) {
  vantry::Game::Gameplay::Systems::GravityChangerSystemSettings gravitySettings;
  // The gravity changer is put in place before the rider exists, because fever changes gravity
  // through it and not directly.
  GameSystems::GravityChangerSystem = vantry::Game::Gameplay::Systems::GravityChangerSystem::Create(&gravitySettings);
  rider = rider_kit::Rider::Make();
  rider.StartLevel();
  CaptureTrace();
  const float p = rider.character->playerSettings.movementSettings.feverGravityDecreasePct;
  Jumps({P, P, P});
  ASSERT_TRUE(rider.character->FeverMode()->IsFeverModeEnabled());
  // Fever takes a share of the normal gravity of -10 away. With a share of 0.2, for instance, -8
  // would be left.
  EXPECT_NEAR(engine::Physics::Gravity().y, -10.0f * (1 - p), 1e-4f);
  EXPECT_NE(std::find(traces.begin(), traces.end(), "fever start for 5.00 s"), traces.end());
  // Sixty frames make a second, so this is the 5 seconds of fever plus two frames for the timer to
  // run out and its end to be handled.
  Step(5 * 60 + 2);
  EXPECT_FALSE(rider.character->FeverMode()->IsFeverModeEnabled());
  EXPECT_NEAR(engine::Physics::Gravity().y, -10.0f, 1e-4f);
  EXPECT_NE(std::find(traces.begin(), traces.end(), "fever end"), traces.end());
}

TEST_F(FeverModeTest, ALevelTornDownDuringFeverGetsItsGravityBackOnceAndTheLateTimerDoesNothing) {
  vantry::Game::Gameplay::Systems::GravityChangerSystemSettings gravitySettings;
  GameSystems::GravityChangerSystem = vantry::Game::Gameplay::Systems::GravityChangerSystem::Create(&gravitySettings);
  rider = rider_kit::Rider::Make();
  rider.StartLevel();
  int finished = 0;
  auto token = GameplayEvents::OnFeverModeFinished.Subscribe([&] { ++finished; });
  Jumps({P, P, P});
  // One second into fever, about four seconds are left on its timer when the level is torn down.
  Step(60);
  rider.character->PrepareForLevelDestruction();
  vantry::Commons::Levels::LevelEvents::OnLevelCreated.Raise(1);  // the gravity changer resets
  rider.StartLevel();
  // With the second already played this goes past the moment the first timer would have ended. It
  // must not raise the finish event or touch gravity in the new level.
  Step(5 * 60);
  EXPECT_EQ(finished, 0);
  // The reset has already restored gravity. Undoing the decrease a second time would divide by (1
  // - p): with p at 0.2, say, it would come to -12.5.
  EXPECT_NEAR(engine::Physics::Gravity().y, -10.0f, 1e-4f);  // not -10 / (1 - p)
  EXPECT_FALSE(rider.character->FeverMode()->IsFeverModeEnabled());
  GameplayEvents::OnFeverModeFinished.Unsubscribe(token);
}

TEST_F(FeverModeTest, TheFirstTenthAndFiftiethActivationOnADeviceEachLogTheirEventOnce) {
  GameSystems::AnalyticsSystem =
      std::make_unique<vantry::Game::Support::Analytics>(std::vector<std::string>{}, nullptr);
  CaptureTrace();
  // Fifty-one runs go one past the last milestone, so an event repeated after the fiftieth would
  // show up. Each run has a new controller, so the count can only carry on through the stored
  // value.
  for (int i = 0; i < 51; ++i) {
    MakeFever();
    Jumps({P, P, P});
    fever.reset();
  }
  // Each trace line is cut before " class", so only the event name is compared and not its
  // parameters.
  std::vector<std::string> logged;
  for (const auto& line : traces)
    if (line.rfind("analytics FEVER_MODE_ACTIVATED", 0) == 0) logged.push_back(line.substr(0, line.find(" class")));
  EXPECT_EQ(logged, (std::vector<std::string>{"analytics FEVER_MODE_ACTIVATED_1_TIME",
                                              "analytics FEVER_MODE_ACTIVATED_10_TIMES",
                                              "analytics FEVER_MODE_ACTIVATED_50_TIMES"}));
  EXPECT_EQ(engine::KeyValueStore::GetInt(FeverModeController::FEVER_ACTIVATION_COUNT_KEY), 51);
}

TEST_F(FeverModeTest, WingsAreLaidOutToFillEachHalfOfTheStick) {
  const FeverWingsController::Settings s;
  // A wing covers half the stick less 0.8 in the middle. Full pieces start at 2 and each is 0.85
  // of the one before. At stick length 10 there are 4.2 to fill: 2 and 1.7 leave a gap, and a
  // third piece of 1.445 makes 5.145, so all three shrink by 4.2 / 5.145. At 20 there are 9.2, but
  // five full pieces cover only about 7.42.
  const struct {
    float stickLength;
    std::vector<float> scales;
  } cases[] = {
      {1.6f, {}},     // no wing length
      {5, {1.7f}},    // shorter than one full piece
      {10, {4.2f / 2.5725f * 1, 4.2f / 2.5725f * 0.85f, 4.2f / 2.5725f * 0.7225f}},
      {20, {2, 1.7f, 1.445f, 1.22825f, 1.0440125f}},  // the cap of five, full size
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stickLength);
    const auto layout = FeverWingsController::LayoutWing(s, c.stickLength);
    ASSERT_EQ(layout.size(), c.scales.size());
    float x = s.wingOffsetFromMiddle, total = 0;
    for (std::size_t p = 0; p < layout.size(); ++p) {
      EXPECT_NEAR(layout[p].scale, c.scales[p], 1e-4f);
      // Each piece begins where the one before ends, so the expected x is the sum of the scales so
      // far plus the offset from the middle.
      EXPECT_NEAR(layout[p].x, x, 1e-4f);
      EXPECT_NEAR(layout[p].delay, s.wingSpawnDelayBtwPieces * static_cast<float>(p), 1e-5f);
      x += layout[p].scale;
      total += layout[p].scale;
    }
    if (c.stickLength == 10) {
      EXPECT_NEAR(total, 10 / 2 - s.wingOffsetFromMiddle, 1e-4f);  // fills the wing
    }
  }
  FeverWingsController::Settings outsideIn;
  outsideIn.wingSpawnAnimInToOut = false;
  const auto layout = FeverWingsController::LayoutWing(outsideIn, 20);
  // With the order reversed the innermost of the five pieces waits longest, four delays of 0.1,
  // and the outermost starts at once.
  EXPECT_NEAR(layout.front().delay, 0.4f, 1e-5f);
  EXPECT_NEAR(layout.back().delay, 0.0f, 1e-5f);
}

TEST_F(FeverModeTest, WingPiecesGrowMirroredAndShrinkBackToThePoolLastSpawnedFirst) {
  MakeFever(10);
  auto& wings = fever->Wings();
  // The pool holds ten pieces, five a side, even though a stick of 10 needs only three a side. Six
  // go out and four stay behind.
  ASSERT_EQ(wings.PoolCount(), 10u);
  Jumps({P, P, P});
  const auto& active = wings.ActiveWingPieces();
  ASSERT_EQ(active.size(), 6u);
  EXPECT_EQ(wings.PoolCount(), 4u);
  // One second is enough for every pair to finish growing. The innermost then measures about 1.63,
  // which is why 1.5 is the bound below.
  Step(60);
  EXPECT_GT(active[0]->GetTransform().LocalScale().x, 1.5f);  // right
  // Pieces are added in pairs, right and then left, so odd places hold the left wing. A negative x
  // scale mirrors the same mesh.
  EXPECT_LT(active[1]->GetTransform().LocalScale().x, -1.5f);  // left, mirrored
  EXPECT_LT(active[1]->GetTransform().LocalPosition().x, 0.0f);
  EXPECT_TRUE(wings.WingRotationEnabled());

  Step(5 * 60);  // fever ends; every piece shrinks within the last pair's delay + duration
  EXPECT_TRUE(wings.ActiveWingPieces().empty());
  EXPECT_EQ(wings.PoolCount(), 10u);
  EXPECT_FALSE(wings.WingRotationEnabled());
}

TEST_F(FeverModeTest, MissingTemplateOrAnEmptiedPoolGivesFewerWingsNotACrash) {
  // This path leads to no template. The pool then stays empty, and fever must still start without
  // wings.
  WingPieceTemplateSource::Update("templates/../../outside");
  MakeFever(20);
  EXPECT_EQ(fever->Wings().PoolCount(), 0u);
  Jumps({P, P, P});
  EXPECT_TRUE(fever->IsFeverModeEnabled());  // fever runs regardless
  EXPECT_TRUE(fever->Wings().ActiveWingPieces().empty());
  fever.reset();

  // The template choice is static and outlives the controller, so the default is put back before
  // the next one is built, which also leaves it right for later tests.
  WingPieceTemplateSource::Update(WingPieceTemplateSource::DefaultWingPieceTemplate);
  MakeFever(20);
  auto& wings = fever->Wings();
  // Calling the wings directly goes round the controller, which would ignore a second start while
  // fever runs.
  wings.OnFeverModeStarted();  // ten pieces out
  wings.OnFeverModeStarted();  // a second start finds the pool empty
  EXPECT_EQ(wings.ActiveWingPieces().size(), 10u);
  EXPECT_EQ(wings.PoolCount(), 0u);
}

TEST_F(FeverModeTest, AMultiplierZoneReturnsTheWingsAndDropsTheirPendingGrowth) {
  MakeFever(20);
  auto& wings = fever->Wings();
  Jumps({P, P, P});
  // Growth must still be pending here, or finding none after the zone would prove nothing.
  ASSERT_GT(wings.PendingAnimTimerCount(), 0u);
  GameplayEvents::TriggerPlayerUsedLevelEndMultiplier(nullptr);
  EXPECT_EQ(wings.PendingAnimTimerCount(), 0u);
  EXPECT_TRUE(wings.ActiveWingPieces().empty());
  // A second is longer than every growth delay, so a timer that was not dropped would have fired
  // by now and scaled a pooled piece.
  Step(60);
  // The loop body runs once for each child left on the wing root, so the test passes only when
  // there are none.
  for (int i = 0; i < wingRoot->GetTransform().ChildCount(); ++i) ADD_FAILURE() << "a piece is still on the wing root";
  const auto* pool = wings.PoolObject();
  for (int i = 0; i < pool->GetTransform().ChildCount(); ++i) {
    const auto& piece = pool->GetTransform().GetChild(i)->Owner();
    EXPECT_FALSE(piece.ActiveSelf());
    EXPECT_EQ(piece.GetTransform().LocalScale(), glm::vec3(0.0f)) << "a late growth scaled a pooled piece";
  }
}

TEST_F(FeverModeTest, WingMaterialsHeardWhileTheStoreIsOpenWaitForANewTemplate) {
  MakeFever(20);
  auto& wings = fever->Wings();
  // The material is looked up anew on each call, because a change of template replaces the pooled
  // pieces and an earlier pointer would be out of date.
  const auto pieceMaterial = [&] {
    const auto& pool = wings.PoolObject()->GetTransform();  // the newest piece: replaced ones go at the frame's end
    return MaterialOf(pool.GetChild(pool.ChildCount() - 1)->Owner().GetComponent<vantry::Game::Gameplay::Player::WingPiece>());
  };
  const engine::Material* before = pieceMaterial();
  wings.OnStorePanelStateUpdated(true);
  PlayerStickMaterialChanger::OnWingMaterialsUpdateRequested.Raise(Red());
  EXPECT_EQ(pieceMaterial(), before);  // held back
  wings.OnStorePanelStateUpdated(false);
  EXPECT_EQ(pieceMaterial(), before);  // same template: the pool and its materials stay

  wings.OnStorePanelStateUpdated(true);
  PlayerStickMaterialChanger::OnWingMaterialsUpdateRequested.Raise(Red());
  // The template changes while the store is open and after the materials were heard. Closing the
  // store then rebuilds the pool from the new template and gives it the waiting materials.
  WingPieceTemplateSource::Update("WingPieceOther");
  wings.OnStorePanelStateUpdated(false);
  EXPECT_EQ(wings.CurrentWingPieceTemplateResourcePath(), "WingPieceOther");
  ASSERT_EQ(wings.PoolCount(), 10u);
  // The template's own material has a green of 1 and the red one has 0, so zero shows that the red
  // was applied.
  EXPECT_FLOAT_EQ(pieceMaterial()->Color().g, 0.0f);  // the new pool took the red heard meanwhile
}

TEST_F(FeverModeTest, TheWindShowsOnlyAboveItsSpeedTwentyUnitsAheadPitchedWithTheFlight) {
  engine::GameObject* wind = engine::GameObject::Create("Wind");
  // The wind object starts with a turn of 90 degrees about y. The update must keep it, so the
  // pitch is expected in z while y stays at 90.
  wind->GetTransform().SetLocalEulerAngles({0, 90, 0});
  // It starts hidden, so the slow cases at the top of the table also show that the update does not
  // switch it on by itself.
  wind->SetActive(false);
  WindFxController controller({}, &wind->GetTransform(), {0, 0, 1}, {1, 0, 0});
  // The limit of 30 is exclusive and applies to the whole speed: 30 stays hidden and 30.5 shows.
  // Falling as fast as moving forward pitches the wind by 45 degrees, and rising does the
  // opposite, -45, which reads as 315.
  const struct {
    glm::vec3 velocity;
    bool shown;
    float pitch;
  } cases[] = {
      {{0, 0, 20}, false, 0},
      {{0, 0, 30}, false, 0},
      {{0, 0, 30.5f}, true, 0},
      {{0, -30, 30}, true, 45},
      {{0, 30, 30}, true, 315},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.velocity.y + c.velocity.z);
    controller.Update({1, 2, 3}, c.velocity, 1 / 60.0f);
    EXPECT_EQ(wind->ActiveSelf(), c.shown);
    // While the wind is hidden, its place and angles are not promised, so they are not checked.
    if (!c.shown) continue;
    const glm::vec3 ahead = wind->GetTransform().Position() - glm::vec3(1, 2, 3);
    EXPECT_NEAR(glm::length(ahead), 20.0f, 1e-3f);
    EXPECT_NEAR(glm::dot(glm::normalize(ahead), glm::normalize(c.velocity)), 1.0f, 1e-5f);
    const glm::vec3 euler = wind->GetTransform().LocalEulerAngles();
    EXPECT_NEAR(euler.y, 90.0f, 1e-2f);
    EXPECT_NEAR(euler.z, c.pitch, 1e-2f);
  }
}

}  // namespace
