#include <gtest/gtest.h>

#include <vector>

#include "engine/core/event.h"

using engine::Event;

// A raise nobody hears is gone: it is not kept for a later subscriber, and one whose handlers
// all left calls none of them.
TEST(EventTest, RaisingWithoutSubscribersIsHarmless) {
  Event<int> e;
  e.Raise(1);
  std::vector<int> heard;
  const Event<int>::Id id = e.Subscribe([&](int v) { heard.push_back(v); });
  EXPECT_TRUE(heard.empty());
  e.Raise(2);
  e.Unsubscribe(id);
  EXPECT_TRUE(e.Empty());
  e.Raise(3);
  EXPECT_EQ(heard, (std::vector<int>{2}));
}

TEST(EventTest, SubscribingAndUnsubscribingInsideAHandlerIsSafe) {
  Event<int> e;
  std::vector<int> calls;
  Event<int>::Id second = 0;
  e.Subscribe([&](int v) {
    calls.push_back(10 + v);
    e.Unsubscribe(second);                                // removes a handler not yet called
    e.Subscribe([&](int w) { calls.push_back(30 + w); });  // first called on the next raise
  });
  second = e.Subscribe([&](int v) { calls.push_back(20 + v); });
  e.Raise(1);
  EXPECT_EQ(calls, (std::vector<int>{11}));
  calls.clear();
  e.Raise(2);
  EXPECT_EQ(calls, (std::vector<int>{12, 32}));
}

TEST(EventTest, OwnersUnsubscribeByMethod) {
  struct Listener {
    int hits = 0;
    void OnHit(int v) { hits += v; }
    void Other(int) {}
  } a, b;
  Event<int> e;
  e.Subscribe(&a, &Listener::OnHit);
  e.Subscribe(&a, &Listener::Other);
  e.Subscribe(&b, &Listener::OnHit);
  e.Unsubscribe(&a, &Listener::OnHit);
  e.Raise(3);
  EXPECT_EQ(a.hits, 0);
  EXPECT_EQ(b.hits, 3);
  EXPECT_EQ(e.Count(), 2u);
  e.UnsubscribeAll(&a);
  EXPECT_EQ(e.Count(), 1u);
}
