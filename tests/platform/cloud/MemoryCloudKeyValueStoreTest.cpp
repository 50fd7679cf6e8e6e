/*
 * Checks the in-memory store's controls for tests: injected failures, held calls, texts placed
 * directly into storage, and counters. Calls are queued when made and completed by Poll, so the
 * tests make a call, poll, and then read its state. The last test leaves the polling to the
 * engine's frame loop and waits for calls inside a routine. Storage is mostly inspected through
 * stored() instead of Load, because a Load would be one more call that counts and could meet an
 * injection.
 */
#include "platform/cloud/MemoryCloudKeyValueStore.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/routines/Routine.h"
#include "platform/cloud/CloudStoreUnavailable.h"
#include "support/EngineHarness.h"

namespace vestrel::platform {
namespace {

using Operation = MemoryCloudKeyValueStore::Operation;
using Values = ICloudKeyValueStore::Values;

// Starts a call of the operation and reports whether it failed and how.
struct Outcome {
  // The defaults describe a call that has not completed.
  bool done = false;
  bool succeeded = false;
  // After a failure exactly one of these two is set: error for an answer from the service, failure
  // for a store that could not be reached.
  std::optional<CloudSaveError> error;
  std::exception_ptr failure;
};

// Drops the call's result type, so that the four operations, whose results differ, can be compared
// through one struct.
template <class T>
Outcome OutcomeOf(const std::shared_ptr<CloudCall<T>>& call) {
  return {call->isDone(), call->succeeded(), call->error(), call->failure()};
}

// Makes one call and polls once, which completes it as long as calls are not held. The three
// operations that take a key use the same one, so a failure that changed data would hit the entry
// the test put there.
Outcome CallOnce(MemoryCloudKeyValueStore& store, Operation operation) {
  Outcome outcome;
  switch (operation) {
    case Operation::ForceSave: {
      // Differs from the "old" text that the failure test stores, so a save that wrote despite
      // failing would show.
      auto call = store.ForceSave({{"VestrelCloudSaveKey", "{\"new\": true}"}});
      store.Poll();
      return OutcomeOf(call);
    }
    case Operation::Load: {
      auto call = store.Load({"VestrelCloudSaveKey"});
      store.Poll();
      return OutcomeOf(call);
    }
    case Operation::ForceDelete: {
      auto call = store.ForceDelete("VestrelCloudSaveKey");
      store.Poll();
      return OutcomeOf(call);
    }
    case Operation::ListAllKeys: {
      auto call = store.ListAllKeys();
      store.Poll();
      return OutcomeOf(call);
    }
  }
  // Reached only with a value that is none of the four operations.
  return outcome;
}

// Every failure a caller has to handle, on every operation: the call fails that way, the stored
// data stays as it was, and the next call goes through.
TEST(MemoryCloudKeyValueStore, InjectedFailuresOfEachKind) {
  // One way to fail. Four operations times four kinds give 16 rounds.
  struct Kind {
    const char* name;
    std::optional<CloudSaveErrorKind> error;  // none: the store cannot be reached
  };
  for (const Operation operation : {Operation::ForceSave, Operation::Load, Operation::ForceDelete, Operation::ListAllKeys}) {
    for (const Kind& kind : {Kind{"validation", CloudSaveErrorKind::Validation}, Kind{"rate limit", CloudSaveErrorKind::RateLimit},
                             Kind{"other", CloudSaveErrorKind::Other}, Kind{"unavailable", std::nullopt}}) {
      SCOPED_TRACE(std::string(kind.name) + " on operation " + std::to_string(static_cast<int>(operation)));
      // A new store per round, so call counts start from zero and no injection is left over.
      MemoryCloudKeyValueStore store;
      store.PutStored("VestrelCloudSaveKey", "{\"old\": true}");
      // The injection has to be in place before the call is made and polled.
      if (kind.error) store.InjectError(operation, {*kind.error, "injected " + std::string(kind.name)});
      else store.InjectUnavailable(operation, "no service");

      const Outcome failed = CallOnce(store, operation);
      EXPECT_TRUE(failed.done);
      EXPECT_FALSE(failed.succeeded);
      if (kind.error) {
        ASSERT_TRUE(failed.error);
        EXPECT_EQ(failed.error->kind, *kind.error);
        EXPECT_EQ(failed.error->message, "injected " + std::string(kind.name));
        EXPECT_EQ(failed.failure, nullptr);
      } else {
        EXPECT_FALSE(failed.error);
        ASSERT_NE(failed.failure, nullptr);
        EXPECT_THROW(std::rethrow_exception(failed.failure), CloudStoreUnavailable);
      }
      EXPECT_EQ(store.stored(), (Values{{"VestrelCloudSaveKey", "{\"old\": true}"}}));
      EXPECT_TRUE(CallOnce(store, operation).succeeded) << "one injection, one failed call";
      // The failed call counts as well: one failed plus one successful makes 2.
      EXPECT_EQ(store.callCount(operation), 2);
    }
  }
}

// Injections form a queue per operation: the first save takes RateLimit, the second takes Other,
// and the third finds the queue empty and succeeds.
TEST(MemoryCloudKeyValueStore, InjectionsAreUsedInOrderPerOperation) {
  MemoryCloudKeyValueStore store;
  store.InjectError(Operation::ForceSave, {CloudSaveErrorKind::RateLimit, "slow down"});
  store.InjectError(Operation::ForceSave, {CloudSaveErrorKind::Other, "broken"});
  // A load made while two save failures wait must neither fail nor use one up.
  EXPECT_TRUE(CallOnce(store, Operation::Load).succeeded) << "other operations are not affected";
  EXPECT_EQ(CallOnce(store, Operation::ForceSave).error->kind, CloudSaveErrorKind::RateLimit);
  EXPECT_EQ(CallOnce(store, Operation::ForceSave).error->kind, CloudSaveErrorKind::Other);
  EXPECT_TRUE(CallOnce(store, Operation::ForceSave).succeeded);
}

TEST(MemoryCloudKeyValueStore, HeldCallsWaitLikeASlowService) {
  MemoryCloudKeyValueStore store;
  store.SetHoldCalls(true);
  auto save = store.ForceSave({{"k", "1"}});
  // Two polls, to show that a held call stays pending however often the store is polled and is not
  // merely put off by one.
  store.Poll();
  store.Poll();
  EXPECT_FALSE(save->isDone());
  EXPECT_EQ(store.pendingCount(), 1u);
  EXPECT_TRUE(store.stored().empty()) << "not stored before the service answers";
  store.SetHoldCalls(false);
  // Once calls are no longer held, a single poll applies the save and completes it.
  store.Poll();
  EXPECT_TRUE(save->succeeded());
  EXPECT_EQ(store.pendingCount(), 0u);
  EXPECT_EQ(store.stored().at("k"), "1");
}

TEST(MemoryCloudKeyValueStore, CallsMadeByAListenerWaitForTheNextPoll) {
  MemoryCloudKeyValueStore store;
  // Declared outside the listener, which assigns it while Poll is running.
  std::shared_ptr<CloudCall<Values>> followUp;
  auto save = store.ForceSave({{"k", "1"}});
  save->completed.Add([&](CloudCompletion&) { followUp = store.Load({"k"}); });
  store.Poll();
  ASSERT_TRUE(followUp);
  // The poll that ran the listener must not also run the call made by it. Otherwise a listener
  // that keeps making calls could keep one Poll from returning.
  EXPECT_FALSE(followUp->isDone());
  store.Poll();
  EXPECT_EQ(followUp->result().at("k"), "1");
}

TEST(MemoryCloudKeyValueStore, StoredTextsComeBackAsTheyAre) {
  MemoryCloudKeyValueStore store;
  // PutStored accepts a text that ForceSave would refuse as invalid JSON. Load must hand it over
  // unchecked, so that the caller gets to deal with damaged or old data.
  store.PutStored("VestrelCloudSaveKey", "{ not json from an old version");
  auto load = store.Load({"VestrelCloudSaveKey"});
  store.Poll();
  EXPECT_EQ(load->result().at("VestrelCloudSaveKey"), "{ not json from an old version");
}

// As an engine system the store completes its calls in the frame loop, and a routine can wait on a
// call with co_await.
class CloudWaiter final : public engine::Component {
public:
  // Not owned. The test sets it before it starts the routine.
  MemoryCloudKeyValueStore* store = nullptr;
  std::vector<std::string> steps;

  engine::Routine SaveThenLoad() {
    // The routine keeps the shared pointer across the wait, so the call can still be read when it
    // resumes.
    auto save = store->ForceSave({{"VestrelCloudSaveKey", "{\"_heroLevel\": 2}"}});
    steps.push_back("asked");
    co_await save;
    // co_await only waits for completion and gives no verdict, so success is checked separately.
    steps.push_back(save->succeeded() ? "saved" : "save failed");
    auto load = store->Load({"VestrelCloudSaveKey"});
    co_await load;
    steps.push_back(load->result().at("VestrelCloudSaveKey"));
  }
};

TEST(MemoryCloudKeyValueStore, RoutinesAwaitCallsOnTheFrameLoop) {
  // Declared before the harness, so it is destroyed after it. It is also removed from the engine
  // at the end of the test.
  MemoryCloudKeyValueStore store;
  test::EngineHarness h;
  // From here on the frame loop polls the store; the test itself does not call Poll.
  h.engine.AddSystem(store);
  auto* waiter = h.scene().CreateGameObject("Waiter")->AddComponent<CloudWaiter>();
  waiter->store = &store;
  store.SetHoldCalls(true);
  waiter->StartRoutine(waiter->SaveThenLoad());
  h.Frames(5);
  EXPECT_EQ(waiter->steps, (std::vector<std::string>{"asked"})) << "waits while the service has not answered";
  store.SetHoldCalls(false);
  // In this frame the save completes and the routine resumes, notes "saved" and asks for the load.
  // A call made that late waits for the next poll, which is why the loaded text needs a second
  // frame.
  h.Frame();
  EXPECT_EQ(waiter->steps, (std::vector<std::string>{"asked", "saved"}));
  h.Frame();
  EXPECT_EQ(waiter->steps, (std::vector<std::string>{"asked", "saved", "{\"_heroLevel\": 2}"}));
  h.engine.RemoveSystem(store);
}

}  // namespace
}  // namespace vestrel::platform
