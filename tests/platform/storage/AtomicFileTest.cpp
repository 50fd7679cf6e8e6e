#include "platform/storage/AtomicFile.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"
#include "platform/support/ScratchFolder.h"

namespace vestrel::platform {
namespace {

using test::ReadFile;
using test::ScratchFolder;
using test::WriteFile;
namespace fs = std::filesystem;

TEST(AtomicFile, WritesWholeFileAndMakesItsFolder) {
  ScratchFolder scratch;
  const fs::path file = scratch / "a/b/save.json";
  ASSERT_TRUE(AtomicFile::WriteWhole(file, "first"));
  ASSERT_TRUE(AtomicFile::WriteWhole(file, "second, longer"));
  EXPECT_EQ(ReadFile(file), "second, longer");
  EXPECT_EQ(AtomicFile::ReadWhole(file), "second, longer");
  EXPECT_EQ(scratch.Names("a/b"), (std::set<std::string>{"save.json"})) << "no temporary file stays behind";
  ASSERT_TRUE(AtomicFile::WriteWhole(file, ""));
  EXPECT_EQ(AtomicFile::ReadWhole(file), "") << "an empty file is a file";
}

TEST(AtomicFile, ReadWholeOfMissingFileIsNoneAndQuiet) {
  ScratchFolder scratch;
  engine::LogCapture log;
  EXPECT_EQ(AtomicFile::ReadWhole(scratch / "missing.json"), std::nullopt);
  EXPECT_EQ(log.Count(spdlog::level::warn), 0u);
  // A folder in the file's place cannot be read: none, and said so.
  fs::create_directories(scratch / "folder.json");
  EXPECT_EQ(AtomicFile::ReadWhole(scratch / "folder.json"), std::nullopt);
  EXPECT_TRUE(log.Contains("Cannot read", spdlog::level::err)) << log.text();
}

// A crash between writing the new bytes and the rename: the old file is whole, whichever way the
// write was cut off.
TEST(AtomicFile, InterruptedBeforeRenameLeavesOldFileWhole) {
  struct Case {
    const char* name;
    bool abandon;  // true: the process died (temporary file stays); false: the writer was dropped
    bool wroteSomething;
  };
  for (const Case& c : {Case{"crash after writing", true, true}, Case{"crash before writing", true, false},
                        Case{"dropped without commit", false, true}}) {
    SCOPED_TRACE(c.name);
    ScratchFolder scratch;
    const fs::path file = scratch / "save.json";
    ASSERT_TRUE(AtomicFile::WriteWhole(file, "old contents, whole"));
    fs::path temporary;
    {
      AtomicFile writer(file);
      if (c.wroteSomething) ASSERT_TRUE(writer.Write("new contents, cut of"));
      else ASSERT_TRUE(writer.Write(""));
      temporary = writer.temporaryPath();
      if (c.abandon) writer.Abandon();
    }
    EXPECT_EQ(ReadFile(file), "old contents, whole");
    EXPECT_EQ(fs::exists(temporary), c.abandon);
    // The next write replaces the file as usual, the stray temporary file notwithstanding.
    ASSERT_TRUE(AtomicFile::WriteWhole(file, "next"));
    EXPECT_EQ(ReadFile(file), "next");
  }
}

TEST(AtomicFile, FailedRenameKeepsTargetAndRemovesTemporaryFile) {
  ScratchFolder scratch;
  const fs::path target = scratch / "save.json";
  fs::create_directories(target / "inside");  // a non-empty folder cannot be renamed over
  engine::LogCapture log;
  EXPECT_FALSE(AtomicFile::WriteWhole(target, "new"));
  EXPECT_TRUE(log.Contains("Cannot replace", spdlog::level::err)) << log.text();
  EXPECT_TRUE(fs::is_directory(target / "inside"));
  EXPECT_EQ(scratch.Names(), (std::set<std::string>{"save.json"}));
}

TEST(AtomicFile, CommitOnlyOnce) {
  ScratchFolder scratch;
  AtomicFile writer(scratch / "x");
  ASSERT_TRUE(writer.Write("a"));
  ASSERT_TRUE(writer.Commit());
  EXPECT_FALSE(writer.Write("b"));
  EXPECT_FALSE(writer.Commit());
  EXPECT_EQ(ReadFile(scratch / "x"), "a");
}

TEST(AtomicFile, RemoveLeftoversTakesOnlyOldTemporaryFilesOfThatTarget) {
  ScratchFolder scratch;
  const fs::path target = scratch / "save.json";
  WriteFile(target, "kept");
  WriteFile(scratch / "save.json.tmp.AAAAAA", "old leftover");
  WriteFile(scratch / "save.json.tmp.BBBBBB", "a write in progress");
  WriteFile(scratch / "other.json.tmp.CCCCCC", "another file's");
  WriteFile(scratch / "save.json.tmp.notours", "not our pattern");
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
  fs::last_write_time(scratch / "save.json.tmp.AAAAAA", old);
  fs::last_write_time(scratch / "other.json.tmp.CCCCCC", old);
  fs::last_write_time(scratch / "save.json.tmp.notours", old);
  AtomicFile::RemoveLeftovers(target);
  EXPECT_EQ(scratch.Names(), (std::set<std::string>{"save.json", "save.json.tmp.BBBBBB", "other.json.tmp.CCCCCC",
                                                    "save.json.tmp.notours"}));
  AtomicFile::RemoveLeftovers(scratch / "nowhere/x.json");  // no folder: nothing to do, no trouble
}

TEST(AtomicFile, RenameMovesAndReportsFailure) {
  ScratchFolder scratch;
  WriteFile(scratch / "a", "bytes");
  EXPECT_TRUE(AtomicFile::Rename(scratch / "a", scratch / "b"));
  EXPECT_EQ(ReadFile(scratch / "b"), "bytes");
  engine::LogCapture log;
  EXPECT_FALSE(AtomicFile::Rename(scratch / "a", scratch / "c"));
  EXPECT_TRUE(log.Contains("Cannot move", spdlog::level::err));
}

// Each version has its own length and fill, so a torn or mixed file cannot pass for one.
std::string Version(long n) {
  const std::string mark = std::to_string(n);
  return "v" + mark + ":" + std::string(64 * 1024 + static_cast<std::size_t>(n % 7) * 9973, static_cast<char>('a' + n % 26)) +
         ":" + mark;
}

long VersionOf(const std::string& contents) {
  const std::size_t colon = contents.find(':');
  if (contents.empty() || contents[0] != 'v' || colon == std::string::npos) return -1;
  const long n = std::stol(contents.substr(1, colon - 1));
  return contents == Version(n) ? n : -1;
}

// A real crash: a child process rewrites the file in a loop and is killed at random moments. After
// every kill the file is one whole version, never older than before the child started.
TEST(AtomicFile, KilledWriterNeverLeavesTornFile) {
  ScratchFolder scratch;
  const fs::path file = scratch / "save.json";
  ASSERT_TRUE(AtomicFile::WriteWhole(file, Version(0)));
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  long before = 0;
  for (int kill = 0; kill < 20; ++kill) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (long n = before + 1;; ++n) AtomicFile::WriteWhole(file, Version(n));
    }
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(200, 20000)(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    const long now = VersionOf(ReadFile(file));
    ASSERT_GE(now, before) << "after kill " << kill << " the file is torn or older";
    before = now;
  }
  EXPECT_GT(before, 0) << "the child never completed a write";
}

}  // namespace
}  // namespace vestrel::platform
