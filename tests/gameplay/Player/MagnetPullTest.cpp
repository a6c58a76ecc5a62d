// The magnet's pull: grants that add up, the scan (its radius, its cap per scan, one scan per
// delay), the pull that brings every pickup in within the travel time, a paused magnet that
// holds everything still, the expiry that lets go of every pulled pickup, and a pickup that goes
// with its level while it is pulled.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/SphereCollider.h"
#include "framework/UI/UIEvents/UIEvents.h"
#include "gameplay/Collectibles/IMagnetisableCollectible.h"
#include "gameplay/Player/CollectibleMagnet.h"
#include "gameplay/Player/CollectibleMagnetController.h"
#include "gameplay/Player/RiderFixture.h"

namespace {

using vantry::Game::Gameplay::IMagnetisableCollectible;
using vantry::Game::Gameplay::Player::CollectibleMagnet;
using vantry::Game::Gameplay::Player::CollectibleMagnetController;

// A pickup that records what the magnet told it, switching its trigger as the game's pickups do.
class FakePickup : public engine::Component, public IMagnetisableCollectible {
 public:
  engine::SphereCollider* trigger = nullptr;
  int pickedUp = 0, reached = 0, released = 0;
  float pickUpTime = 0;

  void Collect() override {}
  engine::Transform* Transform() override { return &GetTransform(); }
  void OnCollectiblePickedUpByMagnet() override {
    ++pickedUp;
    trigger->SetEnabled(false);
    pickUpTime = static_cast<float>(engine::Time::TimeSinceStart());
  }
  void OnCollectibleReachedMagnet() override {
    ++reached;
    trigger->SetEnabled(true);
    GetGameObject().SetActive(false);  // the rider's trigger collects it there
  }
  void OnCollectibleNoLongerPulledByMagnet() override {
    ++released;
    trigger->SetEnabled(true);
  }
  float MagnetPickUpTime() const override { return pickUpTime; }
};

class MagnetPullTest : public rider_kit::RiderFixture {
 protected:
  void SetUp() override {
    RiderFixture::SetUp();
    magnetObject = engine::GameObject::Create("Magnet");
    magnet = magnetObject->AddComponent<CollectibleMagnet>();
    controller.Initialize({}, magnet);
    Step(10);  // past the first scan delay of the game's clock
  }
  FakePickup* Pickup(const glm::vec3& at) {
    engine::GameObject* object = engine::GameObject::Create("Pickup");
    object->SetLayer(rider_kit::kMagnetisable);
    object->GetTransform().SetPosition(at);
    auto* pickup = object->AddComponent<FakePickup>();
    pickup->trigger = object->AddComponent<engine::SphereCollider>();
    pickup->trigger->SetTrigger(true);
    pickup->trigger->SetRadius(0.5f);
    return pickup;
  }
  // One frame of the game with the magnet's tick after it.
  void Frame() {
    Step();
    controller.Update(1 / 60.0f);
  }
  static float Distance(FakePickup* p) { return glm::length(p->GetTransform().Position()); }

  engine::GameObject* magnetObject = nullptr;
  CollectibleMagnet* magnet = nullptr;
  CollectibleMagnetController controller;
};

TEST_F(MagnetPullTest, GrantsAddUpAndAGrantAskingForAPauseStartsPaused) {
  controller.EnableMagnet(30, false, true);
  controller.EnableMagnet(30, true, true);
  EXPECT_FLOAT_EQ(controller.RemainingMagnetDuration(), 60);
  EXPECT_TRUE(controller.IsTimerPaused());
  EXPECT_TRUE(magnet->IsVisible());
  Frame();
  EXPECT_FLOAT_EQ(controller.RemainingMagnetDuration(), 60);
}

TEST_F(MagnetPullTest, PickupsInRangeArePulledInAndAllArriveWithinTheTravelTime) {
  FakePickup* near = Pickup({0, 0, 2});
  FakePickup* edge = Pickup({0, 4.4f, 0});
  FakePickup* far = Pickup({0, 0, 9});
  controller.EnableMagnet(30, false, true);
  CaptureTrace();
  Frame();
  EXPECT_EQ(near->pickedUp, 1);
  EXPECT_EQ(edge->pickedUp, 1);
  EXPECT_EQ(far->pickedUp, 0);
  EXPECT_NE(std::find(traces.begin(), traces.end(), "magnet pull Pickup"), traces.end());
  float last = Distance(edge);
  for (int i = 0; i < 29; ++i) {  // within 0.5 s
    Frame();
    if (edge->reached == 0) {
      EXPECT_LT(Distance(edge), last);
      last = Distance(edge);
    }
  }
  EXPECT_EQ(near->reached, 1);
  EXPECT_EQ(edge->reached, 1);
  EXPECT_FLOAT_EQ(Distance(near), 0);  // snapped onto the magnet
  EXPECT_FLOAT_EQ(Distance(edge), 0);
  EXPECT_EQ(controller.PulledCount(), 0u);
  EXPECT_FLOAT_EQ(Distance(far), 9);
}

TEST_F(MagnetPullTest, AScanTakesAtMostItsCountAndScansComeOncePerDelay) {
  std::vector<FakePickup*> pickups;
  for (int i = 0; i < 12; ++i) pickups.push_back(Pickup({static_cast<float>(i % 4) - 1.5f, 0, static_cast<float>(i / 4) + 1}));
  controller.EnableMagnet(30, false, true);
  Frame();
  EXPECT_EQ(controller.PulledCount(), 10u);
  Frame();  // 1/60 s later: no scan yet
  int taken = 0;
  for (auto* p : pickups) taken += p->pickedUp;
  EXPECT_EQ(taken, 10);
  for (int i = 0; i < 6; ++i) Frame();  // past 0.1 s: the rest are found
  taken = 0;
  for (auto* p : pickups) taken += p->pickedUp;
  EXPECT_EQ(taken, 12);
}

TEST_F(MagnetPullTest, APausedMagnetNeitherScansNorPullsAndItsTimeStands) {
  FakePickup* pulled = Pickup({0, 0, 3});
  controller.EnableMagnet(30, false, true);
  Frame();
  Frame();
  ASSERT_EQ(pulled->pickedUp, 1);
  controller.ToggleTimerPauseState(true);
  const glm::vec3 at = pulled->GetTransform().Position();
  FakePickup* later = Pickup({0, 0, -3});
  const float remaining = controller.RemainingMagnetDuration();
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_EQ(pulled->GetTransform().Position(), at);
  EXPECT_EQ(later->pickedUp, 0);
  EXPECT_FLOAT_EQ(controller.RemainingMagnetDuration(), remaining);
}

TEST_F(MagnetPullTest, WhenTheTimeRunsOutEveryPulledPickupIsLetGo) {
  std::vector<bool> activeStates;
  auto token = vantry::Game::UI::UIEvents::OnMagnetActiveStateChanged.Subscribe([&](bool a) { activeStates.push_back(a); });
  FakePickup* pulled = Pickup({0, 0, 4.5f});
  controller.EnableMagnet(0, false, true);
  controller.EnableMagnet(0.05f, false, false);
  Frame();
  ASSERT_EQ(pulled->pickedUp, 1);
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_FALSE(controller.IsMagnetActive());
  EXPECT_EQ(pulled->released, 1);
  EXPECT_EQ(pulled->reached, 0);
  EXPECT_TRUE(pulled->trigger->Enabled());
  EXPECT_FALSE(magnet->IsVisible());
  EXPECT_EQ(activeStates.back(), false);
  vantry::Game::UI::UIEvents::OnMagnetActiveStateChanged.Unsubscribe(token);
}

TEST_F(MagnetPullTest, APickupGoneWithItsLevelWhilePulledIsDropped) {
  FakePickup* gone = Pickup({0, 0, 4});
  FakePickup* stays = Pickup({0, 0, -4});
  controller.EnableMagnet(30, false, true);
  Frame();
  ASSERT_EQ(controller.PulledCount(), 2u);
  engine::Destroy(&gone->GetGameObject());
  Frame();
  Frame();
  EXPECT_EQ(controller.PulledCount(), 1u);
  EXPECT_LT(Distance(stays), 4);
  controller.PrepareForLevel();  // a new level forgets the pull without a word
  EXPECT_EQ(controller.PulledCount(), 0u);
  EXPECT_EQ(stays->released, 0);
}

}  // namespace
