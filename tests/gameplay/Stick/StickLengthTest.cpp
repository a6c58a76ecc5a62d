// The stick's length and its pieces: how many pieces a change takes, the three animation types,
// what the visible stick shows while pieces fly, a pool with too few pieces (the length still
// applies), fever and zero, and the stick component's sparks, power-up and multiplier-zone shrink.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "fakes/LogCapture.h"
#include "framework/Gameplay/GameplayEvents/GameplayEvents.h"
#include "framework/Gameplay/GameplayEvents/PowerUpEvents.h"
#include "gameplay/Player/Stick/PlayerStick.h"
#include "gameplay/Player/Stick/PlayerStickLengthController.h"
#include "gameplay/Rails/RailTrack.h"
#include "PalomirBuildInfo.h"

namespace {

using testing_support::RailTrackFixture;
using vantry::Game::Gameplay::GameplayEvents;
using vantry::Game::Gameplay::PowerUpEvents;
using vantry::Game::Gameplay::Player::JumpType;
using vantry::Game::Gameplay::Player::PlayerStick;
using vantry::Game::Gameplay::Player::PlayerStickLengthController;
using vantry::Game::Gameplay::Player::StickExtension;

// Changes the stick's length through the controller and through the stick component, then compares
// the number, the collider height, the visible scale, the flying pieces and the pool. A change
// sets the number, collider and event at once, takes pieces from the pool and lets them animate
// over the following frames, after which they return. SetUp builds a bare stick, Make gives it a
// controller with a chosen pool, and Frames moves time on. The second fixture puts the stick
// component on the same objects and drives it mostly by gameplay events, which are static and
// therefore shared between tests.
class StickLengthTest : public RailTrackFixture {
 protected:
  void SetUp() override {
    RailTrackFixture::SetUp();
    // A minimal piece whose references resolve by id: 3 is the child that gets scaled, 2 the
    // rigidbody. The body starts kinematic, so a piece follows its animation until a cut lets it
    // fall. The template has to be written before Make builds a pool from it.
    WriteAsset("templates/StickPiece.json", R"({"objects": [
      {"id": 1, "name": "StickPiece", "components": [
        {"type": "engine.Rigidbody", "id": 2, "fields": {"isKinematic": true}},
        {"type": "vantry.Game.Gameplay.Player.StickExtension", "fields": {"scaleRoot": {"ref": 3}, "rigidbody": {"ref": 2}}}]},
      {"id": 3, "name": "Scale", "parent": 1}]})");
    stick = engine::GameObject::Create("Stick", main);
    scaleRoot = engine::GameObject::CreateChild(*stick, "ScaleRoot");
    animRoot = engine::GameObject::CreateChild(*stick, "AnimRoot");
    collider = stick->AddComponent<engine::CapsuleCollider>();
    // Direction 0 is the x axis, so the capsule's height is the stick's length along x.
    collider->SetDirection(0);
    lengthEvents = GameplayEvents::OnPlayerStickLengthChanged.Subscribe([this](float l) { heard.push_back(l); });
  }
  void TearDown() override {
    // The event is static and its handler captures this fixture. Left subscribed, it would write
    // into a destroyed vector during a later test.
    GameplayEvents::OnPlayerStickLengthChanged.Unsubscribe(lengthEvents);
    // The controller was given the stick's transforms and collider, so it goes before the base
    // fixture tears down the scene.
    controller.reset();
    RailTrackFixture::TearDown();
  }
  // Replaces the controller with one at length 5 and no pieces in flight. Invalid settings make
  // the constructor throw, in which case the old controller, if any, stays in place.
  PlayerStickLengthController& Make(int poolCount = 30, float maxLength = 0.5f,
                                    const std::string& piece = "StickPiece") {
    PlayerStickLengthController::Settings settings;
    settings.stickExtensionParams.stickExtensionTemplate = piece;
    settings.stickExtensionParams.poolCount = poolCount;
    settings.stickExtensionParams.maxLength = maxLength;
    controller = std::make_unique<PlayerStickLengthController>(settings, animRoot->GetTransform(),
                                                               scaleRoot->GetTransform(), collider);
    controller->SetLength(5, StickAnimationType::None);
    // Setting the starting length raises the event as well, so it is dropped here and a test hears
    // just its own changes.
    heard.clear();
    return *controller;
  }
  // The visible stick is scaled along x, so its x scale can be compared directly with a length.
  float Visible() const { return scaleRoot->GetTransform().LocalScale().x; }
  std::vector<float> PieceLengths() const {
    std::vector<float> out;
    for (const auto& p : controller->MovingPieces()) out.push_back(p->Length());
    return out;
  }

  engine::GameObject* stick = nullptr;
  engine::GameObject* scaleRoot = nullptr;
  engine::GameObject* animRoot = nullptr;
  engine::CapsuleCollider* collider = nullptr;
  std::unique_ptr<PlayerStickLengthController> controller;
  vantry::Commons::Events::EventToken lengthEvents;
  std::vector<float> heard;
};

TEST_F(StickLengthTest, AChangeTakesPairsOfPiecesNoLongerThanTheLongestPiece) {
  // Half the change goes to each end and is split into equal pieces of at most 0.5. For 1.1 that
  // is 0.55 per end, which needs two pieces of 0.275, four in total. The sign of the change does
  // not alter the count.
  const struct {
    float change;
    size_t pieces;
    float pieceLength;
  } cases[] = {{1.0f, 2, 0.5f}, {0.6f, 2, 0.3f}, {1.1f, 4, 0.275f}, {-1.1f, 4, 0.275f}};
  for (const auto& c : cases) {
    Make();
    controller->AddOrRemoveStickLength(c.change, false, StickAnimationType::PieceByPiece);
    EXPECT_FLOAT_EQ(controller->Length(), 5 + c.change) << c.change;
    ASSERT_EQ(controller->MovingPieces().size(), c.pieces) << c.change;
    for (float l : PieceLengths()) EXPECT_NEAR(l, c.pieceLength, 1e-5f) << c.change;
    // Pieces in flight are out of the pool until they finish.
    EXPECT_EQ(controller->PoolSize(), 30 - c.pieces) << c.change;
    controller.reset();
    Frames(1);
  }
}

TEST_F(StickLengthTest, GrowingShowsTheOldLengthUntilTheLastPieceLandsAndShrinkingShowsTheNewAtOnce) {
  Make();
  controller->AddOrRemoveStickLength(2, false, StickAnimationType::PieceByPiece);
  // The collider, the number and the event change at once; the picture waits for the pieces.
  EXPECT_FLOAT_EQ(collider->Height(), 7);
  EXPECT_EQ(heard, std::vector<float>{7});
  EXPECT_FLOAT_EQ(Visible(), 5);
  const auto& first = controller->MovingPieces().front();
  // Growing by 2 adds two pieces of 0.5 at each end. The inner one spans 2.5 to 3, so its target
  // centre is 2.75, and it starts 2 further out.
  EXPECT_FLOAT_EQ(first->GetTransform().LocalPosition().x, 2.75f + 2);  // spawned beyond its target
  Frames(30);  // 0.5 s: the inner pair has landed, the outer ones fly
  // The visible length does not grow pair by pair; it jumps from 5 to 7 when the last piece has
  // landed.
  EXPECT_FLOAT_EQ(Visible(), 5);
  EXPECT_FALSE(controller->MovingPieces().empty());
  Frames(30);
  EXPECT_TRUE(controller->MovingPieces().empty());
  EXPECT_FLOAT_EQ(Visible(), 7);
  EXPECT_EQ(controller->PoolSize(), 30u);

  controller->AddOrRemoveStickLength(-1, false, StickAnimationType::PieceByPiece);
  // Shrinking is the other way round: the stick is already drawn at 6 while the two removed pieces
  // are still flying off.
  EXPECT_FLOAT_EQ(Visible(), 6);
  EXPECT_EQ(controller->MovingPieces().size(), 2u);
  Frames(60);
  EXPECT_TRUE(controller->MovingPieces().empty());
  EXPECT_FLOAT_EQ(Visible(), 6);
}

TEST_F(StickLengthTest, ASlicersCutDropsTheTwoEndsButACutThatGrowsAnimatesPieceByPiece) {
  Make();
  controller->SetLength(3, StickAnimationType::WholeCut);
  EXPECT_FLOAT_EQ(Visible(), 3);
  ASSERT_EQ(controller->MovingPieces().size(), 2u);
  for (const auto& p : controller->MovingPieces()) {
    // The cut from 5 to 3 takes 1 off each end as one piece, although the longest piece for other
    // animations is 0.5.
    EXPECT_FLOAT_EQ(p->Length(), 1);
    EXPECT_FALSE(p->GetGameObject().GetComponent<engine::Rigidbody>()->IsKinematic()) << "falls";
  }
  Frames(70);  // the cut pieces stay a second
  EXPECT_TRUE(controller->MovingPieces().empty());
  EXPECT_EQ(controller->PoolSize(), 30u);

  // Growing from 3 to 4 has nothing to cut off, so it uses one piece of 0.5 per end, as in the
  // piece-by-piece animation.
  controller->SetLength(4, StickAnimationType::WholeCut);
  EXPECT_EQ(controller->MovingPieces().size(), 2u);
  EXPECT_FLOAT_EQ(Visible(), 3);  // a growing change flies in
}

TEST_F(StickLengthTest, TinyChangesZeroAndFeverSetTheLengthAsTheyShould) {
  Make();
  // The logical length and the collider follow even the smallest change; just the drawing is
  // skipped.
  controller->SetLength(5.005f, StickAnimationType::PieceByPiece);
  EXPECT_FLOAT_EQ(controller->Length(), 5.005f);
  EXPECT_FLOAT_EQ(collider->Height(), 5.005f);
  EXPECT_TRUE(controller->MovingPieces().empty());
  EXPECT_FLOAT_EQ(Visible(), 5);  // a change under 0.01 is not drawn

  controller->AddOrRemoveStickLength(-1, true, StickAnimationType::PieceByPiece);  // fever keeps it
  EXPECT_FLOAT_EQ(controller->Length(), 5.005f);
  // Fever blocks losses but not gains, so the same flag lets this change through.
  controller->AddOrRemoveStickLength(1, true, StickAnimationType::None);
  EXPECT_FLOAT_EQ(controller->Length(), 6.005f);
  // 6.005 - 20 would be negative; the length stops at zero, and the event carries that zero too.
  controller->AddOrRemoveStickLength(-20, false, StickAnimationType::None);
  EXPECT_EQ(controller->Length(), 0);
  EXPECT_EQ(heard.back(), 0);
}

TEST_F(StickLengthTest, APoolWithTooFewPiecesStillAppliesEveryChange) {
  // From length 5, going to 8 or 2 moves 1.5 per end, which is three pieces each and six in total.
  // A pool of three can supply one whole pair, so two pieces fly and the third stays. Going to 9
  // needs eight pieces and gets none.
  const struct {
    int pool;
    float to;
    StickAnimationType type;
    size_t animated;
  } cases[] = {
      {2, 8, StickAnimationType::PieceByPiece, 2},  // needs 6
      {3, 2, StickAnimationType::PieceByPiece, 2},  // needs 6, pairs only
      {1, 2, StickAnimationType::WholeCut, 0},      // a cut needs 2
      {0, 9, StickAnimationType::PieceByPiece, 0},
  };
  for (const auto& c : cases) {
    Make(c.pool);
    // Capturing starts after Make, so the count below covers the length change alone. One short
    // change must warn once, however many pieces are lacking.
    fakes::LogCapture log;
    controller->SetLength(c.to, c.type);
    EXPECT_FLOAT_EQ(controller->Length(), c.to) << c.pool;
    EXPECT_FLOAT_EQ(collider->Height(), c.to) << c.pool;
    EXPECT_EQ(heard, std::vector<float>{c.to}) << c.pool;
    EXPECT_EQ(controller->MovingPieces().size(), c.animated) << c.pool;
    ASSERT_EQ(log.Warnings().size(), 1u) << c.pool;
    EXPECT_NE(log.Warnings()[0].find("Stick extension pool is empty!"), std::string::npos);
    Frames(90);
    // This holds also where no piece flew, so the final picture cannot depend on a piece landing.
    EXPECT_FLOAT_EQ(Visible(), c.to) << "the picture ends at the length: " << c.pool;
    controller.reset();
    Frames(1);
  }
}

TEST_F(StickLengthTest, ALongestPieceOfZeroOrLessAndAPoolWithoutAPieceAreSettingsErrors) {
  const struct {
    float maxLength;
    const char* piece;
    const char* field;
  } cases[] = {{0.0f, "StickPiece", "maxLength"}, {-0.5f, "StickPiece", "maxLength"},
               {0.5f, "", "stickExtensionTemplate"}};
  for (const auto& c : cases) {
    // The settings are checked while the controller is being built, so Make itself throws. The
    // message has to name the faulty field, which is how the cases are told apart.
    try {
      Make(2, c.maxLength, c.piece);
      ADD_FAILURE() << c.field;
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
    }
  }
}

TEST_F(StickLengthTest, TheGamesPieceTemplatePopsItsEffectAndLandsBackInThePool) {
  // From here on assets come from the game's own folder, so the real piece template is loaded
  // instead of the small one written in SetUp.
  engine::Assets::SetRoot(PALOMIR_ASSETS_DIR);
  Make(4, 0.5f, "StickExtension");
  controller->AddOrRemoveStickLength(1, false, StickAnimationType::PieceByPiece);
  ASSERT_EQ(controller->MovingPieces().size(), 2u);
  // Kept as a separate reference because the piece leaves the moving list when it lands, and its
  // effect is checked after that.
  const engine::Ref<StickExtension> piece = controller->MovingPieces().front();
  Frames(2);
  ASSERT_NE(piece->VfxObject(), nullptr);
  EXPECT_EQ(piece->VfxObject()->Name(), "StickPlusOneVfx");
  Frames(70);
  EXPECT_EQ(piece->VfxObject(), nullptr) << "gone after a second";
  EXPECT_EQ(controller->PoolSize(), 4u);
  // The pool lives in the same scene as the stick it was made for.
  EXPECT_EQ(controller->PoolObject()->GetScene(), main);
}

// Adds the stick component to the base fixture's objects. The component makes its own controller,
// so these tests reach it through LengthController and do not call Make.
class PlayerStickTest : public StickLengthTest {
 protected:
  void SetUp() override {
    StickLengthTest::SetUp();
    // The stick stays inactive until its references and settings are filled in, so activation
    // finds them set.
    stick->SetActive(false);
    component = stick->AddComponent<PlayerStick>();
    component->scaleRoot = scaleRoot;
    component->stickExtensionAnimRoot = animRoot;
    component->stickCollider = collider;
    component->stickMidHardpoint = engine::GameObject::CreateChild(*stick, "Mid");
    // Looping over the members' addresses lets one statement give each of the four effects its own
    // object.
    for (auto* vfx : {&component->leftRailStickFrictionVFX, &component->leftRailStickFrictionPerfectVFX,
                      &component->rightRailStickFrictionVFX, &component->rightRailStickFrictionPerfectVFX})
      *vfx = engine::GameObject::CreateChild(*stick, "Vfx");
    component->settings.stickLengthControllerSettings.stickExtensionParams.stickExtensionTemplate = "StickPiece";
    stick->SetActive(true);
    component->Initialize({0, 0, 1});
    component->PrepareForLevel();
  }
  void TearDown() override {
    // The stick goes first, taking its component and child objects with it, before the base
    // fixture removes the rest.
    engine::DestroyImmediate(stick);
    StickLengthTest::TearDown();
  }
  float Spark(const engine::Ref<engine::GameObject>& vfx) const { return vfx->GetTransform().LocalPosition().x; }
  PlayerStick* component = nullptr;
};

TEST_F(PlayerStickTest, SparksSitAtTheTubesAndMoveOnlyInwardWithTheStick) {
  EXPECT_FLOAT_EQ(component->StickLength(), 5);
  EXPECT_FALSE(component->leftRailStickFrictionVFX->ActiveSelf());
  Rail* rail = MakeRail("Rail", 0, 10, 0, 0, 3.2f);
  GameplayEvents::TriggerPlayerEnteredRail(false, rail);
  // The tubes are 3.2 apart, so they lie 1.6 to either side, well within the stick's half length
  // of 2.5. The perfect effects are placed as well, even though this landing was not perfect.
  EXPECT_FLOAT_EQ(Spark(component->leftRailStickFrictionVFX), -1.6f);
  EXPECT_FLOAT_EQ(Spark(component->rightRailStickFrictionPerfectVFX), 1.6f);
  EXPECT_TRUE(component->rightRailStickFrictionVFX->ActiveSelf());
  component->SetLength(2, StickAnimationType::None);
  // The stick's half length is now 1, less than 1.6, so the sparks are pulled in to its ends.
  EXPECT_FLOAT_EQ(Spark(component->leftRailStickFrictionVFX), -1);
  EXPECT_FLOAT_EQ(Spark(component->rightRailStickFrictionVFX), 1);
  component->SetLength(6, StickAnimationType::None);
  EXPECT_FLOAT_EQ(Spark(component->rightRailStickFrictionVFX), 1) << "not outward until the next rail";
  GameplayEvents::TriggerPlayerEnteredRail(false, rail);
  // Entering a rail places the sparks afresh: half of 6 is 3, so the tubes at 1.6 set the position
  // again.
  EXPECT_FLOAT_EQ(Spark(component->rightRailStickFrictionVFX), 1.6f);
  component->OnExitedRail(rail);
  EXPECT_FALSE(component->leftRailStickFrictionVFX->ActiveSelf());
}

TEST_F(PlayerStickTest, ThePerfectFlameTrailsAPerfectJumpAndGoesOnOnlyWithAPerfectLanding) {
  Rail* rail = MakeRail("Rail", 0, 10, 0, 0, 3.2f);
  // The flame on the rail needs both a perfect jump and a perfect landing. The second row puts out
  // a flame that was lit in the air, and the third shows that a perfect landing cannot light one
  // by itself.
  const struct {
    JumpType jump;
    bool perfectLanding, flameOnRail;
  } cases[] = {{JumpType::Perfect, true, true}, {JumpType::Perfect, false, false}, {JumpType::Good, true, false}};
  for (const auto& c : cases) {
    GameplayEvents::TriggerPlayerJumpedOffRail(c.jump, rail);
    EXPECT_EQ(component->leftRailStickFrictionPerfectVFX->ActiveSelf(), c.jump == JumpType::Perfect);
    EXPECT_FALSE(component->leftRailStickFrictionVFX->ActiveSelf());
    GameplayEvents::TriggerPlayerEnteredRail(c.perfectLanding, rail);
    EXPECT_EQ(component->leftRailStickFrictionPerfectVFX->ActiveSelf(), c.flameOnRail);
    EXPECT_EQ(component->rightRailStickFrictionPerfectVFX->ActiveSelf(), c.flameOnRail);
  }
}

TEST_F(PlayerStickTest, ThePowerUpsFirstValueSetsTheLengthAtOnceAndLaterOnesAnimate) {
  PowerUpEvents::TriggerBonusStickLengthUpdated(2, true);
  EXPECT_FLOAT_EQ(component->StickLength(), 7);
  EXPECT_FLOAT_EQ(Visible(), 7);
  EXPECT_TRUE(component->LengthController()->MovingPieces().empty());
  // The value is the whole bonus and not an addition to the last one: 5 + 3 = 8, not 10. The stick
  // grows by 1 from 7, which takes one piece per end.
  PowerUpEvents::TriggerBonusStickLengthUpdated(3, false);
  EXPECT_FLOAT_EQ(component->StickLength(), 8);
  EXPECT_EQ(component->LengthController()->MovingPieces().size(), 2u);
  // Clearing the level ends the animation at once, without waiting for the pieces to land.
  component->PrepareForLevelDestruction();
  EXPECT_TRUE(component->LengthController()->MovingPieces().empty());
  component->PrepareForLevel();
  EXPECT_FLOAT_EQ(component->StickLength(), 8) << "base plus the bonus";
}

TEST_F(PlayerStickTest, InAMultiplierZoneTheStickShrinksAwayAndTheNextLevelRestoresIt) {
  component->OnEnteredLevelEndMultiplierZone();
  EXPECT_FALSE(component->stickMidHardpoint->ActiveSelf());
  // Twelve frames are 0.2 s, halfway through the shrink, so the stick must still have some
  // thickness.
  Frames(12);
  EXPECT_GT(scaleRoot->GetTransform().LocalScale().y, 0);
  Frames(12);  // 0.4 s
  EXPECT_EQ(scaleRoot->GetTransform().LocalScale(), glm::vec3(0));
  component->PrepareForLevel();
  // The length of 5 is in x and the thickness in y and z, so the restore has to bring back all
  // three.
  EXPECT_EQ(scaleRoot->GetTransform().LocalScale(), glm::vec3(5, 1, 1));
  EXPECT_TRUE(component->stickMidHardpoint->ActiveSelf());
}

TEST_F(PlayerStickTest, FeverKeepsGatesFromShorteningTheStick) {
  GameplayEvents::TriggerFeverModeStarted(5);
  // This call has no fever flag, unlike the controller's. The component knows about fever from the
  // start and finish events, so the same loss is ignored first and applied after the finish: 5 - 2
  // = 3.
  component->AddOrRemoveStickLength(-2, StickAnimationType::PieceByPiece);
  EXPECT_FLOAT_EQ(component->StickLength(), 5);
  GameplayEvents::TriggerFeverModeFinished();
  component->AddOrRemoveStickLength(-2, StickAnimationType::PieceByPiece);
  EXPECT_FLOAT_EQ(component->StickLength(), 3);
}

}  // namespace
