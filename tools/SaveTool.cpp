// Looks at and exercises the player's save the way the game does.
//   SaveTool show  --data-dir DIR   load as the game does at start-up (local store, its backup, the
//                                   old encrypted file with the preference keys) and print the save
//                                   as indented JSON; changes no file. Exit 1 when the save is
//                                   damaged beyond what the game can recover.
//   SaveTool churn --data-dir DIR   load, then forever: one more day logged in, save, print the
//                                   count once the save has returned. For crash tests: kill it.
// Log lines go to standard error, so standard output holds only the JSON or the counts.

#include <chrono>
#include <cstdio>
#include <thread>
#include <filesystem>
#include <string>
#include <string_view>

#include <fmt/format.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/SaveObject.h"
#include "platform/storage/LocalSaveStore.h"

namespace {

using vestrel::SaveMaster;

int Usage() {
  fmt::print(stderr, "usage: SaveTool show|churn --data-dir DIR\n");
  return 2;
}

int Show() {
  // Asked before the load: whether the save is the local store or the old encrypted files.
  const bool localStore = SaveMaster::localSaveStore().DefaultFileExists();
  const auto outcome = SaveMaster::LoadData(SaveMaster::LoadMode::ReadOnly);
  if (outcome == SaveMaster::LoadOutcome::Unreadable) {
    if (localStore) {
      fmt::print(stderr,
                 "SaveTool: the save in {} cannot be read, nor its backup; the game would start fresh and "
                 "keep the damaged files aside. Nothing was changed.\n",
                 SaveMaster::dataFolder().string());
    } else {
      fmt::print(stderr,
                 "SaveTool: the old save files {} and {} in {} cannot be decrypted or read; the game would start "
                 "fresh and leave them as they are (it never writes or moves them), and its first save would make "
                 "a new {} beside them. Nothing was changed.\n",
                 SaveMaster::SAVE_FILE_NAME, SaveMaster::SAVE_FILE_BACKUP_NAME, SaveMaster::dataFolder().string(),
                 vestrel::platform::LocalSaveStore::DEFAULT_FILE_NAME);
    }
    return 1;
  }
  if (outcome == SaveMaster::LoadOutcome::LoadedFromBackup) {
    fmt::print(stderr, "SaveTool: the save was damaged; this is its backup\n");
  }
  const std::string text = SaveMaster::SerialiseIndented(SaveMaster::localSaveObject());
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}

[[noreturn]] void Churn() {
  SaveMaster::LoadData();
  for (;;) {
    SaveMaster::statisticsData().AddDaysLoggedIn();
    if (SaveMaster::SaveData()) {
      std::printf("%d\n", SaveMaster::statisticsData().daysLoggedIn());
      std::fflush(stdout);
    } else {
      // Once per run of failures (a full disk fails every save): the hub has logged why.
      if (SaveMaster::failedSaves() == 1) fmt::print(stderr, "SaveTool: saving fails; retrying\n");
      // A disk that refuses now is not tried again at full speed.
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  spdlog::set_default_logger(spdlog::stderr_logger_mt("SaveTool"));
  if (argc != 4 || std::string_view(argv[2]) != "--data-dir") {
    return Usage();
  }
  const std::string_view command = argv[1];
  SaveMaster::SetDataFolder(std::filesystem::path(argv[3]));
  if (command == "show") {
    return Show();
  }
  if (command == "churn") {
    Churn();
  }
  return Usage();
}
