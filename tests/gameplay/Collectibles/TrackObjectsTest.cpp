// The level objects a rider touches: pickups (once only, through the magnet's pull), gates and
// their groups, slicers, trampolines and the magnet's level memory, with the real rider's trigger.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/ShaderProperty.h"
#include "fakes/GameFixture.h"
#include "framework/Events/EventSubscription.h"
#include "framework/Gameplay/GameplayEvents/GameplayEvents.h"
#include "framework/Levels/LevelSystem.h"
#include "framework/Utility/Timer/TimerUtility.h"
#include "gameplay/Collectibles/CoinCollectible.h"
#include "gameplay/Collectibles/MagnetCollectible.h"
#include "gameplay/Collectibles/Slicer.h"
#include "gameplay/Collectibles/StickCollectible.h"
#include "gameplay/Collectibles/StickLengthAdjusterGate.h"
#include "gameplay/Collectibles/StickLengthAdjusterGateGroup.h"
#include "gameplay/Collectibles/Trampoline.h"
#include "gameplay/LevelEnd/LevelEndMultiplierZone.h"
#include "engine/platform/Trace.h"
#include "gameplay/Player/RiderTrackKit.h"

namespace {

using namespace vantry::Game::Gameplay;
using Gate = StickLengthAdjusterGate;

// Puts a real rider into an empty level and gives the tests builders for pickups and gates. A test
// makes an object, sets its fields, lets Step start it and then mostly calls OnTriggerEnter itself
// with the rider's trigger, so a contact happens exactly when and as often as the test wants. Coin
// amounts arrive through the gameplay event and gather in one list; other results are read from
// the object.
class TrackObjectsTest : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    StartTimers();
    rider_kit::InstallLayers();
    ab.Install();
    engine::SceneManager::CreateEmpty("Level");
    rider = rider_kit::Rider::Make();
    rider.StartLevel();
    // The sphere on the rider's root is the collider that pickups accept; the stick's collider is
    // refused, as a test below shows.
    riderTrigger = rider.root->GetComponent<engine::SphereCollider>();
    coins = GameplayEvents::OnPlayerCollectedCoinCollectible.SubscribeScoped([this](int n) { collected.push_back(n); });
  }

  // An object with a trigger sphere and a T on it, started.
  template <class T>
  T* Pickup(const std::string& name) {
    // A caller may still set fields after this returns, as long as it does so before the next
    // Step, in which the pickup acts on them.
    engine::GameObject* object = engine::GameObject::Create(name);
    object->SetLayer(rider_kit::kMagnetisable);
    auto* trigger = object->AddComponent<engine::SphereCollider>();
    trigger->SetTrigger(true);
    T* pickup = object->AddComponent<T>();
    pickup->triggerCollider.Reset(trigger);
    return pickup;
  }
  // A gate with its panel and label, as the level generator writes it.
  Gate* MakeGate(engine::GameObject* parent, Gate::AdjusterType type, float value) {
    // With a null parent the gate stands alone, otherwise it becomes a child of the group object,
    // which is the only link between the two here.
    engine::GameObject* object = parent ? engine::GameObject::CreateChild(*parent, "Gate") : engine::GameObject::Create("Gate");
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->SetTrigger(true);
    engine::GameObject* panel = engine::GameObject::CreateChild(*object, "Panel");
    auto* renderer = panel->AddComponent<engine::MeshRenderer>();
    auto* text = engine::GameObject::CreateChild(*object, "Label")->AddComponent<engine::WorldText>();
    Gate* gate = object->AddComponent<Gate>();
    gate->settings.adjusterType = type;
    // This is the number painted on the gate, not the length it applies: a shown 10 gives an
    // adjustment of 2.
    gate->settings.adjustmentValueText = value;
    gate->bgMeshRenderer.Reset(renderer);
    gate->text.Reset(text);
    gate->collider.Reset(box);
    return gate;
  }
  glm::vec4 PanelColor(Gate* gate, const char* property) {
    engine::MaterialPropertyBlock block;
    gate->bgMeshRenderer->GetPropertyBlock(block);
    // The fallback of -1 matches no expected colour, so a property the gate never set fails the
    // comparison.
    return block.GetColor(engine::ShaderProperty::Id(property), glm::vec4(-1.0f));
  }

  rider_kit::AbSession ab;
  rider_kit::Rider rider;
  engine::SphereCollider* riderTrigger = nullptr;
  std::vector<int> collected;
  // Declared after the list it fills, so it is destroyed first and its handler cannot reach a list
  // that is already gone.
  vantry::Commons::Events::EventSubscription coins;
};

// The second touch stands for another contact before the coin has left the level. An amount of 3
// also shows that the event carries the coin's own amount and not a fixed 1.
TEST_F(TrackObjectsTest, ACoinTouchedTwiceInOneStepCountsOnce) {
  auto* coin = Pickup<CoinCollectible>("Coin");
  coin->coinCollectionAmount = 3;
  Step();
  coin->OnTriggerEnter(*riderTrigger);
  coin->OnTriggerEnter(*riderTrigger);
  EXPECT_EQ(collected, (std::vector<int>{3}));
  EXPECT_FALSE(coin->GetGameObject().ActiveSelf());
}

// Two conditions must hold together: the collider is on the "Player" side, and its own object
// carries the rider component. Each of the two colliders here meets only one of them, so neither
// collects.
TEST_F(TrackObjectsTest, OnlyTheRidersRootColliderCollects) {
  auto* coin = Pickup<CoinCollectible>("Coin");
  Step();
  coin->OnTriggerEnter(*rider.stick);  // on "Player" but without the rider on its object
  engine::GameObject* stranger = engine::GameObject::Create("Stranger");
  stranger->AddComponent<Player::PlayerCharacter>();  // the rider's component, not on "Player"
  auto* strangerTrigger = stranger->AddComponent<engine::SphereCollider>();
  coin->OnTriggerEnter(*strangerTrigger);
  EXPECT_TRUE(collected.empty());
  EXPECT_TRUE(coin->GetGameObject().ActiveSelf());
}

// While the magnet pulls, the coin's trigger is off, so no touch can collect it on the way. Both
// ways the pull can end turn the trigger on again, after which two touches give a single coin. The
// list is cleared for each pass because both passes share it.
TEST_F(TrackObjectsTest, APulledCoinHasNoTriggerUntilItReachesTheMagnetAndIsThenCollectedOnce) {
  for (const bool reached : {true, false}) {
    SCOPED_TRACE(reached ? "reached the rider" : "pull ended early");
    collected.clear();
    auto* coin = Pickup<CoinCollectible>("Coin");
    Step();
    coin->OnCollectiblePickedUpByMagnet();
    EXPECT_FALSE(coin->triggerCollider->Enabled());
    EXPECT_GE(coin->MagnetPickUpTime(), 0.0f);
    if (reached) {
      coin->OnCollectibleReachedMagnet();
    } else {
      coin->OnCollectibleNoLongerPulledByMagnet();
    }
    EXPECT_TRUE(coin->triggerCollider->Enabled());
    coin->OnTriggerEnter(*riderTrigger);
    coin->OnTriggerEnter(*riderTrigger);
    EXPECT_EQ(collected, (std::vector<int>{1}));
  }
}

// The plain coin is the control: it goes through the same start and stays, so the hiding comes
// from the flag and not from the setup.
TEST_F(TrackObjectsTest, ACoinOfTheCoinCloudsIsHiddenWhileTheyAreOff) {
  auto* cloud = Pickup<CoinCollectible>("CloudCoin");
  cloud->coinCloudsABOnly = true;
  auto* plain = Pickup<CoinCollectible>("Coin");
  Step();
  EXPECT_FALSE(cloud->GetGameObject().ActiveSelf());
  EXPECT_TRUE(plain->GetGameObject().ActiveSelf());
}

// The magnet hides when the stored index is at or above the current one. With the current index 0,
// a stored -1 is below it and the magnet shows, while 0 and 1 both hide it.
TEST_F(TrackObjectsTest, AMagnetCollectedInThisLevelOrLaterIsHidden) {
  // The level index is 0 without a level system; stored -1 is "never collected".
  const struct {
    int stored;
    bool shown;
  } cases[] = {{-1, true}, {0, false}, {1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    engine::KeyValueStore::SetInt(MagnetCollectible::LAST_COLLECTED_MAGNET_LEVEL_INDEX, c.stored);
    auto* magnet = Pickup<MagnetCollectible>("Magnet");
    Step();
    EXPECT_EQ(magnet->GetGameObject().ActiveSelf(), c.shown);
  }
}

TEST_F(TrackObjectsTest, AMagnetAsksForItsDurationAndRemembersTheLevel) {
  // A remembered level would hide the magnet at its start, so the key has to go before the magnet
  // is made.
  engine::KeyValueStore::DeleteKey(MagnetCollectible::LAST_COLLECTED_MAGNET_LEVEL_INDEX);
  std::vector<std::pair<int, bool>> requests;
  auto sub = GameplayEvents::OnMagnetActivationRequested.SubscribeScoped(
      [&](int duration, bool paused) { requests.emplace_back(duration, paused); });
  auto* magnet = Pickup<MagnetCollectible>("Magnet");
  Step();
  magnet->OnTriggerEnter(*riderTrigger);
  magnet->OnTriggerEnter(*riderTrigger);
  EXPECT_EQ(requests, (std::vector<std::pair<int, bool>>{{30, false}}));
  // The fallback of -1 differs from the expected 0, so this passes only if the magnet really
  // stored its level.
  EXPECT_EQ(engine::KeyValueStore::GetInt(MagnetCollectible::LAST_COLLECTED_MAGNET_LEVEL_INDEX, -1), 0);
  EXPECT_FALSE(magnet->GetGameObject().ActiveSelf());
}

// The rider's trace serves as the witness here: two touches may leave only one "pickup" line,
// which also names the amount, the position and the piece.
TEST_F(TrackObjectsTest, AStickPieceGoesToTheRiderOnceAndLeaves) {
  auto* piece = Pickup<StickCollectible>("StickPiece");
  Step();
  engine::Trace::SetEnabled(true);
  std::vector<std::string> lines;
  engine::Trace::SetSink([&](std::string_view category, std::string_view text) {
    // Other categories may trace during the same calls and would spoil the exact comparison, so
    // they are dropped.
    if (category == "pickup") lines.emplace_back(text);
  });
  piece->OnTriggerEnter(*riderTrigger);
  piece->OnTriggerEnter(*riderTrigger);
  EXPECT_EQ(lines, (std::vector<std::string>{"stick +1 at z 0.00 (StickPiece)"}));
  EXPECT_FALSE(piece->GetGameObject().ActiveSelf());  // the rider collected it
}

// The amount is a fifth of the number shown: 10 gives 2 and 2.5 gives 0.5. It is positive for a
// subtracting gate too, so the direction comes from the type and the minus sign appears only in
// the text. Whole numbers are written without decimals.
TEST_F(TrackObjectsTest, GateLooksAndAmounts) {
  const struct {
    Gate::AdjusterType type;
    float shown;
    const char* text;
    float amount;
    glm::vec4 color;
  } cases[] = {
      {Gate::AdjusterType::Add, 10.0f, "+10", 2.0f, {0, 1, 0, 1}},
      {Gate::AdjusterType::Subtract, 10.0f, "-10", 2.0f, {1, 0, 0, 1}},
      {Gate::AdjusterType::Add, 2.5f, "+2.5", 0.5f, {0, 1, 0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Gate* gate = MakeGate(nullptr, c.type, c.shown);
    // Called directly because a gate outside a group does not set its look on its own.
    gate->Initialize();
    EXPECT_EQ(gate->text->Text(), c.text);
    EXPECT_FLOAT_EQ(gate->AdjustmentValue(), c.amount);
    EXPECT_EQ(PanelColor(gate, "_Color"), c.color);
    EXPECT_EQ(PanelColor(gate, "_EmissionColor"), c.color);
  }
  // The value 7 is none of the gate types used here, and Initialize answers it with an exception
  // rather than a default look.
  Gate* bad = MakeGate(nullptr, static_cast<Gate::AdjusterType>(7), 1.0f);
  try {
    bad->Initialize();
    FAIL() << "no error for an undefined type";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Stick length adjuster gate type undefined!");
  }
}

// Passing one gate of a group switches off the colliders of both, so the rider cannot take the
// second as well. A gate without a group has nobody to close it: it raises its event on each touch
// and its collider stays on.
TEST_F(TrackObjectsTest, TheFirstGateOfAGroupClosesTheGroupWhileALoneGateKeepsActing) {
  engine::GameObject* groupObject = engine::GameObject::Create("Group");
  Gate* upper = MakeGate(groupObject, Gate::AdjusterType::Add, 10.0f);
  Gate* lower = MakeGate(groupObject, Gate::AdjusterType::Subtract, 10.0f);
  groupObject->AddComponent<StickLengthAdjusterGateGroup>();
  Gate* lone = MakeGate(nullptr, Gate::AdjusterType::Add, 5.0f);
  Step();
  EXPECT_EQ(upper->text->Text(), "+10");  // the group set the look
  EXPECT_EQ(lone->text->Text(), "");      // an ungrouped gate keeps its authored look
  std::vector<Gate*> raised;
  auto sub = upper->OnPlayerTriggeredGate.SubscribeScoped([&](Gate* g) { raised.push_back(g); });

  upper->OnTriggerEnter(*riderTrigger);
  EXPECT_EQ(raised, (std::vector<Gate*>{upper}));
  EXPECT_FALSE(upper->collider->Enabled());
  EXPECT_FALSE(lower->collider->Enabled());

  int loneRaised = 0;
  auto loneSub = lone->OnPlayerTriggeredGate.SubscribeScoped([&](Gate*) { ++loneRaised; });
  lone->OnTriggerEnter(*riderTrigger);
  lone->OnTriggerEnter(*riderTrigger);
  EXPECT_EQ(loneRaised, 2);
  EXPECT_TRUE(lone->collider->Enabled());
}

// Adds a builder for slicers, two blades around a trigger box, on top of the rider and level of
// the base fixture.
class SlicerTest : public TrackObjectsTest {
 protected:
  Slicer* MakeSlicer(float gap) {
    engine::GameObject* object = engine::GameObject::Create("Slicer");
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->SetTrigger(true);
    // The width of 1 is only a start value that the slicer replaces with its gap, while 5 and 1
    // have to survive.
    box->SetSize({1, 5, 1});
    Slicer* slicer = object->AddComponent<Slicer>();
    slicer->gapDistance = gap;
    slicer->boxCollider.Reset(box);
    for (const char* name : {"Left", "Right"}) {
      engine::GameObject* blade = engine::GameObject::CreateChild(*object, name);
      auto* body = blade->AddComponent<engine::Rigidbody>();
      // The blades begin kinematic and without gravity, so they hang still until BreakSlicer hands
      // them over to the physics.
      body->SetKinematic(true);
      body->SetUseGravity(false);
      (std::string(name) == "Left" ? slicer->leftPiece : slicer->rightPiece).Reset(blade);
      (std::string(name) == "Left" ? slicer->leftPieceRb : slicer->rightPieceRb).Reset(body);
    }
    return slicer;
  }
};

// Each blade sits half the gap from the centre, so a gap of 5 puts them at -2.5 and 2.5. The
// trigger takes the gap as its width and keeps its height and depth.
TEST_F(SlicerTest, StartPlacesTheBladesAndSizesTheTriggerToTheGap) {
  Slicer* slicer = MakeSlicer(5.0f);
  Step();
  EXPECT_EQ(slicer->leftPiece->GetTransform().LocalPosition(), glm::vec3(-2.5f, 0, 0));
  EXPECT_EQ(slicer->rightPiece->GetTransform().LocalPosition(), glm::vec3(2.5f, 0, 0));
  EXPECT_EQ(slicer->boxCollider->Size(), glm::vec3(5, 5, 1));
}

// The amplifier is the speed divided by 50, held between 0.5 and 1.3. Speed 10 would give 0.2 and
// is raised to 0.5, 65 gives exactly 1.3, and 80 would give 1.6 and is cut to 1.3.
TEST_F(SlicerTest, BreakForceGrowsWithSpeedBetweenItsBounds) {
  Slicer* slicer = MakeSlicer(5.0f);
  const struct {
    float speed;
    float amplifier;
  } cases[] = {{10, 0.5f}, {25, 0.5f}, {50, 1.0f}, {65, 1.3f}, {80, 1.3f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speed);
    EXPECT_FLOAT_EQ(slicer->BreakForceAmplifier({0, 0, c.speed}), c.amplifier);
  }
}


TEST_F(SlicerTest, ABrokenSlicerFreesItsBladesAndDisappearsThreeSecondsLater) {
  Slicer* slicer = MakeSlicer(4.0f);
  Step();
  slicer->BreakSlicer({0, 0, 50});
  EXPECT_FALSE(slicer->boxCollider->Enabled());
  EXPECT_FALSE(slicer->leftPieceRb->IsKinematic());
  EXPECT_TRUE(slicer->rightPieceRb->UseGravity());
  // Three seconds are 180 steps. The check at 170 falls just before the end and the one at 185
  // just after it.
  Step(170);
  EXPECT_TRUE(slicer->GetGameObject().ActiveSelf());
  Step(15);
  EXPECT_FALSE(slicer->GetGameObject().ActiveSelf());
}

// Covers both ways a slicer can leave while its timer runs. Deactivating it must cancel the timer
// and clear its id, and destroying it must leave no callback that points to the freed object.
TEST_F(SlicerTest, ASlicerGoneBeforeItsTimerIsNeverCalledBack) {
  Slicer* hidden = MakeSlicer(4.0f);
  Slicer* destroyed = MakeSlicer(4.0f);
  Step();
  hidden->BreakSlicer({0, 0, 50});
  destroyed->BreakSlicer({0, 0, 50});
  hidden->GetGameObject().SetActive(false);
  EXPECT_TRUE(hidden->DisappearanceTimerId().empty());
  engine::Destroy(&destroyed->GetGameObject());
  Step(240);  // the sanitizers catch a call on the freed slicer
  // The hidden slicer comes back after its three seconds would have passed and stays active for
  // four more, so no late callback hides it.
  hidden->GetGameObject().SetActive(true);
  Step(240);
  EXPECT_TRUE(hidden->GetGameObject().ActiveSelf());
}

TEST_F(TrackObjectsTest, ATrampolineThrowsTheRiderUpUntilTheRiderHasUsedAZone) {
  engine::GameObject* object = engine::GameObject::Create("Trampoline");
  object->SetLayer(rider_kit::kTrampoline);
  auto* trampoline = object->AddComponent<Trampoline>();
  trampoline->settings.bounceVerticalVelocityToAdd = 30.0f;
  trampoline->visualsRoot.Reset(engine::GameObject::CreateChild(*object, "Visuals"));
  rider.Tap();
  Step(5);
  trampoline->OnTriggerEnter(*riderTrigger);
  Step();
  EXPECT_GT(rider.character->PlayerVelocity().y, 25.0f);

  auto* zone = engine::GameObject::Create("Zone")->AddComponent<LevelEndMultiplierZone>();
  GameplayEvents::TriggerPlayerUsedLevelEndMultiplier(zone);
  EXPECT_FALSE(trampoline->IsEnabled());
  Step(120);  // falling again
  // The component is disabled by now, but a direct call still enters the method, so the throw has
  // to be refused there too.
  trampoline->OnTriggerEnter(*riderTrigger);
  Step();
  EXPECT_LT(rider.character->PlayerVelocity().y, 10.0f);
}

}  // namespace
