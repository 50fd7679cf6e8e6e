/*
 * Checks when AutoSaver writes the game to disk and when it also sends it to the cloud, by running
 * engine frames of fixed length and then reading the store and the cloud's call count. A request
 * opens a short wait; requests made meanwhile join it, and the write at its end takes the state of
 * that moment. cloudSaveCounter counts the local saves since the last cloud save, and
 * requestCloudSave marks the coming one for the cloud. Leaving or quitting the app cuts the wait
 * short.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/log/LogCapture.h"
#include "game/saving/AutoSaver.h"
#include "game/saving/SaveHubFixture.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/MictlanData.h"
#include "game/saving/data/SettingsData.h"
#include "platform/cloud/MemoryCloudKeyValueStore.h"
#include "platform/storage/LocalSaveStore.h"
#include "support/EngineHarness.h"

namespace vestrel {
namespace {

using Op = platform::MemoryCloudKeyValueStore::Operation;

// Frames of 1/20 s: the 0.2 s gathering ends in the 4th or 5th frame after a request.
constexpr double FRAME = 0.05;

class AutoSaverTest : public test::SaveHubFixture {
protected:
  test::EngineHarness h;
  platform::MemoryCloudKeyValueStore cloud;
  // The saver asks for this through a lambda that captures the fixture, so a test can flip it
  // between saves.
  bool online = true;
  // Owned by its game object in the scene; the fixture only keeps the address.
  AutoSaver* saver = nullptr;

  void SetUp() override {
    SaveHubFixture::SetUp();
    SaveMaster::LoadData();
    SaveMaster::SetCloudStore(&cloud);
    SaveMaster::SetSignedInCheck([] { return true; });
    h.engine.AddSystem(cloud);
    auto* object = h.scene().CreateGameObject("Start-up");
    saver = object->AddComponent<AutoSaver>([this] { return online; });
  }
  void TearDown() override {
    // The source is static and may hold a lambda that refers to a local of the finished test, so
    // it must not stay set.
    AutoSaver::SetUnsavedItemsSource(nullptr);
    // cloud is declared after h and so destroyed before it; the engine has to let go of it first.
    h.engine.RemoveSystem(cloud);
    SaveHubFixture::TearDown();
  }
  // The added half rounds to the nearest frame. 0.3 / 0.05 comes out just below 6 in floating
  // point, and a bare cast would run 5 frames.
  void Run(double seconds) { h.Frames(static_cast<int>(seconds / FRAME + 0.5), FRAME); }
  std::optional<std::string> Stored() { return SaveMaster::localSaveStore().Load("VestrelSave"); }
  int StoredDays() {
    auto text = Stored();
    // -1 keeps "nothing stored" apart from a stored count of zero days.
    if (!text) return -1;
    return SaveMaster::ParseSaveObject(*text)->statisticsData.daysLoggedIn();
  }
  int CloudSaves() const { return cloud.callCount(Op::ForceSave); }
  // One whole local save: requested, gathered and written.
  void SaveOnce() {
    saver->RequestLocalSave();
    Run(0.3);
  }
};

// A settings change reaches the disk moments after it is made, whatever screen made it: not only
// when the game quits (a crash would lose it).
TEST_F(AutoSaverTest, EverySettingsChangeIsSavedWithinMoments) {
  struct Change {
    const char* name;
    std::function<void(SettingsData&)> make;
    std::string_view field;
  };
  // Each entry pairs a setter with the piece of JSON it must leave in the save. 0.25 and 1.5 are
  // exact in binary, so their printed form can be compared as text.
  const std::vector<Change> changes = {
      {"music volume", [](SettingsData& s) { s.SetMusicVolume(0.25f); }, "\"_musicVolume\":0.25"},
      {"sound off", [](SettingsData& s) { s.EnableSound(false); }, "\"_enableSound\":false"},
      {"language", [](SettingsData& s) { s.SetSelectedLanguage(3); }, "\"_selectedLanguage\":3"},
      {"battle speed", [](SettingsData& s) { s.SetCombatSpeed(1.5f); }, "\"_combatSpeed\":1.5"},
      {"60 fps", [](SettingsData& s) { s.Enable60FPS(false); }, "\"_enable60FPS\":false"},
      {"highlights", [](SettingsData& s) { s.EnableHighlightPlayableActions(false); }, "\"_enableHighlightPlayableActions\":false"},
  };
  for (const auto& change : changes) {
    SCOPED_TRACE(change.name);
    // No save is requested here; the setter alone has to lead to one.
    change.make(SaveMaster::settingsData());
    Run(0.3);
    const auto stored = Stored();
    ASSERT_TRUE(stored.has_value());
    EXPECT_NE(stored->find(change.field), std::string::npos);
  }
}

TEST_F(AutoSaverTest, RequestsOfAShortMomentBecomeOneSaveAfterTheWait) {
  EXPECT_EQ(AutoSaver::instance(), saver);
  SaveMaster::statisticsData().AddDaysLoggedIn();
  SaveMaster::RequestLocalSave();  // through the hub, as records ask
  Run(0.1);
  SaveMaster::statisticsData().AddDaysLoggedIn();
  SaveMaster::RequestLocalSave();
  // 0.15 s after the first request, so still inside the 0.2 s wait.
  Run(0.05);
  EXPECT_FALSE(Stored().has_value()) << "nothing is written during the wait";
  EXPECT_TRUE(saver->savingBusy());
  // Now 0.25 s after the first request but only 0.15 s after the second. That the save is done
  // shows that a later request joins the wait and does not restart it.
  Run(0.1);
  EXPECT_EQ(StoredDays(), 2) << "the save writes the state of the end of the wait";
  EXPECT_FALSE(saver->savingBusy());
  Run(1.0);
  EXPECT_EQ(saver->cloudSaveCounter(), 1) << "one save, no second one";
  EXPECT_EQ(CloudSaves(), 0);

  // After it returned to idle a request starts a new save.
  SaveOnce();
  EXPECT_EQ(saver->cloudSaveCounter(), 2);
}

TEST_F(AutoSaverTest, AFullSaveRequestDuringTheWaitSendsThatSaveToTheCloud) {
  saver->RequestLocalSave();
  Run(0.1);
  saver->RequestFullSave();
  // The wait already under way is marked for the cloud, so no separate save is needed; sending it
  // leaves the counter at 0.
  EXPECT_TRUE(saver->requestCloudSave());
  Run(0.3);
  EXPECT_EQ(CloudSaves(), 1);
  EXPECT_EQ(saver->cloudSaveCounter(), 0);
  EXPECT_FALSE(saver->requestCloudSave());
  Run(1.0);
  EXPECT_EQ(saver->cloudSaveCounter(), 0) << "no second save follows";
  EXPECT_TRUE(cloud.stored().contains("VestrelCloudSaveKey"));
}

TEST_F(AutoSaverTest, EveryTenthSaveWhileOnlineGoesToTheCloud) {
  for (int i = 0; i < 9; ++i) SaveOnce();
  EXPECT_EQ(saver->cloudSaveCounter(), 9);
  EXPECT_EQ(CloudSaves(), 0);
  SaveOnce();
  EXPECT_EQ(CloudSaves(), 1);
  EXPECT_EQ(saver->cloudSaveCounter(), 0);

  // Offline the count goes on; the first save once online goes to the cloud.
  online = false;
  // The counter runs past ten while offline, so the condition is ten or more and not exactly ten:
  // the 16th save, the first one online, is sent and resets it.
  for (int i = 0; i < 15; ++i) SaveOnce();
  EXPECT_EQ(saver->cloudSaveCounter(), 15);
  EXPECT_EQ(CloudSaves(), 1);
  online = true;
  SaveOnce();
  EXPECT_EQ(CloudSaves(), 2);
  EXPECT_EQ(saver->cloudSaveCounter(), 0);
}

TEST_F(AutoSaverTest, EveryItemChangeAsksForAFullSaveAlsoAfterTheSaveObjectWasReplaced) {
  SaveMaster::inventory().AddItem(ItemData("Gold", 5));
  EXPECT_TRUE(saver->requestCloudSave());
  Run(0.3);
  EXPECT_EQ(CloudSaves(), 1);

  // The inventory is replaced here and again by the cloud data below; the saver has to hear
  // changes in the new one just as it did in the old.
  SaveMaster::ClearAllData();  // account reset
  SaveMaster::inventory().AddItem(ItemData("Gems", 2));
  EXPECT_TRUE(saver->savingBusy());
  Run(0.3);
  EXPECT_EQ(CloudSaves(), 2);

  SaveMaster::SetCloudSaveObject(SaveMaster::ParseSaveObject(SaveText(4)));
  SaveMaster::OverwriteLocalDataWithCloudData();
  SaveMaster::inventory().AddItem(ItemData("Gold", 1));
  Run(0.3);
  EXPECT_EQ(CloudSaves(), 3);
  EXPECT_EQ(StoredDays(), 4);
}

TEST_F(AutoSaverTest, MazeItemsReachTheInventoryAtTheNextSaveWhichGoesToTheCloud) {
  std::vector<ItemData> collected{ItemData("Gold", 30), ItemData("Gems", 2)};
  // exchange hands the items over and leaves the list empty, so a later save cannot add them a
  // second time.
  AutoSaver::SetUnsavedItemsSource([&] { return std::exchange(collected, {}); });
  saver->RequestLocalSave();
  // The items are fetched at the request, not at the write, and having found some turns a local
  // save into a cloud save.
  EXPECT_TRUE(collected.empty());
  EXPECT_TRUE(saver->requestCloudSave());
  Run(0.3);
  EXPECT_EQ(CloudSaves(), 1);
  auto text = Stored();
  ASSERT_TRUE(text);
  const auto saved = SaveMaster::ParseSaveObject(*text);
  int gold = 0;
  for (const auto& stack : saved->inventory.items()) gold += stack.objectName() == "Gold" ? stack.amount() : 0;
  EXPECT_EQ(gold, 30);
}

TEST_F(AutoSaverTest, ByDefaultTheMazeRunsFindsMoveIntoTheInventoryOnSave) {
  // The two finds of Gold add up to 12 + 3 = 15 and share one stack, so the run's summary holds
  // two stacks, Gold and Jade.
  const std::vector<ItemData> found{ItemData("Gold", 12), ItemData("Jade", 2), ItemData("Gold", 3)};
  SaveMaster::mictlanData().AddItemsCollected(found);
  // Finds are recorded twice: once for the run's summary, once as not yet saved. A save moves only
  // the second list into the inventory and empties it.
  SaveMaster::mictlanData().AddUnsavedItemsCollected(found);
  SaveOnce();
  EXPECT_FALSE(SaveMaster::mictlanData().hasUnsavedItemsCollected());
  EXPECT_EQ(SaveMaster::mictlanData().itemsCollectedThisRun().size(), 2u) << "the run's summary stays";
  const auto text = Stored();
  ASSERT_TRUE(text);
  const auto saved = SaveMaster::ParseSaveObject(*text);
  EXPECT_TRUE(saved->mictlanData.unsavedItemsCollected().empty());
  int gold = 0;
  for (const auto& stack : saved->inventory.items()) gold += stack.objectName() == "Gold" ? stack.amount() : 0;
  EXPECT_EQ(gold, 15);

  SaveOnce();  // nothing new found: the inventory keeps what it has
  gold = 0;
  for (const auto& stack : SaveMaster::inventory().items()) gold += stack.objectName() == "Gold" ? stack.amount() : 0;
  EXPECT_EQ(gold, 15);
}

TEST_F(AutoSaverTest, APendingSaveIsWrittenAtOnceWhenTheAppGoesBehindOrCloses) {
  SaveMaster::statisticsData().AddDaysLoggedIn();
  saver->RequestLocalSave();
  // One frame starts the wait but does not end it, so there is something pending to write.
  h.Frame(FRAME);
  EXPECT_TRUE(AutoSaver::WritePendingNow());
  EXPECT_EQ(StoredDays(), 1);
  EXPECT_FALSE(saver->savingBusy());
  Run(1.0);
  EXPECT_EQ(saver->cloudSaveCounter(), 1) << "the stopped wait does not save a second time";
  // True here means that nothing is left unsaved, not that a write took place.
  EXPECT_TRUE(AutoSaver::WritePendingNow()) << "nothing waited";

  SaveMaster::statisticsData().AddDaysLoggedIn();
  {
    engine::LogCapture log;
    // The added day was never followed by a request: quitting saves even when no save is waiting.
    EXPECT_TRUE(AutoSaver::SaveOnQuit());
    EXPECT_TRUE(log.Contains("saved on quit"));
  }
  EXPECT_EQ(StoredDays(), 2);

  // With saving disabled the quit save writes nothing, returns false and says so in the log.
  SaveMaster::DisableSaving(true);
  engine::LogCapture log;
  EXPECT_FALSE(AutoSaver::SaveOnQuit());
  EXPECT_TRUE(log.Contains("nothing saved on quit"));
}

TEST_F(AutoSaverTest, AFailedQuitSaveIsReported) {
  SaveOnce();
  // With the main file damaged and the backup removed there is no good copy left in the store. The
  // quit save must then return false and log an error, so that the loss does not pass unnoticed.
  Write(StoreFile(), "damaged");
  std::filesystem::remove(StoreBackup());
  engine::LogCapture log;
  EXPECT_FALSE(AutoSaver::SaveOnQuit());
  EXPECT_TRUE(log.Contains("the save on quit failed", spdlog::level::err));
}

}  // namespace
}  // namespace vestrel
