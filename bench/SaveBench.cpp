// A late-game save through the save hub: serialising (the compact local and the indented cloud
// form), writing with the flush and the backup copy, and loading at start-up. The save holds what
// the records hold: a full inventory, all 150 campaign levels with every star and chest, full task
// lists and an arena ladder with decks. Runs in a scratch folder under $VESTREL_BENCH_DIR, else the
// system's temporary folder: point it at a real disk, a memory file system flushes for free.
#include <stdlib.h>

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/SaveObject.h"

namespace {

namespace fs = std::filesystem;
using vestrel::CampaignData;
using vestrel::SaveMaster;

nlohmann::ordered_json Stack(const std::string& name, int amount) {
  return {{"_objectName", name}, {"_amount", amount}};
}

nlohmann::ordered_json Tasks(const char* prefix, int count) {
  auto tasks = nlohmann::ordered_json::array();
  for (int i = 0; i < count; ++i) {
    tasks.push_back({{"_taskObjectName", fmt::format("{}Task_{:02}", prefix, i)},
                     {"_amountAtStart", 1200 + i},
                     {"_progressAmount", 40 + i},
                     {"_targetAmount", 100},
                     {"_taskStage", 1 + i % 5},
                     {"_itemReward", Stack("Gems", 25)},
                     {"_rewardClaimed", i % 2 == 0}});
  }
  return tasks;
}

std::string LateGameText() {
  nlohmann::ordered_json save;
  auto items = nlohmann::ordered_json::array();
  for (int i = 0; i < 60; ++i) items.push_back(Stack(fmt::format("Item_{:02}", i), 999 + i));
  save["inventory"] = {{"_items", items},
                       {"_unclaimedRewards", nlohmann::ordered_json::array({Stack("Gold", 500), Stack("Gems", 20)})},
                       {"_battleRewards", nlohmann::ordered_json::array({Stack("Gold", 300)})}};
  save["campaignData"] = {
      {"_highestLevelUnlocked", CampaignData::AMT_OF_LEVELS + 1},
      {"_conditionsCompleted",
       std::vector<bool>(CampaignData::AMT_OF_LEVELS * CampaignData::AMT_OF_CONDITIONS_PER_LEVEL, true)},
      {"_chestRewardsClaimed",
       std::vector<bool>(CampaignData::AMT_OF_CHESTS * CampaignData::AMT_OF_CHEST_REWARDS, true)}};
  save["achievementsData"] = {{"_dailyTasksData", Tasks("Daily", 5)},
                              {"_weeklyTasksData", Tasks("Weekly", 10)},
                              {"_achievementsData", Tasks("Achievement", 60)},
                              {"_NPBTasksData", Tasks("Benefit", 5)}};
  auto players = nlohmann::ordered_json::array();
  for (int p = 0; p < 5; ++p) {
    auto cards = nlohmann::ordered_json::array();
    for (int c = 0; c < 20; ++c) cards.push_back({{"_objectName", fmt::format("Creature_{:02}", c)}, {"_level", 5}, {"_effectMaterialIndex", 0}});
    players.push_back({{"_userId", fmt::format("user-{:08}", p)},
                       {"_displayName", fmt::format("Rival {}", p)},
                       {"_heroName", "Hero_Ocelotl"},
                       {"_heroLevel", 30},
                       {"_arenaScore", 2400 + p},
                       {"_leanCardData", cards}});
  }
  save["arenaData"] = {{"_playersToBattle", players}};
  auto parsed = SaveMaster::ParseSaveObject(save.dump());
  return SaveMaster::SerialiseCompact(*parsed);
}

class Scratch {
public:
  Scratch() {
    const char* where = std::getenv("VESTREL_BENCH_DIR");
    std::string pattern =
        ((where != nullptr ? fs::path(where) : fs::temp_directory_path()) / "vestrel_savebench_XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) _path = pattern;
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(_path, ec);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  const fs::path& path() const { return _path; }

private:
  fs::path _path;
};

// The hub on a scratch folder holding the late-game save, loaded.
void Prepare(const Scratch& scratch) {
  spdlog::set_level(spdlog::level::warn);
  SaveMaster::Reset();
  SaveMaster::SetDataFolder(scratch.path());
  SaveMaster::LoadData();
  SaveMaster::SetLocalSaveObject(SaveMaster::ParseSaveObject(LateGameText()));
}

void BM_SerialiseCompact(benchmark::State& state) {
  auto save = SaveMaster::ParseSaveObject(LateGameText());
  std::size_t size = 0;
  for (auto _ : state) {
    auto text = SaveMaster::SerialiseCompact(*save);
    size = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_SerialiseCompact)->Unit(benchmark::kMicrosecond);

void BM_SerialiseIndented(benchmark::State& state) {
  auto save = SaveMaster::ParseSaveObject(LateGameText());
  std::size_t size = 0;
  for (auto _ : state) {
    auto text = SaveMaster::SerialiseIndented(*save);
    size = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_SerialiseIndented)->Unit(benchmark::kMicrosecond);

// What the autosave pays: serialise, write atomically with both flushes, copy to the backup.
void BM_SaveData(benchmark::State& state) {
  Scratch scratch;
  Prepare(scratch);
  for (auto _ : state) {
    if (!SaveMaster::SaveData()) state.SkipWithError("the save failed");
  }
  state.counters["file_bytes"] = static_cast<double>(fs::file_size(scratch.path() / "save.json"));
  SaveMaster::Reset();
}
BENCHMARK(BM_SaveData)->Unit(benchmark::kMillisecond)->UseRealTime();

// Start-up: read the store file and parse the entry into a save object.
void BM_LoadData(benchmark::State& state) {
  Scratch scratch;
  Prepare(scratch);
  SaveMaster::SaveData();
  for (auto _ : state) {
    SaveMaster::Reset();
    SaveMaster::SetDataFolder(scratch.path());
    if (SaveMaster::LoadData() != SaveMaster::LoadOutcome::Loaded) state.SkipWithError("the load failed");
  }
  SaveMaster::Reset();
}
BENCHMARK(BM_LoadData)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
