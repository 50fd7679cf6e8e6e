/*
 * Checks what is particular to the store that keeps cloud values as files: file names and
 * contents, work left over at destruction, which directory entries count as keys, how file system
 * trouble is reported, and how a player id becomes a folder. Many tests prepare or inspect the
 * folder directly, so that the store is not checked only against itself. Calls that need an answer
 * go through a helper that waits for the background work and then polls, since a result reaches
 * its call in Poll.
 */
#include "platform/cloud/FolderCloudKeyValueStore.h"

#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/cloud/CloudStoreUnavailable.h"
#include "platform/support/ScratchFolder.h"

namespace vestrel::platform {
namespace {

using test::ReadFile;
using test::ScratchFolder;
using test::WriteFile;
using Values = ICloudKeyValueStore::Values;
namespace fs = std::filesystem;

template <class T>
std::shared_ptr<CloudCall<T>> Done(FolderCloudKeyValueStore& store, std::shared_ptr<CloudCall<T>> call) {
  // The wait must come first: with the work finished, a single Poll is enough to complete the
  // call.
  EXPECT_TRUE(store.WaitForWork(std::chrono::seconds(10)));
  store.Poll();
  EXPECT_TRUE(call->isDone());
  return call;
}

TEST(FolderCloudKeyValueStore, KeepsOneFilePerKeyAcrossRuns) {
  ScratchFolder scratch;
  // Neither level exists yet, so the first save has to create both.
  const fs::path folder = scratch / "cloud/player-1";
  {
    // The inner scope destroys this store before the second one opens the folder, so the second
    // can know the value from disk alone.
    FolderCloudKeyValueStore store(folder);
    ASSERT_TRUE(Done(store, store.ForceSave({{"VestrelCloudSaveKey", "{\n  \"a\": 1\n}"}}))->succeeded());
  }
  EXPECT_EQ(ReadFile(folder / "VestrelCloudSaveKey.json"), "{\n  \"a\": 1\n}");
  // Comparing the whole set of names also shows that no temporary file stays behind after a save.
  EXPECT_EQ(scratch.Names("cloud/player-1"), (std::set<std::string>{"VestrelCloudSaveKey.json"}));
  FolderCloudKeyValueStore again(folder);
  EXPECT_EQ(Done(again, again.Load({"VestrelCloudSaveKey"}))->result().at("VestrelCloudSaveKey"), "{\n  \"a\": 1\n}");
}

TEST(FolderCloudKeyValueStore, FinishesAskedWorkWhenDestroyed) {
  ScratchFolder scratch;
  {
    FolderCloudKeyValueStore store(scratch.path());
    // The returned calls are dropped at once, so the queued work must not depend on the caller
    // keeping them.
    for (int i = 0; i < 20; ++i) store.ForceSave({{"k" + std::to_string(i), std::to_string(i)}});
  }  // never polled: the files are written all the same
  EXPECT_EQ(scratch.Names().size(), 20u);
  EXPECT_EQ(ReadFile(scratch / "k19.json"), "19");
}

TEST(FolderCloudKeyValueStore, ListsOnlyKeyFiles) {
  ScratchFolder scratch;
  WriteFile(scratch / "good.json", "1");
  // Each entry but the first fails for its own reason: this one does not end in .json, nor does
  // notes.txt, "bad name" is not a valid key because of the space, and folder.json is a directory.
  WriteFile(scratch / "good.json.tmp.ABCDEF", "an interrupted write");
  WriteFile(scratch / "notes.txt", "a person's");
  WriteFile(scratch / "bad name.json", "1");
  fs::create_directories(scratch / "folder.json");
  FolderCloudKeyValueStore store(scratch.path());
  EXPECT_EQ(Done(store, store.ListAllKeys())->result(), (std::vector<std::string>{"good"}));
}

TEST(FolderCloudKeyValueStore, UnreadableEntryIsACloudSaveError) {
  ScratchFolder scratch;
  // A directory stands where the key's file belongs, so it can be neither read nor replaced as a
  // file. The folder inside matters for the delete: std::filesystem::remove would take away an
  // empty directory.
  fs::create_directories(scratch / "VestrelCloudSaveKey.json/inside");
  FolderCloudKeyValueStore store(scratch.path());
  const auto load = Done(store, store.Load({"VestrelCloudSaveKey"}));
  ASSERT_TRUE(load->error());
  EXPECT_EQ(load->error()->kind, CloudSaveErrorKind::Other);
  const auto save = Done(store, store.ForceSave({{"VestrelCloudSaveKey", "1"}}));
  ASSERT_TRUE(save->error());
  EXPECT_EQ(save->error()->kind, CloudSaveErrorKind::Other);
  const auto erase = Done(store, store.ForceDelete("VestrelCloudSaveKey"));
  ASSERT_TRUE(erase->error());
  EXPECT_EQ(erase->error()->kind, CloudSaveErrorKind::Other);
}

TEST(FolderCloudKeyValueStore, NoFolderMeansUnavailableNotACloudSaveError) {
  // The braces are needed: with round brackets the line would declare a function instead of a
  // store.
  FolderCloudKeyValueStore store{fs::path()};
  const auto save = Done(store, store.ForceSave({{"k", "1"}}));
  EXPECT_FALSE(save->error());
  ASSERT_NE(save->failure(), nullptr);
  // An exception_ptr does not show its type, so it is thrown again to check it.
  EXPECT_THROW(std::rethrow_exception(save->failure()), CloudStoreUnavailable);
  EXPECT_NE(Done(store, store.ListAllKeys())->failure(), nullptr);
}

TEST(FolderCloudKeyValueStore, PlayerFolderIsAlwaysOneFolderInsideTheDataFolder) {
  const fs::path data = "/data";
  EXPECT_EQ(FolderCloudKeyValueStore::PlayerFolder(data, "Player_42-x"), "/data/cloud/Player_42-x");
  // Ids that cannot serve as a folder name: they climb up, hold a separator, are empty, are too
  // long, or go beyond ASCII. They are replaced by a hash.
  for (const std::string& id : {std::string("../../etc"), std::string("a/b"), std::string(".."), std::string(""),
                                std::string(300, 'p'), std::string("ünïcode")}) {
    SCOPED_TRACE(id);
    const fs::path folder = FolderCloudKeyValueStore::PlayerFolder(data, id);
    EXPECT_EQ(folder.parent_path(), "/data/cloud");
    EXPECT_EQ(folder.filename().string().rfind("sha256-", 0), 0u);
    // "sha256-" has 7 characters, and a 256-bit digest has 64 hex digits.
    EXPECT_EQ(folder.filename().string().size(), 7u + 64u);
  }
  // Two unusable ids must not end up sharing a folder, as they would if bad characters were merely
  // cut out along with what follows.
  EXPECT_NE(FolderCloudKeyValueStore::PlayerFolder(data, "a/b"), FolderCloudKeyValueStore::PlayerFolder(data, "a/c"));
}

}  // namespace
}  // namespace vestrel::platform
