/*
 * Covers the listener containers: a callback with one replaceable listener, an event with many,
 * and a one-shot that empties itself when fired. Most tests change the listeners from inside a
 * running listener and compare an ordered log with the expected calls, so both who ran and in what
 * order is checked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/events/Callback.h"
#include "engine/events/Event.h"
#include "engine/events/OneShot.h"

namespace {

using Log = std::vector<std::string>;

TEST(Callback, AssignmentReplacesTheListenerEvenWhileItRuns) {
  Log log;
  engine::Callback<int> cb;
  EXPECT_FALSE(cb.Invoke(1));
  // Never runs: the next assignment replaces it before the first successful call.
  cb = [&](int v) { log.push_back("first " + std::to_string(v)); };
  cb = [&](int v) {
    log.push_back("second " + std::to_string(v));
    // Replacing itself mid-call must not pull the running function out from under it.
    cb = [&](int w) { log.push_back("third " + std::to_string(w)); };
    // Reads `log` through this lambda's own capture after `cb` was reassigned, so the running
    // function must be kept alive until it returns.
    log.push_back("still here");
  };
  EXPECT_TRUE(cb(1));
  cb(2);
  cb = nullptr;
  EXPECT_FALSE(cb(3));
  EXPECT_EQ(log, (Log{"second 1", "still here", "third 2"}));
}

TEST(Event, DispatchCoversTheListenersPresentWhenItStarted) {
  Log log;
  engine::Event<> e;
  int ownerA = 0, ownerB = 0;
  engine::EventToken late;
  e.Add(&ownerA, [&] {
    log.push_back("a");
    late = e.Add([&] { log.push_back("late"); });  // first called by the next dispatch
    e.Remove(&ownerB);                              // not called any more, even in this dispatch
  });
  e.Add(&ownerB, [&] { log.push_back("b"); });
  e.Add(&ownerA, [&] { log.push_back("a2"); });
  e.Invoke();
  EXPECT_EQ(log, (Log{"a", "a2"}));
  EXPECT_EQ(e.listenerCount(), 3u);  // a, a2, late

  log.clear();
  EXPECT_TRUE(e.Remove(late));
  EXPECT_FALSE(e.Remove(late));
  // The owner pointer removes both of its listeners, a and a2; `late` was added without an owner
  // and needed its token.
  EXPECT_EQ(e.Remove(&ownerA), 2u);
  e.Invoke();
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(e.empty());
}

TEST(Event, ListenersMayRemoveThemselvesAndRaiseTheEventAgain) {
  Log log;
  engine::Event<int> e;
  engine::EventToken self;
  self = e.Add([&](int depth) {
    log.push_back("self " + std::to_string(depth));
    e.Remove(self);
    if (depth == 0) e.Invoke(1);
  });
  e.Add([&](int depth) { log.push_back("other " + std::to_string(depth)); });
  // Depth 0 removes `self` and raises the event again, so the nested dispatch logs "other 1"
  // before the outer one goes on to "other 0".
  e.Invoke(0);
  EXPECT_EQ(log, (Log{"self 0", "other 1", "other 0"}));
  EXPECT_EQ(e.listenerCount(), 1u);
}

TEST(Event, AThrowingListenerStillLetsRemovedListenersGo) {
  engine::Event<> e;
  // The listeners below hold copies of these pointers, so a use count back at 1 proves the
  // listener itself was destroyed.
  auto first = std::make_shared<int>(1);
  auto second = std::make_shared<int>(2);
  const engine::EventToken firstToken = e.Add([first] {});
  const engine::EventToken secondToken = e.Add([second] {});
  e.Add([&] {
    e.Remove(firstToken);
    throw std::runtime_error("listener failed");
  });
  EXPECT_THROW(e.Invoke(), std::runtime_error);
  EXPECT_EQ(first.use_count(), 1);  // erased once the dispatch unwound
  EXPECT_TRUE(e.Remove(secondToken));
  EXPECT_EQ(second.use_count(), 1);  // and later removals erase at once
  EXPECT_EQ(e.listenerCount(), 1u);
}

TEST(Event, CopiesCarryNoListeners) {
  engine::Event<> e;
  e.Add([] {});
  engine::Event<> copy = e;
  EXPECT_TRUE(copy.empty());
  EXPECT_EQ(e.listenerCount(), 1u);
}

TEST(OneShot, IsClearedBeforeItsListenersRunSoANewListenerSurvives) {
  Log log;
  engine::OneShot<int> shot;
  shot = [&](int v) {
    log.push_back("first " + std::to_string(v));
    // Assigned while shot(1) is running: it waits for shot(2), and the "also" listener still
    // finishes the current round.
    shot = [&](int w) { log.push_back("next " + std::to_string(w)); };
  };
  shot.Add([&](int v) { log.push_back("also " + std::to_string(v)); });
  EXPECT_TRUE(shot(1));
  EXPECT_TRUE(shot.IsSet());
  EXPECT_TRUE(shot(2));
  EXPECT_FALSE(shot(3));
  EXPECT_EQ(log, (Log{"first 1", "also 1", "next 2"}));
}

}  // namespace
