// The stick's visuals: the texture tiling of the stick and of its pieces per length, no tiling
// while the skin's repeat distance is unknown, the band change that recolours the pieces and asks
// for wing materials, and the landing marker: which hit it lands on and when it shows.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/scene/MeshRenderer.h"
#include "gameplay/Player/Stick/PlayerStick.h"
#include "gameplay/Player/Stick/PlayerStickLengthController.h"
#include "gameplay/Player/Stick/PlayerStickMaterialChanger.h"
#include "gameplay/Player/Stick/PlayerStickProjector.h"
#include "gameplay/Player/Stick/StickExtension.h"
#include "gameplay/Rails/PlayerStickAndRailMaterialProvider.h"
#include "gameplay/Rails/RailTrack.h"

namespace {

using testing_support::RailTrackFixture;
using vantry::Game::Data::StickMaterials;
using vantry::Game::Data::WingMaterialArray;
using vantry::Game::Gameplay::PlayerStickAndRailMaterialProvider;
using vantry::Game::Gameplay::Player::PlayerStickMaterialChanger;
using vantry::Game::Gameplay::Player::PlayerStickProjector;
using vantry::Game::Gameplay::Player::StickExtension;
using MoveState = vantry::Game::Gameplay::Player::PlayerMover::MoveState;

// Fixture for the stick's visual tests. A test makes a provider, may give it a skin, then builds a
// changer over the stick's renderer and the two piece lists, and drives it through the static
// length and spawn events or by calling the band check itself. Results are read back from the
// renderers' materials. Provider and changer are held by pointer because several tests build them
// again for each case.
class StickVisualsTest : public RailTrackFixture {
 protected:
  void SetUp() override {
    RailTrackFixture::SetUp();
    stick = engine::GameObject::Create("Stick", main);
    renderer = stick->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(Ref("Plain")->Shared());
  }
  // The changer goes first, while the provider, the stick's renderer and the piece lists it was
  // built over still exist. The provider follows, and only then does the base fixture take down
  // the scene.
  void TearDown() override {
    changer.reset();
    provider.reset();
    RailTrackFixture::TearDown();
  }
  // Writes a material file and loads it at once, so the reference carries both the path and the
  // asset. The file has to exist before the load. The path leaves out the .json ending, and that
  // short form is what the wing test later compares.
  PlayerStickAndRailMaterialProvider::MaterialRef Ref(const std::string& name) {
    WriteAsset("materials/" + name + ".json", R"({"shader": "Palomir/Lit", "texture": null})");
    PlayerStickAndRailMaterialProvider::MaterialRef ref;
    ref.path = "materials/" + name;
    ref.asset = engine::Assets::LoadSettings<engine::MaterialAsset>(ref.path);
    return ref;
  }
  // Sets the stick's band limits at 10 and 20, so 5 falls in the first band, 15 in the second and
  // 25 beyond the last limit. Rails get a single material of each kind, as these tests look only
  // at the stick. Without an argument the yellow material stays an empty reference.
  void MakeProvider(const PlayerStickAndRailMaterialProvider::MaterialRef& yellowStick = {}) {
    provider = std::make_unique<PlayerStickAndRailMaterialProvider>();
    PlayerStickAndRailMaterialProvider::Settings s;
    s.stickColorTransitionUpperLengths = {10, 20};
    s.railColorTransitionUpperLengths = {4};
    s.railMaterialsOrdered = {Ref("R")};
    s.railHeightBasedShaderMaterialsOrdered = {Ref("H")};
    s.yellowStickMat = yellowStick;
    provider->Initialize(s);
  }
  // Supplies two bands, to go with the two stick limits in MakeProvider. Each band has its own
  // stick material and one wing material with the same number, so a test can tell from a name
  // which band was picked.
  void Skin(float repeatDistance) {
    WingMaterialArray wings0, wings1;
    wings0.wingMaterials = {Ref("Wing0")};
    wings1.wingMaterials = {Ref("Wing1")};
    provider->ChangeStickSkin({StickMaterials{Ref("Band0"), wings0}, StickMaterials{Ref("Band1"), wings1}}, repeatDistance);
  }
  // The changer receives the fixture's own piece lists, which a test may fill after this call.
  // Initialize is a separate step and has to run before events are raised.
  PlayerStickMaterialChanger& MakeChanger() {
    changer = std::make_unique<PlayerStickMaterialChanger>(renderer, moving, landed);
    changer->Initialize();
    return *changer;
  }
  // Builds one extension piece by hand instead of from a template. The renderer and scale root are
  // wired before Initialize, and length and offset are set after it. The offset is measured from
  // the stick's middle to the middle of the piece, so length 1 at offset 3.5 spans 3 to 4.
  StickExtension* Piece(float length, float offset) {
    engine::GameObject* object = engine::GameObject::Create("Piece", main);
    auto* pieceRenderer = object->AddComponent<engine::MeshRenderer>();
    pieceRenderer->SetSharedMaterial(Ref("Plain")->Shared());
    auto* piece = object->AddComponent<StickExtension>();
    piece->meshRenderer.Reset(pieceRenderer);
    piece->scaleRoot.Reset(engine::GameObject::CreateChild(*object, "Scale"));
    piece->Initialize(stick->GetTransform(), 0.5f);
    piece->SetLength(length);
    piece->SetOffsetFromStickMidPoint(offset);
    return piece;
  }
  // Packs two values into one vector: x is the texture scale and y is the texture offset, both
  // taken from the material's y direction, the only one these tests check.
  static glm::vec2 Tiling(engine::MeshRenderer* r) {
    const engine::Material* m = r->CurrentMaterial();
    return {m->mainTextureScale.y, m->mainTextureOffset.y};
  }

  engine::GameObject* stick = nullptr;
  engine::MeshRenderer* renderer = nullptr;
  // Declared before the changer, so the lists outlive it when members are destroyed in reverse
  // order.
  std::vector<engine::Ref<StickExtension>> moving, landed;
  std::unique_ptr<PlayerStickAndRailMaterialProvider> provider;
  std::unique_ptr<PlayerStickMaterialChanger> changer;
};

// Scale is length divided by repeat distance, and offset is the left edge divided by the same
// distance. For repeat 2 and a visible stick of 5, the stick runs from -2.5, giving 2.5 and -1.25.
// The piece of 0.5 at -2.25 starts at -2.5 and gives 0.25 and -1.25. Both start at the same edge
// and get the same offset, so the texture lines up across them.
TEST_F(StickVisualsTest, OneTextureRepeatCoversTheSameDistanceOnTheStickAndOnItsPieces) {
  MakeProvider();
  const struct {
    float repeat, visible;
    float pieceLength, pieceOffset;
    // Expected scale and offset, in the order Tiling returns them.
    glm::vec2 stick, piece;
  } cases[] = {
      {1, 6, 1, 3.5f, {6, -3}, {1, 3}},  // a piece whose left edge is at 3
      {2, 5, 0.5f, -2.25f, {2.5f, -1.25f}, {0.25f, -1.25f}},
      {0.5f, 3, 0.5f, 0, {6, -3}, {1, -0.5f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.repeat);
    Skin(c.repeat);
    MakeChanger();
    StickExtension* piece = Piece(c.pieceLength, c.pieceOffset);
    // The stick's tiling follows from the length event and the piece's from the spawn event. The
    // piece already has its length and offset by then, since Piece sets them before returning.
    vantry::Game::Gameplay::Player::PlayerStickLengthController::OnStickScaleRootLengthChanged.Raise(c.visible);
    vantry::Game::Gameplay::Player::PlayerStickLengthController::OnStickExtensionSpawned.Raise(piece);
    const glm::vec2 s = Tiling(renderer), p = Tiling(piece->meshRenderer.Get());
    EXPECT_NEAR(s.x, c.stick.x, 1e-5f);
    EXPECT_NEAR(s.y, c.stick.y, 1e-5f);
    EXPECT_NEAR(p.x, c.piece.x, 1e-5f);
    EXPECT_NEAR(p.y, c.piece.y, 1e-5f);
    // Drops this case's changer before the next pass calls Skin, so that no changer from an
    // earlier case is alive to react to the new repeat distance.
    changer.reset();
  }
}

// Dividing the length 6 by a repeat distance of 0 would put infinity into the material, and a
// negative distance would mirror the texture. In both cases the material has to keep its untouched
// scale of 1 and offset of 0.
TEST_F(StickVisualsTest, NoTilingWhileTheSkinsRepeatDistanceIsUnknownOrNotPositive) {
  for (const float repeat : {-1.0f, 0.0f}) {
    SCOPED_TRACE(repeat);
    // A new provider for each pass, so the skin given in the -1 pass does not belong to the
    // provider used in the 0 pass.
    MakeProvider();
    if (repeat != 0) Skin(repeat);  // 0: no skin has arrived yet
    MakeChanger();
    vantry::Game::Gameplay::Player::PlayerStickLengthController::OnStickScaleRootLengthChanged.Raise(6);
    // The band check is called as well, because it can swap the stick's material. In the 0 pass it
    // runs with no skin materials to choose from.
    changer->CheckAndUpdateStickMaterial(6);
    const glm::vec2 s = Tiling(renderer);
    EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
    EXPECT_FLOAT_EQ(s.x, 1);
    EXPECT_FLOAT_EQ(s.y, 0);
    changer.reset();
  }
}

// Wing materials are asked for when the band changes, not on each check. The skin change and the
// check at 5 both land in the first band and together give one request for Wing0. The check at 15
// passes the limit of 10 and gives Wing1.
TEST_F(StickVisualsTest, ANewBandRecoloursStickAndPiecesAndAsksForItsWingMaterials) {
  MakeProvider();
  MakeChanger();
  StickExtension* piece = Piece(0.5f, 1);
  // The piece joins the list after the changer was built, so it can only be recoloured if the
  // changer works on the fixture's list and not on a copy taken at construction.
  landed.emplace_back(piece);
  std::vector<std::string> wingsHeard;
  auto token = PlayerStickMaterialChanger::OnWingMaterialsUpdateRequested.Subscribe(
      [&](const WingMaterialArray& a) { wingsHeard.push_back(a.WingMaterials().front().path); });
  Skin(1);  // the skin change re-runs the band check for the last length
  changer->CheckAndUpdateStickMaterial(5);
  changer->CheckAndUpdateStickMaterial(15);
  EXPECT_EQ(wingsHeard, (std::vector<std::string>{"materials/Wing0", "materials/Wing1"}));
  // Loading the same path again yields the same shared material, which is why comparing the two
  // directly is enough here.
  EXPECT_EQ(renderer->SharedMaterial(), engine::Assets::LoadSettings<engine::MaterialAsset>("materials/Band1")->Shared());
  EXPECT_EQ(piece->meshRenderer->SharedMaterial(), renderer->SharedMaterial());
  // The handler refers to a local vector while the event is static, so it has to be removed before
  // this test returns.
  PlayerStickMaterialChanger::OnWingMaterialsUpdateRequested.Unsubscribe(token);
}

// Runs the whole PlayerStick instead of the changer alone. The lengths 5, 15 and 25 lie in the
// first band, in the second and past the last limit, and each must leave the yellow material on
// the stick although the skin offers a colour for the bands.
TEST_F(StickVisualsTest, UnderGreyRailsTheStickStaysYellowWhateverItsLength) {
  // The switches are set before the provider, the skin and the stick are built, so each of them
  // starts out under the same choice.
  SetSwitches(false, true, true, true);
  const auto yellowRef = Ref("Yellow");
  MakeProvider(yellowRef);
  Skin(1);
  auto* playerStick = stick->AddComponent<vantry::Game::Gameplay::Player::PlayerStick>();
  playerStick->meshRenderer.Reset(renderer);
  playerStick->scaleRoot.Reset(engine::GameObject::CreateChild(*stick, "ScaleRoot"));
  playerStick->stickExtensionAnimRoot.Reset(engine::GameObject::CreateChild(*stick, "AnimRoot"));
  // With a pool count of 0 the stick prepares no extension pieces, so the test needs no template
  // for them.
  playerStick->settings.stickLengthControllerSettings.stickExtensionParams.poolCount = 0;
  playerStick->Initialize({0, 0, 1});
  const auto yellow = yellowRef->Shared();
  for (const float length : {5.0f, 15.0f, 25.0f}) {
    playerStick->SetLength(length, StickAnimationType::None);
    EXPECT_EQ(renderer->SharedMaterial(), yellow) << length;
  }
  // Cleans up while the provider is still alive, since TearDown destroys it right after the test
  // body.
  playerStick->CleanUp();
}

// Adds targets for the landing marker. The choice of a hit is tested on hand-made hit lists with
// invented distances, so no ray is cast there. The second test lets the projector find a real box.
class ProjectorTest : public StickVisualsTest {
 protected:
  // A box on a layer (with a Rail of this gap when gap > 0 on the rail layer).
  engine::GameObject* Target(const char* layer, float gap, float z, bool withRail = true) {
    engine::GameObject* object = engine::GameObject::Create(layer);
    object->SetLayer(engine::Layers::NameToLayer(layer));
    // The box is 1 high and centred at y -10, which puts its top at -9.5. It is 2 deep, so it
    // reaches 1 to either side of z.
    object->GetTransform().SetPosition({0, -10, z});
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->SetSize({10, 1, 2});
    if (withRail) {
      auto* rail = object->AddComponent<Rail>();
      rail->gapLength = gap;
      // The rail names the same box that the hits carry, which ties a hit on that collider to this
      // rail and its gap.
      rail->hitCollider.Reset(box);
    }
    return object;
  }
  // Turns pairs of object and distance into a hit buffer, keeping the order given, so a test can
  // pass hits unsorted. The rail cache starts empty on every call and nothing carries over from
  // one expectation to the next.
  float Choose(std::vector<std::pair<engine::GameObject*, float>> hits, float stickLength = 5) {
    std::vector<engine::RaycastHit> buffer;
    for (auto& [object, distance] : hits) buffer.push_back({object->GetComponent<engine::BoxCollider>(), distance});
    engine::Ref<Rail> cache;
    return PlayerStickProjector::ChooseProjectionDistance(buffer, railLayer, stickLength, cache);
  }
};

// With a stick of 5, a rail can be ridden when its gap is at most 5, so gaps 4 and 5 qualify while
// 6 and 7 do not. The nearest hit that qualifies wins, even over farther ones. If none qualifies,
// the farthest hit is taken.
TEST_F(ProjectorTest, TheMarkerLandsOnTheNearestPlaceTheStickCanRideElseTheFarthestHit) {
  auto* narrow = Target("Rail", 6, 0);
  auto* narrow2 = Target("Rail", 7, 0);
  auto* rideable = Target("Rail", 4, 0);
  // A gap equal to the stick length still counts as rideable: below, this rail at distance 2 is
  // chosen over the one at 4.
  auto* rideable2 = Target("Rail", 5, 0);
  auto* zone = Target("LevelEndMultiplier", 0, 0, false);
  auto* bare = Target("Rail", 0, 0, false);  // on the rail layer without a Rail
  EXPECT_FLOAT_EQ(Choose({{narrow, 3}}), 3);  // one hit: that hit, whatever it is
  EXPECT_FLOAT_EQ(Choose({{narrow, 3}, {rideable, 7}}), 7);
  EXPECT_FLOAT_EQ(Choose({{narrow, 3}, {zone, 9}}), 9);
  EXPECT_FLOAT_EQ(Choose({{rideable, 4}, {rideable2, 2}}), 2);  // hits come unsorted
  // No gap here fits a stick of 5, so the farthest hit wins. It stands in the middle of the list,
  // so taking the first or the last entry would give 3 or 5 instead of 8.
  EXPECT_FLOAT_EQ(Choose({{narrow, 3}, {narrow2, 8}, {narrow, 5}}), 8);
  EXPECT_FLOAT_EQ(Choose({{bare, 2}, {rideable, 6}}), 6);
  EXPECT_FLOAT_EQ(Choose({{bare, 2}, {narrow, 4}}), 4);
}

// Follows one marker through its states: shown while airborne, hidden on rails, and kept hidden in
// the air once the multiplier zone was entered. The marker object stays the same and is only
// switched on and off.
TEST_F(ProjectorTest, TheMarkerShowsOnlyWhileAirborneWithTheSticksWidthAndHidesAfterAZone) {
  // The material and template files are written before the projector is built, as its settings
  // refer to the template by name alone.
  WriteAsset("materials/Marker.json", R"({"shader": "Palomir/Unlit", "color": [1, 1, 1, 0.6], "blend": "Transparent"})");
  WriteAsset("templates/Marker.json", R"({"objects": [{"id": 1, "name": "Marker", "components": [
      {"type": "engine.render.MeshFilter", "fields": {"shape": "Box"}},
      {"type": "engine.render.MeshRenderer", "fields": {"material": "materials/Marker"}}]}]})");
  Target("Rail", 4, 11.5f);  // its top at y -9.5: 60 degrees below forward from y 10 meets it at z 11.26
  Frames(1);
  PlayerStickProjector::Settings settings;
  settings.stickProjectionTemplate = "Marker";
  PlayerStickProjector projector(settings, stick->GetTransform(), {0, 0, 1});
  stick->GetTransform().SetPosition({0, 10, 0});
  projector.PrepareForLevel();
  Frames(1);
  projector.Update(1 / 60.0f, MoveState::Airborne, 5);
  ASSERT_TRUE(projector.IsCurrentlyProjecting());
  engine::GameObject* marker = projector.Marker();
  EXPECT_TRUE(marker->ActiveSelf());
  EXPECT_FLOAT_EQ(marker->GetTransform().LocalScale().x, 5);
  // The stick is at y 10 and the box top at -9.5, a drop of 19.5. At 60 degrees that is 19.5 /
  // 1.732, about 11.26 forward, inside the box's range of 10.5 to 12.5.
  EXPECT_NEAR(marker->GetTransform().Position().z, 19.5f / std::tan(glm::radians(60.0f)), 0.05f);
  // The marker sits about a quarter of a unit above the surface it was projected on, not level
  // with it.
  EXPECT_NEAR(marker->GetTransform().Position().y, -9.5f + 0.25f, 0.1f);
  // The marker keeps the 0.6 alpha of its material file while it shows.
  EXPECT_NEAR(marker->GetComponent<engine::MeshRenderer>()->CurrentMaterial()->Color().a, 0.6f, 1e-5f);

  projector.Update(1 / 60.0f, MoveState::OnRailsStay, 5);
  EXPECT_FALSE(marker->ActiveSelf());
  projector.OnPlayerEnteredLevelEndMultiplierZone();
  // The same state and length that showed the marker earlier, so the zone alone accounts for its
  // staying hidden.
  projector.Update(1 / 60.0f, MoveState::Airborne, 5);
  EXPECT_FALSE(marker->ActiveSelf());
}

}  // namespace
