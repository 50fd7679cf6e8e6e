// What both cloud stores promise, run against each of them.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/cloud/CloudKeyValueRules.h"
#include "platform/cloud/FolderCloudKeyValueStore.h"
#include "platform/cloud/MemoryCloudKeyValueStore.h"
#include "platform/support/ScratchFolder.h"

namespace vestrel::platform {
namespace {

using Values = ICloudKeyValueStore::Values;

// Polls until the call is done (the folder store works on its own thread).
template <class T>
std::shared_ptr<CloudCall<T>> Settle(ICloudKeyValueStore& store, std::shared_ptr<CloudCall<T>> call) {
  // The steady clock keeps a change of the system time from stretching or cutting the wait. The
  // ten-second limit turns a call that never completes into a failed check instead of a hanging
  // run.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!call->isDone() && std::chrono::steady_clock::now() < deadline) {
    store.Poll();
    // Asks again after the poll, so a call that this very poll finished returns without a sleep.
    if (!call->isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // EXPECT rather than ASSERT: a fatal assertion returns without a value, which does not compile
  // in a function that returns one. The call is handed back even when it is not done.
  EXPECT_TRUE(call->isDone()) << "the call never completed";
  return call;
}

// One store under test. The name ends up in the test's name, so it may hold only letters, digits
// and underscores and must differ between the kinds. The folder passed to make may be ignored, as
// the memory store does.
struct StoreKind {
  const char* name;
  std::function<std::unique_ptr<ICloudKeyValueStore>(const std::filesystem::path&)> make;
};

class CloudStoreContract : public ::testing::TestWithParam<StoreKind> {
protected:
  // Must stay above store: the store's initializer uses this folder, and members are destroyed in
  // reverse order, so the store is gone before its scratch folder.
  test::ScratchFolder scratch;
  // GoogleTest builds a new fixture for each test, so every test starts with an empty store.
  std::unique_ptr<ICloudKeyValueStore> store = GetParam().make(scratch / "cloud");

  template <class T>
  std::shared_ptr<CloudCall<T>> Done(std::shared_ptr<CloudCall<T>> call) {
    return Settle(*store, std::move(call));
  }
};

TEST_P(CloudStoreContract, SavesLoadsListsAndDeletes) {
  EXPECT_TRUE(Done(store->ListAllKeys())->result().empty());
  EXPECT_TRUE(Done(store->Load({"VestrelCloudSaveKey"}))->result().empty()) << "never saved: no entry, no error";

  // Line breaks, indentation and, below, a non-ASCII character show that a text comes back exactly
  // as saved and is not parsed and written out again.
  const std::string save = "{\n  \"playerData\": {\n    \"_heroLevel\": 4\n  }\n}";
  ASSERT_TRUE(Done(store->ForceSave({{"VestrelCloudSaveKey", save}, {"b-2", "[1,2]"}, {"a_1", "\"text ✓\""}}))->succeeded());
  ASSERT_TRUE(Done(store->ForceSave({{"b-2", "3"}}))->succeeded()) << "a force save replaces what is stored";

  const auto loaded = Done(store->Load({"a_1", "missing", "VestrelCloudSaveKey", "b-2"}));
  ASSERT_TRUE(loaded->succeeded());
  EXPECT_EQ(loaded->result(), (Values{{"VestrelCloudSaveKey", save}, {"a_1", "\"text ✓\""}, {"b-2", "3"}}))
      << "only the keys that exist, texts as stored";
  // The keys come in byte order, not alphabetical order: 'V' (0x56) sorts before 'a' (0x61).
  EXPECT_EQ(Done(store->ListAllKeys())->result(), (std::vector<std::string>{"VestrelCloudSaveKey", "a_1", "b-2"}));

  ASSERT_TRUE(Done(store->ForceDelete("b-2"))->succeeded());
  // Deleting a key that does not exist succeeds, so a caller need not check for it first.
  ASSERT_TRUE(Done(store->ForceDelete("never-there"))->succeeded());
  EXPECT_EQ(Done(store->ListAllKeys())->result(), (std::vector<std::string>{"VestrelCloudSaveKey", "a_1"}));
  EXPECT_TRUE(Done(store->Load({"b-2"}))->result().empty());
}

TEST_P(CloudStoreContract, InvalidRequestsAreValidationErrorsAndChangeNothing) {
  ASSERT_TRUE(Done(store->ForceSave({{"kept", "1"}}))->succeeded());
  // Valid JSON, so that size is what is wrong with it: the two quotes make it MAX_VALUE_BYTES + 2
  // bytes long.
  const std::string tooBig = "\"" + std::string(CloudKeyValueRules::MAX_VALUE_BYTES, 'x') + "\"";
  Values tooMany;
  // The <= gives MAX_KEYS_PER_CALL + 1 entries, one more than a call may carry.
  for (std::size_t i = 0; i <= CloudKeyValueRules::MAX_KEYS_PER_CALL; ++i) tooMany["k" + std::to_string(i)] = "1";
  struct Case {
    const char* name;
    Values values;
  };
  // The cases with a bad value aim at the key "kept", so a store that wrote before checking would
  // spoil the "1" read back at the end.
  for (const Case& c : {Case{"empty key", {{"", "1"}}}, Case{"path in the key", {{"../escape", "1"}}},
                        Case{"space in the key", {{"my key", "1"}}}, Case{"key too long", {{std::string(256, 'k'), "1"}}},
                        Case{"value not JSON", {{"kept", "{not json"}}}, Case{"empty value", {{"kept", ""}}},
                        Case{"value too big", {{"kept", tooBig}}}, Case{"too many keys", tooMany}}) {
    SCOPED_TRACE(c.name);
    const auto call = Done(store->ForceSave(c.values));
    EXPECT_FALSE(call->succeeded());
    ASSERT_TRUE(call->error());
    EXPECT_EQ(call->error()->kind, CloudSaveErrorKind::Validation);
    EXPECT_FALSE(call->error()->message.empty());
    // A failed call reports in one of two ways: error() for a request the service refuses,
    // failure() for an exception such as an unreachable store. A validation error must leave the
    // second one null.
    EXPECT_EQ(call->failure(), nullptr);
  }
  for (const char* key : {"", "a/b", "..", "x y"}) {
    SCOPED_TRACE(key);
    const auto load = Done(store->Load({key}));
    ASSERT_TRUE(load->error());
    EXPECT_EQ(load->error()->kind, CloudSaveErrorKind::Validation);
    const auto erase = Done(store->ForceDelete(key));
    ASSERT_TRUE(erase->error());
    EXPECT_EQ(erase->error()->kind, CloudSaveErrorKind::Validation);
  }
  EXPECT_EQ(Done(store->ListAllKeys())->result(), (std::vector<std::string>{"kept"}));
  EXPECT_EQ(Done(store->Load({"kept"}))->result().at("kept"), "1");
}

TEST_P(CloudStoreContract, CallsCompleteOnPollInTheOrderMade) {
  std::vector<std::string> order;
  auto first = store->ForceSave({{"k", "1"}});
  auto second = store->Load({"k"});
  // Saves over the same key that the load reads. The load has to see "1", the value at its place
  // in the order, and not the later "2".
  auto third = store->ForceSave({{"k", "2"}});
  first->completed.Add([&](CloudCompletion&) { order.push_back("save 1"); });
  second->completed.Add([&](CloudCall<Values>& call) { order.push_back("load " + call.result().at("k")); });
  third->completed.Add([&](CloudCompletion&) { order.push_back("save 2"); });
  // Holds for the folder store too, even if its thread has already done the work: completion is
  // delivered by Poll.
  EXPECT_FALSE(first->isDone()) << "nothing completes inside the call";
  // Waiting for the last call is enough, because calls complete in the order they were made.
  Settle(*store, third);
  EXPECT_EQ(order, (std::vector<std::string>{"save 1", "load 1", "save 2"}));
}

// Runs the three tests above once per store, six in all. The last argument names them, for example
// Stores/CloudStoreContract.CallsCompleteOnPollInTheOrderMade/Memory.
INSTANTIATE_TEST_SUITE_P(
    Stores, CloudStoreContract,
    ::testing::Values(StoreKind{"Memory", [](const std::filesystem::path&) -> std::unique_ptr<ICloudKeyValueStore> {
                                  return std::make_unique<MemoryCloudKeyValueStore>();
                                }},
                      StoreKind{"Folder", [](const std::filesystem::path& folder) -> std::unique_ptr<ICloudKeyValueStore> {
                                  return std::make_unique<FolderCloudKeyValueStore>(folder);
                                }}),
    [](const ::testing::TestParamInfo<StoreKind>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace vestrel::platform
