#include "platform/storage/LocalSaveStore.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <thread>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/log/LogCapture.h"
#include "platform/storage/AtomicFile.h"
#include "platform/support/ScratchFolder.h"

namespace vestrel::platform {
namespace {

using test::ReadFile;
using test::ScratchFolder;
using test::WriteFile;
namespace fs = std::filesystem;
using Restore = LocalSaveStore::RestoreResult;

// 2026-12-29 06:30:05 UTC
const std::chrono::system_clock::time_point WHEN = std::chrono::system_clock::from_time_t(1798525805);

// Contents that are not the store's format: each must be left exactly as it is.
const char* const DAMAGED[] = {
    "",                                  // emptied
    "{\"save\": \"{\\\"playerDa",        // cut off inside an entry
    "[\"save\"]",                        // JSON, but not an object
    "{\"save\": {\"playerData\": {}}}",  // an entry that is not a text
    "\x89PNG\r\n\x1a\n garbage",         // not text at all
};

class LocalSaveStoreTest : public ::testing::Test {
protected:
  ScratchFolder scratch;
  LocalSaveStore store{scratch.path()};
};

TEST_F(LocalSaveStoreTest, SavesAndLoadsKeyedTexts) {
  EXPECT_FALSE(store.DefaultFileExists());
  EXPECT_EQ(store.Load("save"), std::nullopt);
  const std::string text = R"({"playerData":{"_heroLevel":3,"_name":"Ixchel \"the bold\" ✓"}})";
  ASSERT_TRUE(store.Save("save", text));
  ASSERT_TRUE(store.Save("other", "second entry"));
  ASSERT_TRUE(store.Save("save", text + " "));  // replaces, keeps the other entry
  EXPECT_TRUE(store.DefaultFileExists());
  EXPECT_EQ(store.filePath(), scratch / "save.json");

  LocalSaveStore reopened(scratch.path());
  EXPECT_EQ(reopened.Load("save"), text + " ");
  EXPECT_EQ(reopened.Load("other"), "second entry");
  EXPECT_EQ(reopened.Load("absent"), std::nullopt);
  // The file is a JSON object of texts a person can read.
  const auto onDisk = nlohmann::json::parse(ReadFile(store.filePath()));
  EXPECT_EQ(onDisk, (nlohmann::json{{"save", text + " "}, {"other", "second entry"}}));
  EXPECT_EQ(scratch.Names(), (std::set<std::string>{"save.json"}));
}

TEST_F(LocalSaveStoreTest, BackupCopyAndRestore) {
  EXPECT_EQ(store.RestoreBackup(), Restore::NoBackup) << "no backup yet";
  EXPECT_FALSE(store.CopyToBackup()) << "no file to back up";
  ASSERT_TRUE(store.Save("save", "one"));
  ASSERT_TRUE(store.CopyToBackup());
  EXPECT_TRUE(store.BackupExists());
  EXPECT_EQ(store.backupPath(), scratch / "save_backup.json");
  EXPECT_EQ(ReadFile(store.backupPath()), ReadFile(store.filePath()));

  ASSERT_TRUE(store.Save("save", "two"));
  EXPECT_EQ(LocalSaveStore(scratch.path()).Load("save"), "two");
  ASSERT_EQ(store.RestoreBackup(), Restore::Restored);
  EXPECT_EQ(store.Load("save"), "one");
  EXPECT_EQ(LocalSaveStore(scratch.path()).Load("save"), "one");
  // The file that the backup replaced held a save of its own: it is kept, not lost.
  bool found = false;
  for (const std::string& name : scratch.Names()) {
    if (name.rfind("save.replaced-", 0) == 0) {
      found = true;
      EXPECT_EQ(LocalSaveStore(scratch.path(), name).Load("save"), "two");
    }
  }
  EXPECT_TRUE(found);
}

TEST_F(LocalSaveStoreTest, RestoreOverAnEqualFileKeepsNoCopy) {
  ASSERT_TRUE(store.Save("save", "one"));
  ASSERT_TRUE(store.CopyToBackup());
  ASSERT_EQ(store.RestoreBackup(), Restore::Restored);
  EXPECT_EQ(scratch.Names(), (std::set<std::string>{"save.json", "save_backup.json"}));
}

TEST_F(LocalSaveStoreTest, DamagedFileIsNeverBackedUpNorOverwritten) {
  for (const char* damaged : DAMAGED) {
    SCOPED_TRACE(::testing::PrintToString(std::string(damaged)));
    ScratchFolder folder;
    LocalSaveStore s(folder.path());
    ASSERT_TRUE(s.Save("save", "good"));
    ASSERT_TRUE(s.CopyToBackup());
    const std::string goodBackup = ReadFile(s.backupPath());
    WriteFile(s.filePath(), damaged);  // damaged behind the store's back

    engine::LogCapture log;
    EXPECT_TRUE(s.DefaultFileDamaged());
    EXPECT_EQ(s.Load("save"), std::nullopt);
    EXPECT_FALSE(s.CopyToBackup());
    EXPECT_FALSE(s.Save("save", "fresh state"));
    EXPECT_TRUE(log.Contains("damaged", spdlog::level::err)) << log.text();
    EXPECT_EQ(ReadFile(s.filePath()), damaged);
    EXPECT_EQ(ReadFile(s.backupPath()), goodBackup);
    EXPECT_EQ(folder.Names(), (std::set<std::string>{"save.json", "save_backup.json"})) << "reading changed nothing";

    // Restoring the backup brings the save back and keeps the damaged file aside.
    ASSERT_EQ(s.RestoreBackup(), Restore::Restored);
    EXPECT_EQ(s.Load("save"), "good");
    int keptAside = 0;
    for (const std::string& name : folder.Names()) {
      if (name.rfind("save.damaged-", 0) == 0) {
        ++keptAside;
        EXPECT_EQ(ReadFile(folder / name), damaged);
      }
    }
    EXPECT_EQ(keptAside, 1);
  }
}

TEST_F(LocalSaveStoreTest, DamagedBackupIsNotRestored) {
  ASSERT_TRUE(store.Save("save", "current"));
  WriteFile(store.backupPath(), "{\"save\": ");
  engine::LogCapture log;
  EXPECT_EQ(store.RestoreBackup(), Restore::BackupDamaged);
  EXPECT_TRUE(log.Contains("Backup", spdlog::level::err)) << log.text();
  EXPECT_EQ(store.Load("save"), "current");
}

TEST_F(LocalSaveStoreTest, MoveAsideKeepsDamagedFileAndBackupThenStartsFresh) {
  WriteFile(store.filePath(), "{\"save\": \"cut");
  WriteFile(store.backupPath(), "also damaged");
  const auto moved = store.MoveAside(WHEN);
  ASSERT_EQ(moved.size(), 2u);
  EXPECT_EQ(moved[0], scratch / "save.damaged-20261229-063005.json");
  EXPECT_EQ(moved[1], scratch / "save_backup.damaged-20261229-063005.json");
  EXPECT_EQ(ReadFile(moved[0]), "{\"save\": \"cut");
  EXPECT_EQ(ReadFile(moved[1]), "also damaged");
  EXPECT_FALSE(store.DefaultFileExists());
  EXPECT_FALSE(store.BackupExists());

  ASSERT_TRUE(store.Save("save", "fresh"));
  ASSERT_TRUE(store.CopyToBackup());
  EXPECT_EQ(store.Load("save"), "fresh");

  // A second time in the same second takes the next free name; nothing is overwritten.
  WriteFile(store.filePath(), "damaged again");
  const auto again = store.MoveAside(WHEN);
  ASSERT_EQ(again.size(), 2u);
  EXPECT_EQ(again[0], scratch / "save.damaged-20261229-063005-2.json");
  EXPECT_EQ(ReadFile(moved[0]), "{\"save\": \"cut");
  EXPECT_EQ(store.MoveAside(WHEN).size(), 0u) << "nothing left to move";
}

TEST_F(LocalSaveStoreTest, OnlyTheBackupExists) {
  ASSERT_TRUE(store.Save("save", "kept"));
  ASSERT_TRUE(store.CopyToBackup());
  fs::remove(store.filePath());
  EXPECT_FALSE(store.DefaultFileExists());
  EXPECT_EQ(store.Load("save"), std::nullopt);
  ASSERT_EQ(store.RestoreBackup(), Restore::Restored);
  EXPECT_EQ(store.Load("save"), "kept");
}

// Something that cannot be read in the file's place (here a folder) is never written over, but it
// does not hold a good backup hostage either: it is moved aside whole and the backup takes its place.
TEST_F(LocalSaveStoreTest, AnUnreadableFileIsMovedAsideForItsBackup) {
  fs::create_directories(store.filePath() / "inside");
  WriteFile(store.backupPath(), R"({"save": "backup"})");
  engine::LogCapture log;
  EXPECT_TRUE(store.DefaultFileDamaged());
  EXPECT_FALSE(store.Save("save", "new"));
  EXPECT_EQ(store.LoadBackup("save"), "backup");
  ASSERT_EQ(store.RestoreBackup(), Restore::Restored);
  EXPECT_EQ(store.Load("save"), "backup");
  int movedAside = 0;
  for (const std::string& name : scratch.Names()) {
    if (name.rfind("save.unreadable-", 0) == 0) {
      ++movedAside;
      EXPECT_TRUE(fs::is_directory(scratch / name / "inside")) << "moved whole";
    }
  }
  EXPECT_EQ(movedAside, 1);
  EXPECT_TRUE(store.Save("save", "new"));
}

// Each failed restore says why: "no backup" only when there is none.
TEST_F(LocalSaveStoreTest, ARestoreThatFailsSaysWhy) {
  EXPECT_EQ(store.RestoreBackup(), Restore::NoBackup);
  ASSERT_TRUE(store.Save("save", "current"));
  WriteFile(store.backupPath(), "[1]");
  engine::LogCapture log;
  EXPECT_EQ(store.RestoreBackup(), Restore::BackupDamaged);
  ASSERT_TRUE(store.CopyToBackup());
  ASSERT_TRUE(store.Save("save", "newer"));
  store.SetWriter([](const fs::path& target, std::string_view, std::string* error) {
    *error = fmt::format("Cannot write {}: No space left on device", target.string());
    return false;
  });
  EXPECT_EQ(store.RestoreBackup(), Restore::NotWritten);
  EXPECT_EQ(store.Load("save"), "newer") << "nothing half-restored";
}

// A disk that refuses every write: one log line for the whole run of failures, not one per save,
// and a line once it works again.
TEST_F(LocalSaveStoreTest, ARunOfFailedWritesIsLoggedOnce) {
  bool full = true;
  store.SetWriter([&full](const fs::path& target, std::string_view bytes, std::string* error) {
    if (!full) return AtomicFile::WriteWhole(target, bytes, error);
    *error = fmt::format("Cannot write {}: No space left on device", target.string());
    return false;
  });
  engine::LogCapture log;
  for (int i = 0; i < 200; ++i) {
    EXPECT_FALSE(store.Save("save", "state"));
    EXPECT_FALSE(store.CopyToBackup());
  }
  EXPECT_EQ(store.failedWrites(), 200);
  std::size_t errors = 0;
  for (const auto& message : log.messages()) errors += message.level >= spdlog::level::err ? 1 : 0;
  EXPECT_EQ(errors, 1u) << log.text();
  EXPECT_TRUE(log.Contains("No space left on device", spdlog::level::err));
  full = false;
  EXPECT_TRUE(store.Save("save", "state"));
  EXPECT_EQ(store.failedWrites(), 0);
  EXPECT_TRUE(log.Contains("works again, after 200 failed write(s)"));
}

// Restores that each keep the file they replace aside (a file and its backup that keep
// differing): only the newest few copies stay, so a failing disk does not fill up with them.
TEST_F(LocalSaveStoreTest, KeptAsideCopiesAreBounded) {
  ASSERT_TRUE(store.Save("save", "backup"));
  ASSERT_TRUE(store.CopyToBackup());
  for (int i = 0; i < 12; ++i) {
    ASSERT_TRUE(store.Save("save", fmt::format("newer {}", i)));
    ASSERT_EQ(store.RestoreBackup(), Restore::Restored);
  }
  std::vector<std::string> kept;
  for (const std::string& name : scratch.Names()) {
    if (name.rfind("save.replaced-", 0) == 0) kept.push_back(LocalSaveStore(scratch.path(), name).Load("save").value_or("?"));
  }
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"newer 10", "newer 11", "newer 9"}));
}

// Temporary files of failed writes do not pile up either: beyond a couple of recent ones (a write
// another process may have under way), a failed write clears them.
TEST_F(LocalSaveStoreTest, TemporaryFilesOfFailedWritesAreBounded) {
  ASSERT_TRUE(store.Save("save", "state"));
  for (int i = 0; i < 20; ++i) WriteFile(scratch / fmt::format("save.json.tmp.{:06d}", i), "left by a failed write");
  store.SetWriter([](const fs::path& target, std::string_view, std::string* error) {
    *error = fmt::format("Cannot write {}: No space left on device", target.string());
    return false;
  });
  engine::LogCapture log;
  EXPECT_FALSE(store.Save("save", "newer"));
  std::size_t temporaries = 0;
  for (const std::string& name : scratch.Names()) temporaries += name.rfind("save.json.tmp.", 0) == 0 ? 1 : 0;
  EXPECT_LE(temporaries, AtomicFile::KEEP_YOUNG_LEFTOVERS);
}

TEST_F(LocalSaveStoreTest, TextsThatAreNotUtf8AreRefused) {
  ASSERT_TRUE(store.Save("save", "good"));
  engine::LogCapture log;
  EXPECT_FALSE(store.Save("save", "bad \xff byte"));
  EXPECT_EQ(store.Load("save"), "good");
}

// The game's save sequence (entry, then backup) killed at random moments: the file and the backup
// always read back whole, neither is ever older than before, and the backup trails the file by at
// most the one save that was cut off (the backup of the save before it is done).
TEST(LocalSaveStoreCrash, KilledSaveLoopLeavesFileAndBackupWhole) {
  ScratchFolder scratch;
  const std::string padding(200 * 1024, 'p');
  auto versionOf = [&](const std::optional<std::string>& text) -> long {
    if (!text || text->size() != padding.size() + 12 || text->compare(12, std::string::npos, padding) != 0) return -1;
    return std::stol(text->substr(0, 12));
  };
  auto entry = [&](long n) { return fmt::format("{:012}", n) + padding; };
  {
    LocalSaveStore store(scratch.path());
    ASSERT_TRUE(store.Save("save", entry(0)) && store.CopyToBackup());
  }
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  long before = 0;
  long backupBefore = 0;
  // On a busy machine the child may not finish a save before its early kills; later rounds wait
  // longer until one has, so the last check holds by design rather than by luck.
  for (int kill = 0; kill < 15 || (before == 0 && kill < 40); ++kill) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      LocalSaveStore store(scratch.path());
      for (long n = before + 1;; ++n) {
        store.Save("save", entry(n));
        store.CopyToBackup();
      }
    }
    const int longest = kill < 15 ? 30000 : 300000;
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(500, longest)(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    LocalSaveStore store(scratch.path());
    ASSERT_FALSE(store.DefaultFileDamaged());
    const long now = versionOf(store.Load("save"));
    ASSERT_GE(now, before) << "kill " << kill;
    const auto backup = LocalSaveStore::ParseEntries(ReadFile(store.backupPath()));
    ASSERT_TRUE(backup) << "kill " << kill;
    const long backedUp = versionOf(backup->at("save"));
    EXPECT_LE(backedUp, now);
    EXPECT_GE(backedUp, backupBefore);
    if (now > before + 1) {
      EXPECT_GE(backedUp, now - 1) << "file " << now << ", backup " << backedUp;
    }
    before = now;
    backupBefore = backedUp;
  }
  EXPECT_GT(before, 0) << "the child never completed a save";
}

TEST(LocalSaveStoreFormat, ParseEntriesExplainsRefusals) {
  std::string why;
  for (const char* damaged : DAMAGED) {
    why.clear();
    EXPECT_EQ(LocalSaveStore::ParseEntries(damaged, &why), std::nullopt) << damaged;
    EXPECT_FALSE(why.empty());
  }
  const auto entries = LocalSaveStore::ParseEntries(R"({"a": "1", "b": ""})");
  ASSERT_TRUE(entries);
  EXPECT_EQ(entries->size(), 2u);
  EXPECT_EQ(LocalSaveStore::ParseEntries("{}")->size(), 0u);
}

// The store reads its file with its own reader: it must agree with a general JSON reader on every
// object of texts, and refuse what is not one.
TEST(LocalSaveStoreFormat, ReadsLikeAGeneralJsonReader) {
  const char* const documents[] = {
      R"({})",
      " \n\t{ } \r\n",
      R"({"a":"1","b":"two"})",
      R"({"save": "{\"playerData\":{\"_name\":\"A\\\\B\"}}"})",
      R"({"esc": "\" \\ \/ \b \f \n \r \t \u0000 \u00e9 \u2713 \ud834\udd1e"})",
      R"({"raw": "Ñusta ✓ 𝄞"})",
      R"({"dup": "first", "dup": "second"})",
      R"({"a" : "1" ,
          "b":"2"})",
      // not objects of texts
      R"([])", R"("text")", R"({"n": 1})", R"({"o": {}})", R"({"a": "1",})", R"({"a" "1"})", R"({"a": "1"} x)",
      R"({"a": "\x"})", R"({"a": "\u12"})", R"({"a": "\ud834"})", R"({"a": "\udd1e"})", R"({"a": "line
break"})", R"({a: "1"})", R"({"a": '1'})", "",
  };
  for (const char* document : documents) {
    SCOPED_TRACE(document);
    std::optional<std::map<std::string, std::string>> reference;
    try {
      const auto parsed = nlohmann::json::parse(document);
      if (parsed.is_object()) {
        reference.emplace();
        for (const auto& [key, value] : parsed.items()) {
          if (!value.is_string()) {
            reference.reset();
            break;
          }
          (*reference)[key] = value.get<std::string>();
        }
      }
    } catch (const nlohmann::json::exception&) {
    }
    EXPECT_EQ(LocalSaveStore::ParseEntries(document), reference);
  }
}

TEST(LocalSaveStoreFormat, WritesJsonThatReadsBack) {
  std::map<std::string, std::string> entries{{"save", "{\"a\":\"q\\\"uote\"}"},
                                             {"controls", std::string("\x01\x1f\b\f\n\r\t\x7f", 8)},
                                             {"unicode", "Ñusta ✓ 𝄞"},
                                             {"", ""}};
  const auto text = LocalSaveStore::SerialiseEntries(entries);
  ASSERT_TRUE(text);
  EXPECT_EQ(LocalSaveStore::ParseEntries(*text), entries);
  const auto parsed = nlohmann::json::parse(*text);
  for (const auto& [key, value] : entries) EXPECT_EQ(parsed.at(key), value);
  EXPECT_EQ(LocalSaveStore::SerialiseEntries({}), "{}\n");
  EXPECT_EQ(LocalSaveStore::SerialiseEntries({{"k", "bad \xff"}}), std::nullopt);
}

}  // namespace
}  // namespace vestrel::platform
