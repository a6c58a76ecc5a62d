// The extendable pools: ring buffer, capacity, pre-fill, recycling, back-off shrinking, clearing,
// and scene-object pools whose elements die from outside.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "fakes/EngineFixture.h"
#include "framework/Pool/Extendable/PureObjectPool.h"
#include "framework/Pool/Extendable/SceneObjectPool.h"
#include "framework/Pool/Extendable/SimplePoolableSceneObject.h"

namespace {

using namespace vantry::Commons::Pool::Extendable;

// Counts the lifecycle calls a pool makes, so that tests can tell a pre-filled element from one
// made on demand and a real recycle from an ignored one.
struct Piece : IPoolable {
  int inits = 0, sleeps = 0, wakes = 0, resets = 0;
  void InitElement() override { ++inits; }
  void SleepElement() override { ++sleeps; }
  void WakeElement() override { ++wakes; }
  void ResetElement() override { ++resets; }
};

using Pieces = PureObjectPool<Piece>;

PoolParameters Params(uint32_t min, uint32_t max, uint32_t cap, bool wake = false) {
  return PoolParameters{min, max, cap, wake};
}

// Returns the text of a standard exception thrown by f. When nothing is thrown the result is a
// text no expected message equals, so the comparison at the caller fails.
template <class F>
std::string MessageOf(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(PoolQueueTest, FullAndEmptyAreErrorsWithTheirMessages) {
  PoolQueue<int> q(3);
  EXPECT_EQ(MessageOf([&] { q.Dequeue(); }), "Trying to dequeue an empty pool queue.");
  for (int i = 1; i <= 3; ++i) q.Enqueue(i);
  EXPECT_TRUE(q.IsFull());
  EXPECT_EQ(q.Count(), 3u);
  EXPECT_EQ(MessageOf([&] { q.Enqueue(4); }), "Pool queue is full. Cannot enqueue any more objects.");
  EXPECT_EQ(q.Dequeue(), 1);
  q.Enqueue(4);  // wraps around
  // The newest value now sits in the slot that 1 left, in front of the older ones, and the count
  // must still come out as 3.
  EXPECT_EQ(q.Count(), 3u);
  EXPECT_EQ(q.Dequeue(), 2);
  EXPECT_EQ(q.Dequeue(), 3);
  EXPECT_EQ(q.Count(), 1u);
  EXPECT_EQ(q.Dequeue(), 4);
  EXPECT_TRUE(q.IsEmpty());
}

TEST(PoolQueueTest, SizeZeroIsEmptyAndFullSoNothingIsWrittenOutOfIt) {
  PoolQueue<int> q(0);
  EXPECT_TRUE(q.IsEmpty());
  // With no slots both answers are true at once, so neither may be taken as the opposite of the
  // other.
  EXPECT_TRUE(q.IsFull());
  EXPECT_EQ(q.Count(), 0u);
  EXPECT_EQ(MessageOf([&] { q.Enqueue(1); }), "Pool queue is full. Cannot enqueue any more objects.");
  EXPECT_EQ(MessageOf([&] { q.Dequeue(); }), "Trying to dequeue an empty pool queue.");
}

TEST(PureObjectPoolTest, BuffersThenGrowsUpToTheCapacity) {
  Pieces pool(Params(2, 4, 8));
  pool.BufferElements();
  EXPECT_EQ(pool.Total(), 2u);
  EXPECT_EQ(pool.Available(), 2u);
  std::vector<std::shared_ptr<Piece>> out;
  // Two of the five come from the pre-filled stock and three are made on demand, which brings the
  // total from 2 to 5. Going over max (4) is allowed; only maxCapacity (8) limits growth.
  for (int i = 0; i < 5; ++i) out.push_back(pool.Next());
  EXPECT_EQ(pool.Total(), 5u);
  EXPECT_EQ(out[0]->inits, 2);  // made by CreateNew, then pre-filled
  EXPECT_EQ(out[0]->sleeps, 1);
  // Made on demand, so it skipped the pre-fill and its second init.
  EXPECT_EQ(out[4]->inits, 1);
  for (int i = 0; i < 3; ++i) out.push_back(pool.Next());
  EXPECT_EQ(pool.InUse(), 8u);
  EXPECT_EQ(MessageOf([&] { pool.Next(); }),
            "Cannot provide more objects than maxCapacity. Consider increasing pool max capacity.");
  // A refused request changes nothing, so asking again fails in the same way.
  EXPECT_THROW(pool.Next(), PoolOvercapacityException);
}

TEST(PureObjectPoolTest, BadParametersCannotBuffer) {
  // In turn: max is 0, max 5 is above the capacity of 4, and min 3 is above max 2.
  const PoolParameters bad[] = {Params(0, 0, 4), Params(1, 5, 4), Params(3, 2, 4)};
  for (const PoolParameters& p : bad) {
    // Construction accepts bad parameters; the error comes from BufferElements.
    Pieces pool(p);
    EXPECT_THROW(pool.BufferElements(), PoolNotReadyException) << p.min << " " << p.max << " " << p.maxCapacity;
  }
  EXPECT_EQ(std::string(PoolNotReadyException().what()),
            "Pool hasn't been properly setup. Max capacity should be greater or equal to max element count and max "
            "element count should be bigger than 0 ");
}

TEST(PureObjectPoolTest, RecyclingTwiceOrSomethingNeverHandedOutChangesNothing) {
  Pieces pool(Params(1, 2, 4, /*wake=*/true));
  pool.BufferElements();
  auto a = pool.Next();
  // The wake flag is on here, so handing out wakes the element.
  EXPECT_EQ(a->wakes, 1);
  pool.Recycle(a);
  EXPECT_EQ(a->resets, 1);
  // One sleep from the pre-fill and one from the recycle.
  EXPECT_EQ(a->sleeps, 2);
  pool.Recycle(a);
  pool.Recycle(std::make_shared<Piece>());
  EXPECT_EQ(a->resets, 1);
  EXPECT_EQ(pool.Available(), 1u);
  EXPECT_EQ(pool.Total(), 1u);
  EXPECT_EQ(pool.Next(), a);  // the idle one comes back
}

TEST(PureObjectPoolTest, BackOffShrinksOneIdleElementPerRefreshDownToMax) {
  // With min 0 and max 1, three recycled elements leave two too many. The first two refreshes
  // after the recycling drop one each, and the later ones find nothing more to remove.
  Pieces pool(Params(0, 1, 4));
  auto a = pool.Next(), b = pool.Next(), c = pool.Next();
  pool.Refresh(0.1f);  // not over max: nothing
  pool.Recycle(a);
  pool.Recycle(b);
  pool.Recycle(c);
  EXPECT_EQ(pool.Available(), 3u);
  pool.Refresh(0.1f);
  EXPECT_EQ(pool.Available(), 2u);
  pool.Refresh(0.1f);
  EXPECT_EQ(pool.Available(), 1u);
  pool.Refresh(0.1f);
  pool.Refresh(0.1f);
  EXPECT_EQ(pool.Available(), 1u);
  EXPECT_EQ(pool.Total(), 1u);
  EXPECT_EQ(pool.Next(), c);  // the oldest idle ones went first
}

TEST(PureObjectPoolTest, APredicateOnElapsedTimeIsHeldBackByNext) {
  std::vector<float> seen;
  auto predicate = [&](float elapsed, float, uint32_t& count) {
    // Asks for one element to be dropped whenever the predicate returns true.
    seen.push_back(elapsed);
    count = 1;
    return elapsed >= 0.25f;
  };
  Pieces pool(Params(0, 1, 4), predicate);
  auto a = pool.Next(), b = pool.Next(), c = pool.Next();
  pool.Recycle(a);
  pool.Recycle(b);
  pool.Refresh(0.1f);
  pool.Refresh(0.1f);
  auto again = pool.Next();  // resets the clock
  pool.Recycle(again);
  // Elapsed time is passed on before the current frame is added to it. After the reset the
  // predicate therefore sees about 0.0, 0.1, 0.2 and 0.3, and only the fourth call reaches 0.25.
  pool.Refresh(0.1f);
  pool.Refresh(0.1f);
  pool.Refresh(0.1f);
  EXPECT_EQ(pool.Available(), 2u);
  pool.Refresh(0.1f);
  EXPECT_EQ(pool.Available(), 1u);
  // One call per refresh: two before the clock was reset and four after it.
  ASSERT_EQ(seen.size(), 6u);
  EXPECT_FLOAT_EQ(seen[2], 0.0f);
  (void)c;
}

TEST(PureObjectPoolTest, ClearElementsEmptiesEverything) {
  Pieces pool(Params(2, 4, 8));
  pool.BufferElements();
  auto a = pool.Next();
  pool.ClearElements();
  EXPECT_EQ(pool.Total(), 0u);
  EXPECT_EQ(pool.Available(), 0u);
  EXPECT_EQ(a->resets, 1);  // recycled first
  EXPECT_EQ(a.use_count(), 1);  // the pool let go; our handle stays valid
  pool.Recycle(a);               // no longer an element
  EXPECT_EQ(pool.Total(), 0u);
}

// ---- scene-object pools ----

class SceneObjectPoolTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Spark carries the poolable component and Plain does not, so Plain can stand for a template
    // of the wrong kind.
    WriteAsset("templates/Spark.json",
               R"({"objects": [{"id": 1, "name": "Spark", "components": [
                   {"type": "vantry.Commons.Pool.Extendable.SimplePoolableSceneObject"}]}]})");
    WriteAsset("templates/Plain.json", R"({"objects": [{"id": 1, "name": "Plain"}]})");
  }
};

using Sparks = SceneObjectPool<SimplePoolableSceneObject>;

// The template is checked in the constructor, with a different exception for an empty name, a
// template without the component and a template that does not exist.
TEST_F(SceneObjectPoolTest, ConstructionChecksTheTemplate) {
  EXPECT_THROW(Sparks("", Params(1, 2, 4), false), std::invalid_argument);
  EXPECT_THROW(Sparks("Plain", Params(1, 2, 4), false), PoolMismatchException);
  EXPECT_THROW(Sparks("Missing", Params(1, 2, 4), false), engine::LoadError);
  EXPECT_NO_THROW(Sparks("Spark", Params(1, 2, 4), false));
}

TEST_F(SceneObjectPoolTest, ElementsLiveUnderTheRootAndSleepInactive) {
  Sparks pool("Spark", Params(2, 4, 8), true);
  ASSERT_NE(pool.Root(), nullptr);
  EXPECT_EQ(pool.Root()->Name(), "Spark");
  pool.BufferElements();
  auto e = pool.Next();
  ASSERT_TRUE(e);
  EXPECT_EQ(e->GetGameObject().Parent(), pool.Root());
  EXPECT_FALSE(e->GetGameObject().ActiveSelf());  // slept by the pre-fill; waking does not reactivate
  EXPECT_EQ(e->InstanceID(), e->GetGameObject().InstanceId());
  e->GetGameObject().SetActive(true);
  // The element is activated and moved out of the root, so that Recycle has both to undo.
  e->GetGameObject().SetParent(nullptr);
  pool.Recycle(&e->GetGameObject());
  EXPECT_EQ(e->GetGameObject().Parent(), pool.Root());
  EXPECT_FALSE(e->GetGameObject().ActiveSelf());
  EXPECT_EQ(pool.Available(), 2u);
}

TEST_F(SceneObjectPoolTest, SelfRecycleReturnsThroughTheCallback) {
  // The callback needs the pool it is handed to, which does not exist yet. It goes through this
  // pointer, which must be filled before an element recycles itself.
  Sparks* owner = nullptr;
  Sparks pool("Spark", Params(0, 2, 4), false, nullptr, [&](PoolableSceneObjectBehaviourBase& element) {
    owner->Recycle(&element.USceneObject());
  });
  owner = &pool;
  auto e = pool.Next();
  EXPECT_EQ(e->TemplateInstanceId(), pool.TemplateInstanceID());
  e->SelfRecycle();
  EXPECT_EQ(pool.Available(), 1u);

  Sparks plain("Spark", Params(0, 2, 4), false);
  // This pool was given no callback, so its elements cannot return by themselves.
  EXPECT_EQ(MessageOf([&] { plain.Next()->SelfRecycle(); }), "This poolable object is not self recycler enabled.");
}

TEST_F(SceneObjectPoolTest, ElementsDestroyedFromOutsideAreDroppedNotHandedOutAndDoNotWedgeThePool) {
  Sparks pool("Spark", Params(2, 2, 3), false);
  pool.BufferElements();
  auto inUse = pool.Next();
  // Read now, because the element is dead by the time the two are compared.
  const int32_t hashBefore = inUse->GetHashCode();
  // The scene unloads under the pool: every element dies.
  for (auto* spark : engine::FindObjectsOfType<SimplePoolableSceneObject>(true))
    engine::DestroyImmediate(&spark->GetGameObject());
  // The handle turns false once its object is gone, although the pool never took the element back.
  EXPECT_FALSE(inUse);
  pool.Recycle(inUse);  // no throw, no call on the dead element
  auto fresh = pool.Next();
  ASSERT_TRUE(fresh);  // the dead idle one was skipped and a new one made
  EXPECT_NE(fresh->GetHashCode(), hashBefore);
  // Both dead elements have left the count and only the fresh one remains. Had they stayed, they
  // would have used up two of the three places.
  EXPECT_EQ(pool.Total(), 1u);
  EXPECT_NO_THROW(pool.ClearElements());
  EXPECT_EQ(pool.Total(), 0u);
}

TEST_F(SceneObjectPoolTest, BackOffDestroysTheIdleObjects) {
  Sparks pool("Spark", Params(0, 1, 4), false);
  auto a = pool.Next(), b = pool.Next();
  pool.Recycle(a);
  pool.Recycle(b);
  pool.Refresh(0.02f);
  // The pool's count falls at once, while the object itself lives on until the frame ends. The one
  // dropped is a, which was recycled first.
  EXPECT_EQ(pool.Total(), 1u);
  Frames(1);  // destruction is deferred to the end of the frame
  EXPECT_FALSE(a);
  EXPECT_TRUE(b);
}

}  // namespace
