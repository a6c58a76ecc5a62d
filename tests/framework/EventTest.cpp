/*
 * Pins down how Event keeps and calls its handlers: order, duplicates, removal by method or token,
 * changes and exceptions during a raise, guards, threads and dead components. Handlers write what
 * they receive into a journal, and a test compares the whole journal, so a missing, extra or
 * misplaced call all show up. The last part needs the engine fixture because a component's
 * destruction takes a frame to happen.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "fakes/EngineFixture.h"
#include "framework/Events/Event.h"

using vantry::Commons::Events::Event;
using vantry::Commons::Events::EventSubscription;
using vantry::Commons::Events::EventToken;

namespace {

// Records calls as "<name>:<value>" into a shared journal.
struct Listener {
  std::string name;
  std::vector<std::string>* journal;
  void OnValue(int value) { journal->push_back(name + ":" + std::to_string(value)); }
  void OnOther(int value) { journal->push_back(name + "/other:" + std::to_string(value)); }
};

// A free function has no object through which to reach a journal, so this must point at one before
// FreeHandler is raised.
std::vector<std::string>* freeJournal = nullptr;
void FreeHandler(int value) { freeJournal->push_back("free:" + std::to_string(value)); }

class EventTest : public ::testing::Test {
 protected:
  Event<int> event;
  std::vector<std::string> journal;
  Listener a{"a", &journal};
  Listener b{"b", &journal};
};

// With constinit the build breaks if Event's constructor can no longer run at compile time.
constinit Event<int> constantInitialised;  // usable from any static initialiser

}  // namespace

TEST_F(EventTest, RaiseWithoutHandlersDoesNothing) {
  event.Raise(1);
  // The second raise meets a list that was filled and emptied again, which is a different state
  // from the untouched event above.
  event.Subscribe<&Listener::OnValue>(&a);
  event.Unsubscribe<&Listener::OnValue>(&a);
  event.Raise(2);
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(event.HasSubscribers());
}

// Each case subscribes and unsubscribes in order ('+a' subscribes a, '-a' unsubscribes a), then
// raises once.
TEST_F(EventTest, SubscriptionsFollowOrderAndCountAndIdentity) {
  struct Case {
    std::vector<std::string> steps;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {{"+a", "+b"}, {"a:7", "b:7"}},
      {{"+b", "+a"}, {"b:7", "a:7"}},
      {{"+a", "+a"}, {"a:7", "a:7"}},
      {{"+a", "+a", "-a"}, {"a:7"}},
      {{"+a", "+b", "+a", "-a"}, {"a:7", "b:7"}},  // the last occurrence goes
      {{"+a", "-b"}, {"a:7"}},                    // not subscribed: nothing changes
      {{"+a", "+a.other", "-a"}, {"a/other:7"}},  // same object, other method: a different handler
      {{"+a", "+free", "-a"}, {"free:7"}},
      {{"+free", "+free", "-free"}, {"free:7"}},
  };
  freeJournal = &journal;
  for (const Case& c : cases) {
    std::string trace;
    for (const auto& s : c.steps) trace += s + " ";
    SCOPED_TRACE(trace);
    Event<int> e;
    for (const std::string& step : c.steps) {
      const bool add = step[0] == '+';
      const std::string who = step.substr(1);
      // For "free" this picks b, but that branch ignores the target.
      Listener* target = who[0] == 'a' ? &a : &b;
      if (who == "free") {
        add ? e.Subscribe<&FreeHandler>() : e.Unsubscribe<&FreeHandler>();
      } else if (who.ends_with(".other")) {
        add ? e.Subscribe<&Listener::OnOther>(target) : e.Unsubscribe<&Listener::OnOther>(target);
      } else {
        add ? e.Subscribe<&Listener::OnValue>(target) : e.Unsubscribe<&Listener::OnValue>(target);
      }
    }
    // Each case has its own event, but the journal is shared by all of them.
    journal.clear();
    e.Raise(7);
    EXPECT_EQ(journal, c.calls);
  }
}

TEST_F(EventTest, LambdasAreIdentifiedByTheirTokens) {
  const EventToken first = event.Subscribe([&](int v) { journal.push_back("first:" + std::to_string(v)); });
  const EventToken second = event.Subscribe([&](int v) { journal.push_back("second:" + std::to_string(v)); });
  EXPECT_NE(first, second);
  event.Unsubscribe(first);
  // A token that has already been removed is ignored, and the second handler stays.
  event.Unsubscribe(first);
  event.Raise(3);
  EXPECT_EQ(journal, (std::vector<std::string>{"second:3"}));
}

TEST_F(EventTest, ARaiseRunsTheListItReadAtItsStart) {
  // a removes b and adds a lambda; b (not run yet) still runs in this raise, the lambda first next time.
  (void)event.Subscribe([&](int v) {
    journal.push_back("remover:" + std::to_string(v));
    event.Unsubscribe<&Listener::OnValue>(&b);
    (void)event.Subscribe([&](int w) { journal.push_back("late:" + std::to_string(w)); });
  });
  event.Subscribe<&Listener::OnValue>(&b);
  event.Raise(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"remover:1", "b:1"}));
  journal.clear();
  // Without this the remover and the lambda it added would also answer the next raise.
  event.Clear();
  event.Subscribe<&Listener::OnValue>(&a);
  event.Raise(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:2"}));
}

TEST_F(EventTest, AHandlerMayRaiseTheSameEventAgain) {
  (void)event.Subscribe([&](int v) {
    journal.push_back("outer:" + std::to_string(v));
    // The nested raise runs the whole list before the outer one moves on: outer:1, then outer:0
    // and a:0, and only then a:1. The test on v ends the recursion.
    if (v > 0) event.Raise(v - 1);
  });
  event.Subscribe<&Listener::OnValue>(&a);
  event.Raise(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"outer:1", "outer:0", "a:0", "a:1"}));
}

TEST_F(EventTest, AHandlersExceptionEndsTheRaiseAndReachesTheRaiser) {
  event.Subscribe<&Listener::OnValue>(&a);
  (void)event.Subscribe([](int) { throw std::runtime_error("handler failed"); });
  event.Subscribe<&Listener::OnValue>(&b);
  // The handler before the throwing one has run and b after it has not. The list itself is
  // untouched, so all three stay subscribed.
  EXPECT_THROW(event.Raise(5), std::runtime_error);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:5"}));
  EXPECT_EQ(event.SubscriberCount(), 3u);
}

TEST_F(EventTest, ScopedSubscriptionEndsWithItsGuard) {
  {
    EventSubscription guard = event.SubscribeScoped<&Listener::OnValue>(&a);
    EventSubscription lambda = event.SubscribeScoped([&](int) { journal.push_back("lambda"); });
    // Moving hands the subscription over without ending it, so the lambda still hears the raise
    // below. It ends when the new guard leaves the scope.
    EventSubscription moved = std::move(lambda);
    event.Raise(1);
  }
  event.Raise(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:1", "lambda"}));
  EXPECT_FALSE(event.HasSubscribers());
}

TEST_F(EventTest, ConcurrentSubscribersAreAllKept) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([this] {
      // The four threads add 4 * 200 = 800 handlers to one event. An update lost between two
      // threads would leave the count short.
      for (int i = 0; i < 200; ++i) (void)event.Subscribe([](int) {});
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(event.SubscriberCount(), 800u);
  constantInitialised.Raise(0);
}

namespace {

struct Widget : engine::Component {
  // Has to be set before the first raise, since OnValue uses it unchecked.
  std::vector<int>* seen = nullptr;
  void OnValue(int value) { seen->push_back(value); }
};

class EventWithComponentsTest : public testing_support::EngineFixture {};

}  // namespace

TEST_F(EventWithComponentsTest, ADestroyedComponentsForgottenHandlerIsSkipped) {
  Event<int> event;
  std::vector<int> seen;
  engine::GameObject* object = engine::GameObject::Create("widget");
  Widget* widget = object->AddComponent<Widget>();
  widget->seen = &seen;
  event.Subscribe<&Widget::OnValue>(widget);
  event.Raise(1);
  engine::Destroy(object);
  // Destroy only takes effect once a frame has passed, so the second raise must wait for it.
  Frames(1);
  event.Raise(2);  // never unsubscribed: skipped, not called on freed memory
  EXPECT_EQ(seen, (std::vector<int>{1}));
}
