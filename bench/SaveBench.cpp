// A late-game save through the save hub: serialising (the compact local and the indented cloud
// form), writing with the flush and the backup copy, and loading at start-up. The save holds what
// the records hold: every card's progress and nine full decks, a full inventory, all 150 campaign
// levels with every star and chest, a maze run on a 10 x 10 floor with opponents, full task lists
// and an arena ladder with decks. Runs in a scratch folder under $VESTREL_BENCH_DIR, else the
// system's temporary folder: point it at a real disk, a memory file system flushes for free.

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "bench/Scratch.h"
#include "game/content/FieldList.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/SaveObject.h"

namespace {

namespace fs = std::filesystem;
using vestrel::CampaignData;
using vestrel::SaveMaster;
using vestrel::bench::Scratch;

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

  auto progress = nlohmann::ordered_json::array();
  for (int c = 0; c < 150; ++c) {
    progress.push_back({{"_objectName", fmt::format("Card_{:03}", c)},
                        {"_level", 1 + c % 5},
                        {"_copiesOwned", c % 8},
                        {"_selectedEffectMaterialIndex", c % 16 - 1},
                        {"_newlyUnlocked", c % 7 == 0},
                        {"_effectsPurchased", std::vector<bool>(16, c % 3 == 0)}});
  }
  auto decks = nlohmann::ordered_json::array();
  for (int d = 0; d < 9; ++d) {
    std::vector<std::string> names;
    for (int c = 0; c < 20; ++c) names.push_back(fmt::format("Card_{:03}", (d * 7 + c) % 150));
    decks.push_back({{"_deckName", fmt::format("DECK {}", d + 1)},
                     {"_fixedHeroName", "Hero_Ocelotl"},
                     {"_cardBacksideIndex", d % 5},
                     {"_hasFixedHero", d % 2 == 0},
                     {"_cardSONames", names}});
  }
  save["playerData"] = {{"_firstBoot", false},
                        {"_deckData", decks},
                        {"_deckSlotsUnlocked", 9},
                        {"_heroLevel", 25},
                        {"_heroObjectName", "Hero_Ocelotl"},
                        {"_heroesPurchased", {"Hero_Ocelotl", "Hero_Xolotl", "Hero_Citlali", "Hero_Itzel", "Hero_Tlaloc"}},
                        {"_savedProgressData", progress}};

  auto tiles = nlohmann::ordered_json::array();
  for (int t = 0; t < 100; ++t) {
    nlohmann::ordered_json tile = {{"_leftWallPresent", t % 2 == 0}, {"_visited", true},
                                   {"_hasEvent", t % 4 == 0}, {"_itemData", Stack("Torch", t % 3)},
                                   {"_tileType", t % 6}};
    if (t % 9 == 0) {
      auto cards = nlohmann::ordered_json::array();
      for (int c = 0; c < 8; ++c) cards.push_back({{"_objectName", fmt::format("Card_{:03}", c)}, {"_level", 7}, {"_effectMaterialIndex", -1}});
      tile["_enemyData"] = {{"_heroName", "Hero_Xolotl"}, {"_heroLevel", 20}, {"_cards", cards}};
    }
    tiles.push_back(tile);
  }
  std::vector<std::string> runDeck;
  for (int c = 0; c < 20; ++c) runDeck.push_back(fmt::format("Card_{:03}", c));
  save["mictlanData"] = {{"_currentFloor", 12},
                         {"_mazeTileData", tiles},
                         {"_mictlanHeroName", "Hero_Ocelotl"},
                         {"_mictlanDeckCardSONames", runDeck},
                         {"_currentLifePoints", 60},
                         {"_itemsCollectedThisRun", nlohmann::ordered_json::array({Stack("Gold", 900), Stack("Jade", 14)})}};
  auto parsed = SaveMaster::ParseSaveObject(save.dump());
  return SaveMaster::SerialiseCompact(*parsed);
}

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

// The same compact text through a JSON tree of the save object, as saves were written before the
// hub wrote them straight from the records: what the streaming writer saves.
void BM_SerialiseCompactThroughTree(benchmark::State& state) {
  auto save = SaveMaster::ParseSaveObject(LateGameText());
  for (auto _ : state) {
    auto text = vestrel::FieldList::Write<nlohmann::ordered_json>(*save).dump();
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_SerialiseCompactThroughTree)->Unit(benchmark::kMicrosecond);

// What the autosave pays: serialise, write atomically with both flushes, copy to the backup.
void BM_SaveData(benchmark::State& state) {
  Scratch scratch{"vestrel_savebench_"};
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
  Scratch scratch{"vestrel_savebench_"};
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
