// Saves on a failing disk and saves damaged in ways the plain load tests do not reach: the state on
// disk is never older than the last save that reported success, and what can be read is read.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/log/LogCapture.h"
#include "game/content/FieldList.h"
#include "game/items/ItemData.h"
#include "game/saving/SaveHubFixture.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/StatisticsData.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/LocalSaveStore.h"

namespace vestrel {
namespace {

namespace fs = std::filesystem;
using test::SaveHubFixture;
using Outcome = SaveMaster::LoadOutcome;

class SaveFaultsTest : public SaveHubFixture {
protected:
  // The store's writes fail with ENOSPC for the files `full` says.
  void FailWrites(std::function<bool(const fs::path&)> full) {
    SaveMaster::localSaveStore().SetWriter(
        [full = std::move(full)](const fs::path& target, std::string_view bytes, std::string* error) {
          if (full(target)) {
            *error = fmt::format("Cannot write {}: No space left on device", target.string());
            return false;
          }
          return platform::AtomicFile::WriteWhole(target, bytes, error);
        });
  }
  // The days of the save that a fresh start reads.
  int DaysAfterRestart() {
    Restart();
    SaveMaster::LoadData(SaveMaster::LoadMode::ReadOnly);
    return Days();
  }
};

// With the backup write refused (a nearly full disk), a save is not a success, and a later save
// that fails outright never puts the older backup over the newer file.
TEST_F(SaveFaultsTest, AFailedBackupIsAFailedSaveAndNeverRestoresAnOlderSave) {
  StoreSave(4);
  SaveMaster::LoadData();
  FailWrites([this](const fs::path& target) { return target == StoreBackup(); });
  SaveMaster::statisticsData().AddDaysLoggedIn();
  EXPECT_FALSE(SaveMaster::SaveData()) << "the file has 5, its backup still 4";
  EXPECT_EQ(SaveMaster::failedSaves(), 1);

  FailWrites([](const fs::path&) { return true; });
  SaveMaster::statisticsData().AddDaysLoggedIn();
  {
    engine::LogCapture log;
    EXPECT_FALSE(SaveMaster::SaveData());
    EXPECT_EQ(CountLine(log, "Backup restored."), 0u);
  }
  EXPECT_EQ(DaysAfterRestart(), 5) << "the last save that reached the disk is kept";

  // Once the disk takes writes again, the backup follows the file.
  Restart();
  SaveMaster::LoadData();
  SaveMaster::statisticsData().AddDaysLoggedIn();
  EXPECT_TRUE(SaveMaster::SaveData());
  EXPECT_EQ(Read(StoreFile()), Read(StoreBackup()));
  EXPECT_EQ(DaysAfterRestart(), 6);
}

// A full disk fails every autosave: one error line for the run, and one when saving works again.
TEST_F(SaveFaultsTest, ARunOfFailedSavesIsLoggedOnce) {
  StoreSave(1);
  SaveMaster::LoadData();
  bool full = true;
  FailWrites([&full](const fs::path&) { return full; });
  engine::LogCapture log;
  for (int i = 0; i < 300; ++i) {
    SaveMaster::statisticsData().AddDaysLoggedIn();
    EXPECT_FALSE(SaveMaster::SaveData());
  }
  EXPECT_EQ(SaveMaster::failedSaves(), 300);
  EXPECT_LE(log.Count(spdlog::level::err), 2u) << log.text();
  EXPECT_TRUE(log.Contains("No space left on device", spdlog::level::err));
  full = false;
  EXPECT_TRUE(SaveMaster::SaveData());
  EXPECT_EQ(SaveMaster::failedSaves(), 0);
  EXPECT_TRUE(log.Contains("saving works again, after 300 failed save(s)"));
  std::size_t asideOrTemporary = 0;
  for (const auto& name : folder.Names()) asideOrTemporary += name != "save.json" && name != "save_backup.json" ? 1 : 0;
  EXPECT_EQ(asideOrTemporary, 0u) << "nothing piled up beside the save";
}

// A save.json that cannot be read at all beside a good backup: the game plays on the backup, as
// the save tool shows it, and what stood in the file's place is kept.
TEST_F(SaveFaultsTest, AnUnreadableSaveBesideAGoodBackupLoadsTheBackup) {
  StoreSave(7);
  fs::remove(StoreFile());
  fs::create_directories(StoreFile() / "inside");

  EXPECT_EQ(SaveMaster::LoadData(SaveMaster::LoadMode::ReadOnly), Outcome::LoadedFromBackup);
  EXPECT_EQ(Days(), 7);
  Restart();
  engine::LogCapture log;
  EXPECT_EQ(SaveMaster::LoadData(), Outcome::LoadedFromBackup) << log.text();
  EXPECT_EQ(Days(), 7);
  EXPECT_EQ(CountLine(log, "Backup restored."), 1u);
  bool kept = false;
  for (const auto& name : folder.Names()) kept |= name.rfind("save.unreadable-", 0) == 0 && fs::is_directory(folder / name / "inside");
  EXPECT_TRUE(kept);
  EXPECT_TRUE(fs::exists(StoreBackup())) << "the good backup is not moved aside as damaged";
  SaveMaster::statisticsData().AddDaysLoggedIn();
  EXPECT_TRUE(SaveMaster::SaveData());
  EXPECT_EQ(DaysAfterRestart(), 8);
}

// When the backup exists but cannot be used, the log says that, not that there is none.
TEST_F(SaveFaultsTest, TheLogSaysWhyABackupWasNotRestored) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> backup;
    const char* line;
  };
  const std::vector<Case> cases = {
      {"no backup", [](const fs::path& backup) { fs::remove(backup); }, "Backup could not be restored as no backup exists."},
      {"damaged backup", [](const fs::path& backup) { Write(backup, "{\"VestrelSave\": "); },
       "Backup could not be restored: the backup is damaged too."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& name : folder.Names()) fs::remove_all(folder / name);
    StoreSave(2);
    Write(StoreFile(), "garbage");
    c.backup(StoreBackup());
    engine::LogCapture log;
    EXPECT_EQ(SaveMaster::LoadData(), Outcome::Unreadable);
    const std::vector<std::string> lines = {"Backup could not be restored as no backup exists.",
                                            "Backup could not be restored: the backup is damaged too."};
    for (const auto& line : lines) EXPECT_EQ(CountLine(log, line), line == c.line ? 1u : 0u) << line;
  }
}

// A value nested far past every reader's limit in a field this version does not know: dropped with
// an error, the rest of the save read, and the save written again without it.
TEST_F(SaveFaultsTest, AnUnknownValueNestedTooDeeplyIsDropped) {
  const std::size_t levels = 100000;
  auto text = nlohmann::ordered_json::parse(SaveText(3));
  text["statisticsData"]["_fromANewerVersion"] = "PLACEHOLDER";
  text["playerData"]["_keptFromANewerVersion"] = 12;
  std::string saved = text.dump();
  saved.replace(saved.find("\"PLACEHOLDER\""), 13, std::string(levels, '[') + std::string(levels, ']'));

  engine::LogCapture log;
  auto loaded = SaveMaster::ParseSaveObject(saved);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->statisticsData.daysLoggedIn(), 3);
  EXPECT_TRUE(log.Contains("\"_fromANewerVersion\" is nested deeper than 64 levels; left out", spdlog::level::err))
      << log.text();
  const std::string written = SaveMaster::SerialiseCompact(*loaded);
  EXPECT_EQ(written.find("_fromANewerVersion"), std::string::npos);
  EXPECT_NE(written.find("\"_keptFromANewerVersion\":12"), std::string::npos) << "shallow ones are kept";

  // And at start-up: the game loads it (no second chance needed from the backup).
  Write(StoreFile(), *platform::LocalSaveStore::SerialiseEntries({{"VestrelSave", saved}}));
  EXPECT_EQ(SaveMaster::LoadData(), Outcome::Loaded);
  EXPECT_EQ(Days(), 3);
  EXPECT_TRUE(SaveMaster::SaveData());
}

// An item amount below 0 in a save is corrected and logged like every other bound.
TEST_F(SaveFaultsTest, ANegativeItemAmountIsClampedAndLogged) {
  auto text = nlohmann::ordered_json::parse(SaveText(0));
  text["inventory"]["_items"] = nlohmann::ordered_json::array(
      {{{"_objectName", "Gold"}, {"_amount", -50}}, {{"_objectName", "Gems"}, {"_amount", 7}}});
  engine::LogCapture log;
  auto loaded = SaveMaster::ParseSaveObject(text.dump());
  ASSERT_NE(loaded, nullptr);
  const auto& items = loaded->inventory.items();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].amount(), 0);
  EXPECT_EQ(items[1].amount(), 7);
  EXPECT_TRUE(log.Contains("_amount", spdlog::level::warn)) << log.text();
}

}  // namespace
}  // namespace vestrel
