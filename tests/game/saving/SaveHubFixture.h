#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "engine/log/LogCapture.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/SaveObject.h"
#include "platform/support/ScratchFolder.h"

namespace vestrel::test {

// A save hub on a scratch data folder; Restart() is the next start of the game on the same disk.
class SaveHubFixture : public testing::Test {
protected:
  ScratchFolder folder;

  void SetUp() override { Restart(); }
  void TearDown() override { SaveMaster::Reset(); }

  void Restart() {
    SaveMaster::Reset();
    SaveMaster::SetDataFolder(folder.path());
  }

  std::filesystem::path StoreFile() const { return folder / "save.json"; }
  std::filesystem::path StoreBackup() const { return folder / "save_backup.json"; }

  // A save whose statistics say the player logged in on `days` days.
  static std::string SaveText(int days) {
    SaveObject save;
    for (int i = 0; i < days; ++i) save.statisticsData.AddDaysLoggedIn();
    return SaveMaster::SerialiseCompact(save);
  }
  // Writes a save with `days` to the store through a separate start, then restarts.
  void StoreSave(int days) {
    Restart();
    SaveMaster::LoadData();
    for (int i = 0; i < days; ++i) SaveMaster::statisticsData().AddDaysLoggedIn();
    ASSERT_TRUE(SaveMaster::SaveData());
    Restart();
  }

  static std::string Read(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }
  static void Write(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  // Every file of the folder with its bytes.
  std::map<std::string, std::string> Snapshot() const {
    std::map<std::string, std::string> files;
    for (const auto& name : folder.Names()) files[name] = Read(folder / name);
    return files;
  }
  static int Days() { return SaveMaster::statisticsData().daysLoggedIn(); }
  static std::size_t CountLine(const engine::LogCapture& log, std::string_view line) {
    std::size_t count = 0;
    for (const auto& message : log.messages()) count += message.text == line ? 1 : 0;
    return count;
  }
};

}  // namespace vestrel::test
