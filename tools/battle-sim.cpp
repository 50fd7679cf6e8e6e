// Plays seeded computer-against-computer battles headless and reports each one.
//   battle-sim [--seed S] [--count N] [--setup default|hero-less|ruins|bot-fight|mixed] [--ruins-level L]
//              [--campaign L | --temple F | --ruins-level N [--ruins-building B]] [--deck-level K] [--hero-level H]
//              [--max-turns T] [--log] [--events] [--assets DIR] [--hash] [--record FILE | --replay FILE]
// One line per battle (seed, winner, turns, frames, cards played), the turn and win figures, the
// cards the winners played most against how often they were played, what the battles put to work
// (effect kinds, target kinds, hero triggers, traits) and what they never did, and a closing line
// "N passed, M failed". A failure (a broken invariant, a stuck or endless battle, other than
// exactly one result) prints its seed and the battle's dump. Exits 1 on any failure.
// --campaign L, --temple F and --ruins-level N play a new player's starting hero and deck against
// campaign level L's opponent, temple floor F's, or the ruins boss at challenge level N (with the
// ruins building at level B, default 1: its turn limit and first-turn energy and mana); with
// --setup ruins, --ruins-level keeps its older meaning, the building level of that set-up.
// --deck-level K levels every card of that deck to K and --hero-level H the hero to H (a player
// further on).
// --events prints under each battle line the events its rules reported, one per line, and their
// hash. --hash adds the final state hash to each battle line. --record writes every battle's seed, set-up
// and the computers' choices and actions with the state hash after each; --replay plays the
// battles of such a file again (its set-ups and seeds, not the options') and fails any battle whose
// state hash differs after an action or at the end. A campaign, temple or ruins battle's record
// keeps its whole set-up, so it replays without those options.

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <spdlog/spdlog.h>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "game/app/ComputerBattle.h"
#include "game/campaign/CampaignManager.h"
#include "game/campaign/RuinsManager.h"
#include "game/campaign/TempleManager.h"
#include "game/cards/Utilities.h"
#include "game/cards/CardSO.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/general/CampaignSettingsSO.h"
#include "game/general/GlobalSettingsSO.h"
#include "game/general/RuinsSettingsSO.h"
#include "game/general/TempleSettingsSO.h"
#include "game/saving/data/CampaignData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/battle/rules/BattleRecord.h"
#include "game/battle/rules/BattleState.h"
#include "game/general/SOLibrary.h"

namespace {

template <class T>
bool ParseNumber(std::string_view text, T& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

int Usage(const char* name) {
  fmt::print(stderr,
             "usage: {} [--seed S] [--count N] [--setup default|hero-less|ruins|bot-fight|mixed] [--ruins-level L] "
             "[--campaign L | --temple F | --ruins-level N [--ruins-building B]] [--deck-level K] [--hero-level H] [--max-turns T] [--log] [--events] [--assets DIR] [--hash] [--record FILE | --replay FILE]\n",
             name);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using vestrel::ComputerBattle;
  ComputerBattle::Options options;
  int count = 1;
  int campaignLevel = 0;
  int templeFloor = 0;
  int ruinsChallenge = 0;
  int ruinsBuilding = 1;
  bool setUpGiven = false;
  int deckLevel = 1;
  int heroLevel = 1;
  bool printLog = false;
  bool printEvents = false;
  bool printHash = false;
  std::string recordPath;
  std::string replayPath;
  std::filesystem::path root = VESTREL_ASSETS_DIR;
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "--log") {
      printLog = true;
    } else if (arg == "--events") {
      printEvents = true;
    } else if (arg == "--hash") {
      printHash = true;
    } else if (arg == "--record" && hasValue) {
      recordPath = std::string(args[++i]);
    } else if (arg == "--replay" && hasValue) {
      replayPath = std::string(args[++i]);
    } else if (arg == "--seed" && hasValue) {
      if (!ParseNumber(args[++i], options.seed)) return Usage(argv[0]);
    } else if (arg == "--count" && hasValue) {
      if (!ParseNumber(args[++i], count) || count < 1) return Usage(argv[0]);
    } else if (arg == "--ruins-level" && hasValue) {
      if (!ParseNumber(args[++i], ruinsChallenge) || ruinsChallenge < 1) return Usage(argv[0]);
    } else if (arg == "--ruins-building" && hasValue) {
      if (!ParseNumber(args[++i], ruinsBuilding) || ruinsBuilding < 1 || ruinsBuilding > vestrel::RuinsSettingsSO::MAX_LEVEL)
        return Usage(argv[0]);
    } else if (arg == "--temple" && hasValue) {
      if (!ParseNumber(args[++i], templeFloor) || templeFloor < 1) return Usage(argv[0]);
    } else if (arg == "--campaign" && hasValue) {
      if (!ParseNumber(args[++i], campaignLevel) || campaignLevel < 1 ||
          campaignLevel > vestrel::CampaignData::AMT_OF_LEVELS)
        return Usage(argv[0]);
    } else if (arg == "--deck-level" && hasValue) {
      if (!ParseNumber(args[++i], deckLevel) || deckLevel < 1 || deckLevel > vestrel::GlobalSettingsSO::MAX_AI_HERO_LEVEL)
        return Usage(argv[0]);
    } else if (arg == "--hero-level" && hasValue) {
      if (!ParseNumber(args[++i], heroLevel) || heroLevel < 1 || heroLevel > vestrel::GlobalSettingsSO::MAX_AI_HERO_LEVEL)
        return Usage(argv[0]);
    } else if (arg == "--max-turns" && hasValue) {
      if (!ParseNumber(args[++i], options.maxTurns) || options.maxTurns < 1) return Usage(argv[0]);
    } else if (arg == "--assets" && hasValue) {
      root = std::filesystem::path(args[++i]);
    } else if (arg == "--setup" && hasValue) {
      if (!ComputerBattle::SetUpOf(args[++i], options.setUp)) return Usage(argv[0]);
      setUpGiven = true;
    } else {
      return Usage(argv[0]);
    }
  }
  if (!recordPath.empty() && !replayPath.empty()) return Usage(argv[0]);
  // The older ruins set-up reads --ruins-level as its building level.
  if (setUpGiven && options.setUp == ComputerBattle::SetUp::Ruins && ruinsChallenge > 0) {
    options.ruinsLevel = std::min(ruinsChallenge, vestrel::RuinsSettingsSO::MAX_LEVEL);
    ruinsChallenge = 0;
  }
  const int modes = (campaignLevel > 0) + (templeFloor > 0) + (ruinsChallenge > 0);
  if (modes > 1) return Usage(argv[0]);
  if (modes > 0 && !replayPath.empty()) return Usage(argv[0]);
  options.keepEventLog = true;
  // Formatting every event costs a fifth of a battle: only when they are printed.
  options.keepBattleEvents = printEvents;
  std::vector<vestrel::BattleRecord> replays;
  if (!replayPath.empty()) {
    std::ifstream in(replayPath, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto parsed = in ? vestrel::BattleRecord::ParseAll(text.str(), &error) : std::nullopt;
    if (!in) error = "cannot be read";
    if (!parsed || parsed->empty()) {
      fmt::print(stderr, "battle-sim: {}: {}\n", replayPath, parsed ? "holds no battle" : error);
      return 2;
    }
    replays = std::move(*parsed);
    count = static_cast<int>(replays.size());
  }
  std::ofstream recordFile;
  if (!recordPath.empty()) {
    recordFile.open(recordPath, std::ios::binary | std::ios::trunc);
    if (!recordFile) {
      fmt::print(stderr, "battle-sim: {} cannot be written\n", recordPath);
      return 2;
    }
  }
  std::error_code ec;
  if (!std::filesystem::is_directory(root, ec)) {
    fmt::print(stderr, "battle-sim: {} is not a folder\n", root.string());
    return 2;
  }
  engine::Resources resources(root.string());
  if (!vestrel::SOLibrary::Initialize(resources)) {
    fmt::print(stderr, "battle-sim: the asset library under {} did not load\n", root.string());
    return 2;
  }
  // The battles' own log lines would drown the report; errors still show.
  engine::Log::Init(spdlog::level::err);

  // A mode's opponent against a new player's deck.
  std::optional<vestrel::EnemyData> modeEnemy;
  vestrel::GameMode mode = vestrel::GameMode::Campaign;
  vestrel::BackgroundType background = vestrel::BackgroundType::Jungle;
  if (modes > 0) {
    std::string what;
    float strength = 0.0f;
    if (campaignLevel > 0) {
      const vestrel::CampaignSettingsSO* campaign = vestrel::SOLibrary::campaignSettings();
      if (campaign != nullptr) {
        modeEnemy = vestrel::CampaignManager::GetEnemyData(*campaign, campaignLevel);
        strength = campaign->GetDifficulty(campaignLevel);
      }
      what = fmt::format("campaign level {}", campaignLevel);
    } else if (templeFloor > 0) {
      const vestrel::TempleSettingsSO* temple = vestrel::SOLibrary::templeSettings();
      if (temple != nullptr) {
        modeEnemy = vestrel::TempleManager::GetEnemyData(*temple, templeFloor);
        strength = temple->GetDifficulty(templeFloor);
      }
      mode = vestrel::GameMode::Temple;
      background = vestrel::BackgroundType::Temple;
      what = fmt::format("temple floor {}", templeFloor);
    } else {
      const vestrel::RuinsSettingsSO* ruins = vestrel::SOLibrary::ruinsSettings();
      if (ruins != nullptr && ruins->ulmecatlMelee() != nullptr) {
        modeEnemy = vestrel::RuinsManager::GetEnemyData(*ruins, ruinsChallenge);
      }
      mode = vestrel::GameMode::Ruins;
      background = vestrel::BackgroundType::Ruins;
      options.ruinsLevel = ruinsBuilding;
      what = fmt::format("ruins challenge level {} (building level {}: {} turns, energy {}, mana {})", ruinsChallenge,
                         ruinsBuilding, vestrel::RuinsSettingsSO::GetMaxTurns(ruinsBuilding),
                         vestrel::RuinsSettingsSO::GetStartingEnergy(ruinsBuilding),
                         vestrel::RuinsSettingsSO::GetStartingMana(ruinsBuilding));
    }
    const vestrel::GlobalSettingsSO* global = vestrel::SOLibrary::globalSettings();
    if (!modeEnemy || global == nullptr || global->startingHero() == nullptr) {
      fmt::print(stderr, "battle-sim: {} has no opponent or the library no starting hero\n", what);
      return 2;
    }
    fmt::print("deck cards at level {}, hero at level {}\n", deckLevel, heroLevel);
    fmt::print("{}: strength {:.1f}, opponent hero {} level {}, {} cards, power {}\n", what, strength,
               modeEnemy->heroName().empty() ? "none" : modeEnemy->heroName(), modeEnemy->heroLevel(),
               modeEnemy->cards().size(), vestrel::Utilities::GetPower(modeEnemy->cards()));
    options.setUp = ComputerBattle::SetUp::Given;
  }

  int passed = 0;
  int failed = 0;
  int playerWins = 0;
  int surrenders = 0;
  std::vector<int> turns;
  std::map<std::string, std::pair<int, int>> cards;  // name -> (plays by the winner, plays), all battles
  ComputerBattle::Usage usage;
  const std::uint64_t first = options.seed;
  for (int n = 0; n < count; ++n) {
    options.seed = first + static_cast<std::uint64_t>(n);
    vestrel::BattleRecord record;
    options.record = recordFile.is_open() ? &record : nullptr;
    options.replay = replays.empty() ? nullptr : &replays[static_cast<std::size_t>(n)];
    if (modeEnemy) {
      // A new player: the starting hero at level 1 with the starting deck, every card at level 1.
      const vestrel::GlobalSettingsSO& global = *vestrel::SOLibrary::globalSettings();
      auto deck = std::make_shared<std::vector<vestrel::CardData>>();
      for (const vestrel::CardSO* card : global.GetStartingDeck()) {
        if (card != nullptr) deck->emplace_back(card->objectName(), std::min(deckLevel, card->maxLevel()), -1);
      }
      vestrel::CombatSettings::ResetStatics();
      vestrel::CombatSettings::Set(mode, global.startingHero(), heroLevel, std::move(deck), *modeEnemy, background, 0, 0);
      if (campaignLevel > 0) vestrel::SaveMaster::campaignData().SetLevelBeingChallenged(campaignLevel);
    }
    const ComputerBattle::Result result = ComputerBattle::Play(resources, options);
    if (options.record != nullptr) recordFile << record.Text();
    usage.Add(result.usage);
    const char* winner = result.results == 0 ? "none" : result.playerWon ? "player" : "enemy";
    // A surrender is the loser's: the line says so, and only then, so other lines stay as they were.
    std::string surrender;
    if (result.surrendered) surrender = result.playerWon ? " surrendered by enemy" : " surrendered by player";
    fmt::print("seed {} winner {} turns {} frames {} cards {}/{}{}{}\n", result.seed, winner, result.turns, result.frames,
               result.playerCardsPlayed.size(), result.enemyCardsPlayed.size(),
               printHash ? " hash " + vestrel::BattleState::HashText(result.finalHash) : std::string(), surrender);
    if (printLog) {
      for (const std::string& line : result.eventLog) fmt::print("  {}\n", line);
    }
    if (printEvents) {
      // What the rules reported, then the hash the event tests pin.
      for (const std::string& line : result.battleEvents) fmt::print("  {}\n", line);
      fmt::print("  events hash {}\n", vestrel::BattleState::HashText(result.battleEventsHash));
    }
    for (const auto& [side, won] : {std::pair{&result.playerCardsPlayed, result.results == 1 && result.playerWon},
                                    std::pair{&result.enemyCardsPlayed, result.results == 1 && !result.playerWon}}) {
      for (const std::string& card : *side) {
        ++cards[card].second;
        if (won) ++cards[card].first;
      }
    }
    if (!result.passed()) {
      ++failed;
      fmt::print("FAILED seed {}:\n", result.seed);
      for (const std::string& failure : result.failures) fmt::print("  {}\n", failure);
      if (result.results != 1) fmt::print("  {} results\n", result.results);
      if (!result.dump.empty()) fmt::print("  {}\n", result.dump);
      continue;
    }
    ++passed;
    if (result.surrendered) ++surrenders;
    turns.push_back(result.turns);
    if (result.playerWon) ++playerWins;
  }

  if (!turns.empty()) {
    std::sort(turns.begin(), turns.end());
    fmt::print("turns min {} median {} max {}; player side won {} of {} ({:.1f} %), other side {}\n", turns.front(),
               turns[turns.size() / 2], turns.back(), playerWins, turns.size(),
               100.0 * playerWins / static_cast<double>(turns.size()), static_cast<int>(turns.size()) - playerWins);
  }
  if (!cards.empty()) {
    // Most played first, with the share of those plays made by a side that went on to win.
    std::vector<std::pair<std::string, std::pair<int, int>>> ranked(cards.begin(), cards.end());
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.second.second > b.second.second; });
    fmt::print("cards played (plays per battle, share of the plays made by the winner):\n");
    for (const auto& [name, plays] : ranked) {
      fmt::print("  {:<24} {:6.2f} {:5.1f} %\n", name, plays.second / static_cast<double>(count),
                 100.0 * plays.first / plays.second);
    }
  }
  // Uses per battle, over every battle run (failed ones too: what they did still happened).
  for (const auto& [family, used] : {std::pair{"effect kinds run", &usage.effectKinds},
                                     std::pair{"target kinds of the skills run", &usage.targetKinds},
                                     std::pair{"hero skills by trigger", &usage.heroTriggers},
                                     std::pair{"traits on a board (battles)", &usage.passives}}) {
    fmt::print("{} (per battle):\n", family);
    for (const auto& [name, times] : *used) fmt::print("  {:<28} {:8.2f}\n", name, times / static_cast<double>(count));
  }
  const std::vector<std::string> unused = ComputerBattle::Unused(usage);
  fmt::print("never used: {}\n", unused.empty() ? "nothing" : fmt::format("{}", fmt::join(unused, ", ")));
  if (!replays.empty()) fmt::print("replayed {} battles, {} with every state hash as recorded\n", count, passed);
  if (recordFile.is_open()) {
    recordFile.close();
    if (!recordFile) {
      fmt::print(stderr, "battle-sim: writing {} failed\n", recordPath);
      return 2;
    }
  }
  if (surrenders > 0) fmt::print("ended by a surrender: {} of {}\n", surrenders, count);
  fmt::print("{} passed, {} failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
