// The lightweight pool: queues per key, template loading, plain objects, level teardown, and
// pooled objects destroyed while they waited.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "fakes/EngineFixture.h"
#include "framework/Levels/LevelEvents.h"
#include "framework/Pool/Lightweight/Pool.h"
#include "framework/Pool/Lightweight/PoolableBehaviour.h"

namespace {

using namespace vantry::Commons::Pool::Lightweight;

// Counts the pool's calls, so a test can tell how often an item was handed out and put back.
struct Bullet : IPoolable {
  std::string key = "bullets";
  int uses = 0, pooled = 0;
  void Initialize() override {}
  void PrepareForUse() override { ++uses; }
  void PrepareForPool() override { ++pooled; }
  const std::string& Key() const override { return key; }
};
// Adds nothing, but a Bullet is still not a Shell, which gives the type check something to refuse.
struct Shell : Bullet {};

class LightweightPoolTest : public testing_support::EngineFixture {
 protected:
  // The key doubles as the template path below templates/, without the extension. The component's
  // own key field repeats it, so a returned object goes back to the queue it was requested from.
  void SetUp() override {
    EngineFixture::SetUp();
    WriteAsset("templates/Fx/Puff.json",
               R"({"objects": [{"id": 1, "name": "Puff", "components": [
                   {"type": "vantry.Commons.Pool.Lightweight.PoolableBehaviour", "fields": {"key": "Fx/Puff"}}]}]})");
    holder = engine::GameObject::Create("PoolHolder");
    pool = holder->AddComponent<Pool>();
    pool->poolsToBeDestroyedWithLevel = {"Fx/Puff"};
  }
  void TearDown() override {
    // The pool subscribes to level events, so the handlers are cleared before the engine objects
    // go away.
    vantry::Commons::Levels::LevelEvents::ResetForTests();
    EngineFixture::TearDown();
  }
  engine::GameObject* holder = nullptr;
  Pool* pool = nullptr;
};

TEST_F(LightweightPoolTest, InstanceFindsTheSceneComponentAndFailsWithoutOne) {
  EXPECT_EQ(&Pool::Instance(), pool);
  // After this, Instance must notice that the component is gone instead of returning the old
  // pointer.
  engine::DestroyImmediate(holder);
  EXPECT_THROW(Pool::Instance(), std::invalid_argument);
}

// An empty queue loads the template, and a filled one returns the waiting object. Putting an
// object back deactivates it and taking it out activates it again; the equal pointers prove the
// reuse.
TEST_F(LightweightPoolTest, BehaviourItemsComeFromTheTemplateAndAreReused) {
  PoolableBehaviour* puff = pool->GetBehaviourItem<PoolableBehaviour>("Fx/Puff");
  ASSERT_NE(puff, nullptr);
  EXPECT_TRUE(pool->HasQueue("Fx/Puff"));
  EXPECT_TRUE(puff->GetGameObject().ActiveSelf());
  EXPECT_EQ(&puff->Transform(), &puff->GetTransform());
  pool->AddToPool(puff);
  EXPECT_FALSE(puff->GetGameObject().ActiveSelf());
  EXPECT_EQ(pool->QueuedCount("Fx/Puff"), 1u);
  EXPECT_EQ(pool->GetBehaviourItem<PoolableBehaviour>("Fx/Puff"), puff);
  EXPECT_TRUE(puff->GetGameObject().ActiveSelf());
  EXPECT_THROW(pool->GetBehaviourItem<PoolableBehaviour>("Fx/Missing"), engine::LoadError);
}

TEST_F(LightweightPoolTest, ADestroyedPooledObjectIsNeverHandedOut) {
  PoolableBehaviour* first = pool->GetBehaviourItem<PoolableBehaviour>("Fx/Puff");
  PoolableBehaviour* second = pool->GetBehaviourItem<PoolableBehaviour>("Fx/Puff");
  pool->AddToPool(first);
  pool->AddToPool(second);
  engine::DestroyImmediate(&first->GetGameObject());  // e.g. its scene unloaded
  // Two objects were queued and one has died, so the survivor comes out first. The next request
  // finds nothing usable and builds a new object from the template.
  EXPECT_EQ(pool->GetBehaviourItem<PoolableBehaviour>("Fx/Puff"), second);
  PoolableBehaviour* fresh = pool->GetBehaviourItem<PoolableBehaviour>("Fx/Puff");
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->GetGameObject().ActiveSelf());
}

TEST_F(LightweightPoolTest, PlainItemsQueueByKeyAndTheTypeMustMatch) {
  auto made = pool->GetItem<Bullet>("bullets");
  // A newly made item is prepared for use too, so the count is already 1 before any reuse.
  EXPECT_EQ(made->uses, 1);
  EXPECT_TRUE(pool->HasQueue("bullets"));
  pool->AddToPool(made);
  EXPECT_EQ(made->pooled, 1);
  EXPECT_EQ(pool->GetItem<Bullet>("bullets"), made);
  EXPECT_EQ(made->uses, 2);
  auto shell = std::make_shared<Shell>();
  shell->key = "shells";
  pool->AddToPool(shell);  // makes the key's queue
  EXPECT_EQ(pool->QueuedCount("shells"), 1u);
  pool->AddToPool(made);
  // The queue holds a Bullet, so asking for a Shell under the same key throws instead of returning
  // a wrongly typed item.
  EXPECT_THROW(pool->GetItem<Shell>("bullets"), std::bad_cast);
  pool->AddToPool(holder->AddComponent<PoolableBehaviour>());  // key "" queue
  pool->AddToPool(static_cast<engine::Component*>(pool));      // not poolable: ignored
  EXPECT_EQ(pool->QueuedCount(""), 1u);
}

TEST_F(LightweightPoolTest, LevelTeardownDropsTheListedKeysOnly) {
  // Without this call the pool would not hear the level event triggered below.
  Pool::Instance();  // subscribes
  PoolableBehaviour* puff = pool->GetBehaviourItem<PoolableBehaviour>("Fx/Puff");
  pool->AddToPool(puff);
  pool->AddToPool(pool->GetItem<Bullet>("bullets"));
  vantry::Commons::Levels::LevelEvents::TriggerLevelDestroyed(3);
  EXPECT_FALSE(pool->HasQueue("Fx/Puff"));
  EXPECT_TRUE(pool->HasQueue("bullets"));
  // Only the addresses are compared; puff is not used as an object after its queue was dropped.
  EXPECT_NE(pool->GetBehaviourItem<PoolableBehaviour>("Fx/Puff"), puff);  // a fresh one
}

}  // namespace
