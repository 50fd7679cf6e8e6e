/*
 * Tests saving to and loading from the cloud, first through SaveMaster and then on CloudSaveClient
 * alone, against a key-value store held in memory. The store finishes its calls when Poll runs, so
 * a test can look at the state while a call is still open. The days logged in serve as a counter
 * that shows which state of the save was sent. A CloudSaveError is logged and the call still
 * succeeds, while an unavailable store makes the call fail.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/log/LogCapture.h"
#include "game/content/FieldList.h"
#include "game/saving/data/CloudSaveClient.h"
#include "game/saving/SaveHubFixture.h"
#include "platform/cloud/CloudStoreUnavailable.h"
#include "platform/cloud/MemoryCloudKeyValueStore.h"

namespace vestrel {
namespace {

using Op = platform::MemoryCloudKeyValueStore::Operation;
using platform::CloudSaveError;
using platform::CloudSaveErrorKind;

constexpr const char* KEY = "VestrelCloudSaveKey";

class CloudSaveTest : public test::SaveHubFixture {
protected:
  platform::MemoryCloudKeyValueStore cloud;
  bool signedIn = true;

  void SetUp() override {
    SaveHubFixture::SetUp();
    // Loading comes first, since SaveToCloud skips its work while nothing is loaded.
    SaveMaster::LoadData();
    SaveMaster::SetCloudStore(&cloud);
    // The check reads the member when it is asked, so a test can sign out later by changing
    // signedIn.
    SaveMaster::SetSignedInCheck([this] { return signedIn; });
  }
  // Reads the text in the cloud and not the current save; at() throws when nothing is stored under
  // the key.
  int CloudDays() {
    return SaveMaster::ParseSaveObject(cloud.stored().at(KEY))->statisticsData.daysLoggedIn();
  }
};

TEST_F(CloudSaveTest, SavesTheIndentedFormAndLogsTheCompletion) {
  SaveMaster::statisticsData().AddDaysLoggedIn();
  engine::LogCapture log;
  auto done = SaveMaster::SaveToCloud();
  EXPECT_TRUE(SaveMaster::cloudSaveBusy());
  EXPECT_FALSE(done->isDone());
  cloud.Poll();
  EXPECT_TRUE(done->succeeded());
  EXPECT_FALSE(SaveMaster::cloudSaveBusy());
  EXPECT_EQ(CountLine(log, "-- CLOUD SAVE COMPLETED --"), 1u);
  EXPECT_NE(cloud.stored().at(KEY).find("\n  \"inventory\""), std::string::npos) << "indented";
  EXPECT_EQ(CloudDays(), 1);
}

TEST_F(CloudSaveTest, SkippedSavesWriteNothingAndLogNothing) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
  };
  const std::vector<Case> cases = {
      {"signed out", [this] { signedIn = false; }},
      {"saving disabled", [] { SaveMaster::DisableSaving(true); }},
      {"not loaded", [this] {
         // The store and the check are given again after the restart, so that the missing load is
         // the one reason left to skip. This case has to come last, as nothing in the loop loads
         // the data again.
         Restart();
         SaveMaster::SetCloudStore(&cloud);
         SaveMaster::SetSignedInCheck([] { return true; });
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange();
    engine::LogCapture log;
    auto done = SaveMaster::SaveToCloud();
    EXPECT_TRUE(done->succeeded()) << "completes at once";
    EXPECT_FALSE(SaveMaster::cloudSaveBusy());
    EXPECT_EQ(log.messages().size(), 0u);
    signedIn = true;
    SaveMaster::DisableSaving(false);
  }
  EXPECT_EQ(cloud.callCount(Op::ForceSave), 0);
}

TEST_F(CloudSaveTest, ASaveAskedForWhileOneRunsFollowsWithTheStateOfThatMoment) {
  // With calls held, the first save stays open while two more are asked for, and those two share
  // one follow-up. The first sends 1 day, the state at its start; the follow-up sends 3, the state
  // when the first ends.
  cloud.SetHoldCalls(true);
  SaveMaster::statisticsData().AddDaysLoggedIn();
  auto first = SaveMaster::SaveToCloud();
  SaveMaster::statisticsData().AddDaysLoggedIn();
  auto second = SaveMaster::SaveToCloud();
  auto third = SaveMaster::SaveToCloud();
  EXPECT_EQ(cloud.callCount(Op::ForceSave), 1);
  EXPECT_FALSE(second->isDone());
  SaveMaster::statisticsData().AddDaysLoggedIn();  // before the first ends: the follow-up sends it

  cloud.SetHoldCalls(false);
  // One poll ends the first save but not the follow-up it starts, which is why the hub is still
  // busy below.
  cloud.Poll();  // the first ends; the follow-up starts
  EXPECT_TRUE(first->succeeded());
  EXPECT_EQ(CloudDays(), 1) << "the first sent the state of its start";
  EXPECT_EQ(cloud.callCount(Op::ForceSave), 2) << "one follow-up for both waiting requests";
  EXPECT_TRUE(SaveMaster::cloudSaveBusy());
  cloud.Poll();
  EXPECT_TRUE(second->succeeded());
  EXPECT_TRUE(third->succeeded());
  EXPECT_EQ(CloudDays(), 3);
  EXPECT_FALSE(SaveMaster::cloudSaveBusy());
  // A further poll shows that no third save was waiting.
  cloud.Poll();
  EXPECT_EQ(cloud.callCount(Op::ForceSave), 2);
}

TEST_F(CloudSaveTest, EachCloudSaveErrorIsLoggedAndTheNextSaveTriesAgain) {
  for (auto kind : {CloudSaveErrorKind::Validation, CloudSaveErrorKind::RateLimit, CloudSaveErrorKind::Other}) {
    SCOPED_TRACE(static_cast<int>(kind));
    cloud.InjectError(Op::ForceSave, CloudSaveError{kind, "refused for the test"});
    engine::LogCapture log;
    auto done = SaveMaster::SaveToCloud();
    cloud.Poll();
    EXPECT_TRUE(done->succeeded()) << "a cloud-save error does not reach the caller";
    EXPECT_TRUE(log.Contains("refused for the test", spdlog::level::err));
    EXPECT_EQ(CountLine(log, "-- CLOUD SAVE COMPLETED --"), 0u);
    EXPECT_FALSE(SaveMaster::cloudSaveBusy());
    EXPECT_FALSE(cloud.stored().contains(KEY));
  }
  // Nothing is reset before this save: an injected error is used up by one call, and a failed save
  // does not block the next.
  SaveMaster::SaveToCloud();
  cloud.Poll();
  EXPECT_TRUE(cloud.stored().contains(KEY));
}

TEST_F(CloudSaveTest, AnUnreachableStoreFailsTheCallAndClearsBusy) {
  cloud.InjectUnavailable(Op::ForceSave, "no service");
  auto done = SaveMaster::SaveToCloud();
  cloud.Poll();
  ASSERT_TRUE(done->isDone());
  EXPECT_TRUE(done->failure());
  EXPECT_FALSE(SaveMaster::cloudSaveBusy());

  SaveMaster::SetCloudStore(nullptr);
  // With no store the call has already failed when it returns, so no poll is needed.
  done = SaveMaster::SaveToCloud();
  EXPECT_TRUE(done->failure());
  EXPECT_FALSE(SaveMaster::cloudSaveBusy());
  EXPECT_TRUE(SaveMaster::LoadFromCloud()->failure());
}

TEST_F(CloudSaveTest, LoadingGivesTheStoredSaveOrNone) {
  auto load = SaveMaster::LoadFromCloud();
  cloud.Poll();
  ASSERT_TRUE(load->succeeded());
  EXPECT_EQ(load->result(), nullptr) << "never saved to the cloud";
  EXPECT_EQ(SaveMaster::cloudSaveObject(), nullptr);

  auto text = nlohmann::ordered_json::parse(SaveText(6));
  // A section missing from the text takes the values of a new SaveObject, as the comparison below
  // shows.
  text.erase("rankedPvPData");
  cloud.PutStored(KEY, text.dump(2));
  load = SaveMaster::LoadFromCloud();
  cloud.Poll();
  ASSERT_TRUE(load->succeeded());
  ASSERT_NE(load->result(), nullptr);
  EXPECT_EQ(load->result(), SaveMaster::cloudSaveObject());
  EXPECT_EQ(load->result()->statisticsData.daysLoggedIn(), 6);
  EXPECT_EQ(FieldList::Write<nlohmann::ordered_json>(load->result()->rankedPvPData),
            FieldList::Write<nlohmann::ordered_json>(SaveObject().rankedPvPData));
  EXPECT_EQ(Days(), 0) << "loading does not change the current save";

  // A text the reader cannot read fails the load and keeps the last loaded object.
  cloud.PutStored(KEY, "[not a save");
  load = SaveMaster::LoadFromCloud();
  cloud.Poll();
  EXPECT_TRUE(load->failure());
  ASSERT_NE(SaveMaster::cloudSaveObject(), nullptr);

  // A cloud-save error on load is logged and gives none.
  cloud.InjectError(Op::Load, CloudSaveError{CloudSaveErrorKind::RateLimit, "slow down"});
  engine::LogCapture log;
  load = SaveMaster::LoadFromCloud();
  cloud.Poll();
  ASSERT_TRUE(load->succeeded());
  EXPECT_EQ(load->result(), nullptr);
  // Here the last loaded object is dropped, whereas the unreadable text above left it in place.
  // After a failed load, cloudSaveObject can therefore still be the result of an earlier one.
  EXPECT_EQ(SaveMaster::cloudSaveObject(), nullptr);
  EXPECT_TRUE(log.Contains("slow down", spdlog::level::err));
}

TEST(CloudSaveClientTest, TheOtherOperationsOfTheClient) {
  platform::MemoryCloudKeyValueStore store;
  CloudSaveClient client(store);
  auto saved = client.Save({{"a", "1"}, {"c", "\"three\""}});
  store.Poll();
  EXPECT_TRUE(saved->succeeded());

  // The keys are asked for out of order and one is unknown. Answers come back by position in the
  // request, with an empty one for b.
  auto texts = client.Load(std::vector<std::string>{"c", "b", "a"});
  store.Poll();
  ASSERT_TRUE(texts->succeeded());
  ASSERT_EQ(texts->result().size(), 3u);
  EXPECT_EQ(texts->result()[0], "\"three\"");
  EXPECT_FALSE(texts->result()[1].has_value());
  EXPECT_EQ(texts->result()[2], "1");

  store.InjectError(Op::Load, CloudSaveError{CloudSaveErrorKind::Other, "broken"});
  texts = client.Load(std::vector<std::string>{"a", "c"});
  store.Poll();
  ASSERT_TRUE(texts->succeeded());
  // A load that meets an error still gives one entry for each key asked for, so matching by
  // position goes on working.
  EXPECT_EQ(texts->result(), (std::vector<ISaveClient::Text>{std::nullopt, std::nullopt}));

  auto twice = client.Save({{"a", "1"}, {"a", "2"}});
  EXPECT_TRUE(twice->failure()) << "a key given twice is the caller's error";

  // A failed listing deletes nothing.
  store.InjectError(Op::ListAllKeys, CloudSaveError{CloudSaveErrorKind::Other, "no list"});
  auto none = client.DeleteAll();
  store.Poll();
  EXPECT_TRUE(none->isDone());
  EXPECT_EQ(store.stored().size(), 2u);

  // Deleting first lists the keys and then removes them, which can take more than one poll, so the
  // loop runs until the call is done. The delete count of 2 is one for a and one for c; the failed
  // listing added none.
  auto all = client.DeleteAll();
  while (!all->isDone()) store.Poll();
  EXPECT_TRUE(all->succeeded());
  EXPECT_TRUE(store.stored().empty());
  EXPECT_EQ(store.callCount(Op::ForceDelete), 2);
}

}  // namespace
}  // namespace vestrel
