/*
 * Drives the static SaveMaster hub through loading, saving and falling back to a backup, and
 * checks both the reported outcome and the bytes left on disk. A test seeds the data folder, calls
 * LoadData, then compares Days(), the folder's contents and the captured log. The hub keeps its
 * state between calls, so a test that needs another start calls Restart() first; without it a
 * further LoadData reads nothing. The second half encrypts files with the openssl command-line
 * tool and shows that they stop being read once a local save has been written.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "game/saving/SaveHubFixture.h"
#include "game/content/FieldList.h"
#include "platform/crypto/Base64.h"
#include "platform/storage/LocalSaveStore.h"
#include "platform/storage/PreferenceStore.h"

namespace vestrel {
namespace {

using test::SaveHubFixture;
using Outcome = SaveMaster::LoadOutcome;

class SaveMasterLoadTest : public SaveHubFixture {};

TEST_F(SaveMasterLoadTest, AFreshInstallWritesNothingUntilTheFirstSave) {
  // A save ahead of the load would write a state that had never looked at the disk, so the hub
  // refuses it and creates no file.
  EXPECT_FALSE(SaveMaster::SaveData()) << "no save before the load";
  EXPECT_TRUE(folder.Names().empty());

  EXPECT_EQ(SaveMaster::LoadData(), Outcome::NothingStored);
  EXPECT_TRUE(SaveMaster::isInitialized());
  EXPECT_EQ(Days(), 0);
  EXPECT_TRUE(folder.Names().empty()) << "loading writes nothing";

  // The switch stops the whole save, backup included. It has to be turned off again or the
  // successful save further down would be refused too.
  SaveMaster::DisableSaving(true);
  EXPECT_FALSE(SaveMaster::SaveData());
  EXPECT_TRUE(folder.Names().empty()) << "no file and no backup while saving is disabled";
  SaveMaster::DisableSaving(false);

  SaveMaster::statisticsData().AddDaysLoggedIn();
  EXPECT_TRUE(SaveMaster::SaveData());
  EXPECT_EQ(folder.Names(), (std::set<std::string>{"save.json", "save_backup.json"}));
  EXPECT_EQ(Read(StoreFile()), Read(StoreBackup())) << "the backup equals the file after a save";
  // The local form is compact.
  const auto entry = SaveMaster::localSaveStore().Load("VestrelSave");
  ASSERT_TRUE(entry.has_value());
  // The indented form would contain line breaks; the stored entry has none and equals
  // SerialiseCompact byte for byte.
  EXPECT_EQ(entry->find('\n'), std::string::npos);
  EXPECT_EQ(*entry, SaveMaster::SerialiseCompact(SaveMaster::localSaveObject()));
}

TEST_F(SaveMasterLoadTest, LoadsOncePerProcess) {
  StoreSave(3);
  EXPECT_EQ(SaveMaster::LoadData(), Outcome::Loaded);
  EXPECT_EQ(Days(), 3);
  // ClearAllData puts a fresh save object in place but does not undo the load. The next LoadData
  // therefore repeats the first outcome and does not bring the 3 days back from disk.
  SaveMaster::ClearAllData();
  EXPECT_EQ(SaveMaster::LoadData(), Outcome::Loaded);
  EXPECT_EQ(Days(), 0) << "a second load does nothing, even after a replacement";
}

TEST_F(SaveMasterLoadTest, ADamagedEntryWithAGoodBackupLoadsTheBackup) {
  StoreSave(4);
  // The file is a whole store file, but the entry is cut off: the entry does not parse.
  const std::string good = Read(StoreFile());
  Write(StoreFile(), R"({"VestrelSave":"{\"statisticsData\":{\"_daysLog"})");
  engine::LogCapture log;
  EXPECT_EQ(SaveMaster::LoadData(), Outcome::LoadedFromBackup);
  EXPECT_EQ(Days(), 4);
  EXPECT_EQ(CountLine(log, "Backup restored."), 1u);
  EXPECT_EQ(CountLine(log, "Backup could not be restored as no backup exists."), 0u);
  // The restore also copies the backup over the main file, so the next start finds a readable file
  // again.
  EXPECT_EQ(Read(StoreFile()), good);
  // The damaged file was kept aside, not destroyed.
  bool kept = false;
  // rfind with position 0 is a prefix test. The kept file starts with "save." but is not
  // save.json, while save_backup.json starts with "save_" and so does not count.
  for (const auto& name : folder.Names()) kept |= name.rfind("save.", 0) == 0 && name != "save.json";
  EXPECT_TRUE(kept);
}

TEST_F(SaveMasterLoadTest, ADamagedSaveWithNoBackupIsKeptAsideAndNeverOverwritten) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  // Each text fails at a later step: the first is cut off and is no JSON at all, the second holds
  // an entry that parses but is an array, and the third is a sound store file without the save
  // entry. The last one counts as unreadable too, not as nothing stored.
  const std::vector<Case> cases = {
      {"not a store file", "{\"VestrelSave\": tru"},
      {"entry that is not a save", R"({"VestrelSave":"[1,2,3]"})"},
      {"no save entry", R"({"other":"x"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The round before ended with a successful save, which leaves a backup. The folder is emptied
    // so that this backup cannot rescue the next case.
    for (const auto& name : folder.Names()) std::filesystem::remove(folder / name);
    Restart();
    Write(StoreFile(), c.bytes);
    engine::LogCapture log;
    EXPECT_EQ(SaveMaster::LoadData(), Outcome::Unreadable);
    EXPECT_EQ(CountLine(log, "Backup could not be restored as no backup exists."), 1u);
    EXPECT_EQ(Days(), 0) << "the game runs on a fresh save";
    // Moving the damaged file away frees its path, which lets the save below succeed: the store
    // does not write over a file it cannot read.
    EXPECT_FALSE(std::filesystem::exists(StoreFile()));
    SaveMaster::statisticsData().AddDaysLoggedIn();
    EXPECT_TRUE(SaveMaster::SaveData());
    // The damaged bytes are still on disk under a timestamped name.
    int kept = 0;
    for (const auto& name : folder.Names()) {
      // Name and content are both compared, so the bytes must have been moved unchanged. Exactly
      // one match also shows that the save after the load made no second copy.
      if (name.find(".damaged-") != std::string::npos && Read(folder / name) == c.bytes) ++kept;
    }
    EXPECT_EQ(kept, 1);
  }
}

TEST_F(SaveMasterLoadTest, AFailedSaveRestoresTheBackupAndNeverBacksUpADamagedFile) {
  StoreSave(2);
  SaveMaster::LoadData();
  // Taken while the backup holds 2 days, before the day added next, so a backup made from newer or
  // damaged data would differ.
  const std::string good = Read(StoreBackup());
  SaveMaster::statisticsData().AddDaysLoggedIn();

  // Someone damaged the file behind the game's back: the store refuses to write over it.
  Write(StoreFile(), "garbage");
  {
    engine::LogCapture log;
    // The order inside a save matters here: if the backup were refreshed from the main file first,
    // "garbage" would replace the last good copy. Instead the write fails, the backup stays at 2
    // days and is copied back over the main file.
    EXPECT_FALSE(SaveMaster::SaveData());
    EXPECT_EQ(CountLine(log, "Backup restored."), 1u);
    EXPECT_EQ(Read(StoreBackup()), good) << "the backup is still the last good save";
    EXPECT_EQ(Read(StoreFile()), good);
  }
  // The restore made the main file readable again, so the store accepts this write.
  EXPECT_TRUE(SaveMaster::SaveData()) << "the next save writes the state in memory";

  // The same without a backup: the damaged file is not copied over to become one.
  std::filesystem::remove(StoreBackup());
  Write(StoreFile(), "garbage");
  {
    engine::LogCapture log;
    EXPECT_FALSE(SaveMaster::SaveData());
    EXPECT_EQ(CountLine(log, "Backup could not be restored as no backup exists."), 1u);
    EXPECT_FALSE(std::filesystem::exists(StoreBackup()));
    // With nothing to restore from, the damaged bytes stay in place. A failed save, unlike a
    // normal load, does not move them aside.
    EXPECT_EQ(Read(StoreFile()), "garbage");
  }
}

TEST_F(SaveMasterLoadTest, ATextWithoutARecordLoadsItFresh) {
  auto full = nlohmann::ordered_json::parse(SaveText(5));
  full.erase("rankedPvPData");
  auto loaded = SaveMaster::ParseSaveObject(full.dump());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->statisticsData.daysLoggedIn(), 5);
  const SaveObject fresh;
  // The two records are compared through their written fields, with an untouched SaveObject as the
  // measure for a fresh one.
  EXPECT_EQ(FieldList::Write<nlohmann::ordered_json>(loaded->rankedPvPData),
            FieldList::Write<nlohmann::ordered_json>(fresh.rankedPvPData));

  // Empty text, JSON whose root is not an object and a cut-off object all give null and a reason.
  // The reason string is declared inside the loop so that text left by one case cannot pass for
  // the next.
  for (const char* bad : {"", "[]", "42", "{\"a\":", "\"text\""}) {
    std::string why;
    EXPECT_EQ(SaveMaster::ParseSaveObject(bad, &why), nullptr) << bad;
    EXPECT_FALSE(why.empty());
  }
}

TEST_F(SaveMasterLoadTest, AReadOnlyLoadChangesNoFile) {
  StoreSave(6);
  Write(StoreFile(), "{\"VestrelSave\":\"{broken\"}");
  // Taken after the damage, so an equal snapshot means the broken file was neither repaired from
  // the backup nor moved aside, although the 6 days did come from the backup.
  const auto before = Snapshot();
  EXPECT_EQ(SaveMaster::LoadData(SaveMaster::LoadMode::ReadOnly), Outcome::LoadedFromBackup);
  EXPECT_EQ(Days(), 6);
  EXPECT_FALSE(SaveMaster::SaveData()) << "a read-only load never writes";
  EXPECT_EQ(Snapshot(), before);

  // A new start is needed because LoadData works once per process. This time no backup is left,
  // the case in which a normal load would move the damaged file away.
  Restart();
  std::filesystem::remove(StoreBackup());
  const auto withoutBackup = Snapshot();
  EXPECT_EQ(SaveMaster::LoadData(SaveMaster::LoadMode::ReadOnly), Outcome::Unreadable);
  EXPECT_EQ(Snapshot(), withoutBackup);

  // A folder that does not exist is not made.
  Restart();
  SaveMaster::SetDataFolder(folder / "missing");
  EXPECT_EQ(SaveMaster::LoadData(SaveMaster::LoadMode::ReadOnly), Outcome::NothingStored);
  EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}

TEST_F(SaveMasterLoadTest, ReplacingTheSaveObjectIsAnnounced) {
  int replaced = 0;
  SaveMaster::SaveObjectReplaced.Add([&] { ++replaced; });
  SaveMaster::ClearAllData();
  EXPECT_EQ(replaced, 1);
  {
    engine::LogCapture log;
    SaveMaster::OverwriteLocalDataWithCloudData();
    EXPECT_EQ(replaced, 1) << "no cloud save was loaded: nothing to overwrite with";
    EXPECT_TRUE(log.Contains("no cloud save", spdlog::level::err));
  }
  // The cloud object must be set before the overwrite, which otherwise logs an error and changes
  // nothing. With it in place, its 9 days replace the local save and the event is raised a second
  // time.
  SaveMaster::SetCloudSaveObject(SaveMaster::ParseSaveObject(SaveText(9)));
  engine::LogCapture log;
  SaveMaster::OverwriteLocalDataWithCloudData();
  EXPECT_EQ(replaced, 2);
  EXPECT_EQ(Days(), 9);
  EXPECT_EQ(CountLine(log, "-- CLOUD LOAD OVERWRITE COMPLETED --"), 1u);
  EXPECT_FALSE(std::filesystem::exists(StoreFile())) << "the overwrite writes nothing itself";
}

// ---- the old encrypted file ----

class OldSaveFileTest : public SaveHubFixture {
protected:
  // Needed because the tests make real ciphertext. The redirection hides the tool's output, and an
  // exit status of 0 means that it can be run.
  static bool HaveOpenssl() { return std::system("openssl version >/dev/null 2>&1") == 0; }

  // Writes two lower-case digits per byte, high half first, the form openssl takes for -K and -iv:
  // 0xAF gives 10 and 15, so "af".
  static std::string Hex(const std::vector<std::uint8_t>& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string hex;
    for (auto b : bytes) {
      hex += digits[b >> 4];
      hex += digits[b & 15];
    }
    return hex;
  }
  // Builds a repeatable key in which byte i is seed + 7 * i, cut to 8 bits. Seed 1 gives 1, 8, 15
  // and so on; seed 99 reaches 260 at i = 23, which wraps to 4. Two different seeds differ from
  // the first byte on.
  static std::vector<std::uint8_t> Key(std::size_t size, std::uint8_t seed) {
    std::vector<std::uint8_t> key(size);
    for (std::size_t i = 0; i < size; ++i) key[i] = static_cast<std::uint8_t>(seed + i * 7);
    return key;
  }
  // Encrypts the text with the command-line tool: the 16-byte IV, then the ciphertext.
  void WriteOldFile(const std::filesystem::path& path, const std::string& text, const std::vector<std::uint8_t>& key) {
    const std::vector<std::uint8_t> iv = Key(16, 0x42);
    Write(folder / "plain.tmp", text);
    // The key length picks the cipher: 16 bytes times 8 gives aes-128-cbc, and 32 bytes gives
    // aes-256-cbc.
    const std::string cipher = "aes-" + std::to_string(key.size() * 8) + "-cbc";
    const std::string command = "openssl enc -" + cipher + " -K " + Hex(key) + " -iv " + Hex(iv) + " -in '" +
                                (folder / "plain.tmp").string() + "' -out '" + (folder / "cipher.tmp").string() + "'";
    // ASSERT_EQ leaves only this helper, not the test that called it. On a failure the test is
    // marked as failed but goes on without the old file.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    Write(path, std::string(iv.begin(), iv.end()) + Read(folder / "cipher.tmp"));
    // The work files lie in the same folder as the saves, so they are removed before a load looks
    // at it.
    std::filesystem::remove(folder / "plain.tmp");
    std::filesystem::remove(folder / "cipher.tmp");
  }
  std::filesystem::path OldFile() const { return folder / "VestrelData.sav"; }
  std::filesystem::path OldBackup() const { return folder / "VestrelData_backup.sav"; }
};

TEST_F(OldSaveFileTest, EachKeySizeIsReadAndAWrongKeyFallsBackToTheBackupFile) {
  if (!HaveOpenssl()) GTEST_SKIP() << "the openssl command-line tool is not installed";
  for (std::size_t size : {16u, 24u, 32u}) {
    SCOPED_TRACE(size);
    for (const auto& name : folder.Names()) std::filesystem::remove(folder / name);
    Restart();
    const auto key = Key(size, 1);
    WriteOldFile(OldFile(), SaveText(7), key);
    SaveMaster::SaveAESKey(key);
    // Restart stands for a new process, so the load below has to take the key from storage.
    Restart();
    EXPECT_EQ(SaveMaster::LoadData(), SaveMaster::LoadOutcome::Loaded);
    EXPECT_EQ(Days(), 7);

    // The main key is wrong; the backup file has its own key.
    Restart();
    const auto backupKey = Key(size, 99);
    WriteOldFile(OldBackup(), SaveText(8), backupKey);
    // The main file is still encrypted with the key from seed 1, so the one from seed 5 cannot
    // turn it into a save. The load then takes the second file, and 8 days instead of 7 prove
    // which one was read.
    SaveMaster::SaveAESKey(Key(size, 5));
    SaveMaster::SaveBackupAESKey(backupKey);
    Restart();
    engine::LogCapture log;
    EXPECT_EQ(SaveMaster::LoadData(), SaveMaster::LoadOutcome::LoadedFromBackup);
    EXPECT_EQ(Days(), 8);
    // The load succeeds as a whole, yet the failed main file is still reported. The backup's name
    // does not contain this text, so the match can only mean the main file.
    EXPECT_TRUE(log.Contains("VestrelData.sav", spdlog::level::err));
  }
}

TEST_F(OldSaveFileTest, TheOldFileIsNoLongerReadAfterTheFirstLocalSave) {
  if (!HaveOpenssl()) GTEST_SKIP() << "the openssl command-line tool is not installed";
  const auto key = Key(32, 3);
  WriteOldFile(OldFile(), SaveText(2), key);
  SaveMaster::SaveAESKey(key);
  const std::string oldBytes = Read(OldFile());

  // Until the first save, every start reads the old file again.
  for (int start = 0; start < 2; ++start) {
    Restart();
    SaveMaster::LoadData();
    EXPECT_EQ(Days(), 2);
  }
  // The 2 days from the old file plus this one are written to the local store. The next load gives
  // 3 if it reads that store and 2 if it reads the old file.
  SaveMaster::statisticsData().AddDaysLoggedIn();
  ASSERT_TRUE(SaveMaster::SaveData());
  Restart();
  EXPECT_EQ(SaveMaster::LoadData(), SaveMaster::LoadOutcome::Loaded);
  EXPECT_EQ(Days(), 3) << "the local store wins";
  EXPECT_EQ(Read(OldFile()), oldBytes) << "the old file is never written or deleted";
}

TEST_F(OldSaveFileTest, AMissingKeyIsLoggedOnceAndTheGameStartsFresh) {
  // 48 bytes are enough for the 16-byte IV and two cipher blocks, so the length is not what fails
  // here; no key has been stored.
  Write(OldFile(), std::string(48, 'x'));
  engine::LogCapture log;
  EXPECT_EQ(SaveMaster::LoadData(), SaveMaster::LoadOutcome::Unreadable);
  EXPECT_EQ(Days(), 0);
  EXPECT_EQ(log.Count(spdlog::level::err), 1u);

  // A key that is not base64, and a file too short for its IV: errors, never a crash.
  Restart();
  // The percent sign is not in the base64 alphabet, so the main key cannot be decoded. The backup
  // key is well formed, but its file has 5 bytes, fewer than the 16 of the IV, so neither file
  // gives a save.
  SaveMaster::preferences().SetString("aesKey", "%%%");
  SaveMaster::preferences().SetString("aesKey_backup", platform::Base64::Encode(Key(16, 1)));
  SaveMaster::preferences().Save();
  Write(OldBackup(), "short");
  Restart();
  EXPECT_EQ(SaveMaster::LoadData(), SaveMaster::LoadOutcome::Unreadable);
  EXPECT_EQ(Days(), 0);
}

}  // namespace
}  // namespace vestrel
