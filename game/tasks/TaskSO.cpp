/*
 * Maps a task's kind to a statistics counter and judges progress against the targets of its
 * stages. Load checks the kind tag, creates the task and reads its fields; ResolveReferences and
 * Validate then handle the reward and report bad content. At run time GetAmount and GetListener
 * look up the kind's key and go through two functions shared by all tasks, which have to be
 * installed first. IsReached and ProgressFill treat rank tasks, whose counter falls, apart from
 * the rest.
 */
#include "game/tasks/TaskSO.h"

#include <algorithm>
#include <array>
#include <utility>

#include <fmt/format.h>

#include "game/content/ContentReport.h"
#include "game/content/DefinitionLoader.h"
#include "game/content/KindRegistry.h"
#include "game/content/DefinitionReader.h"
#include "game/content/FieldListFwd.h"

namespace vestrel {
namespace {

constexpr std::string_view LOGIN_TODAY = "LoginTodayTaskSO";
constexpr std::string_view CAMPAIGN_NPB = "ClearCampaignLevelNPBTaskSO";
constexpr std::string_view ARENA_RANK = "ReachFinalArenaRankTaskSO";

// Kind on the left, saved counter key on the right; an empty key means the kind follows no
// counter. The size must match the number of entries: with too few, the spare slots hold an empty
// name and IsKnownKind would accept an empty kind. KindNameArray repeats the size.
constexpr std::array<std::pair<std::string_view, std::string_view>, 29> KINDS{{
    {"ClearCampaignLevelNPBTaskSO", "_campaignLevelsCleared"},
    {"ClearCampaignLevelTaskSO", "_campaignLevelsCleared"},
    {"ClearRuinsLevelTaskSO", "_highestRuinsLevelCleared"},
    {"ClearTempleFloorTaskSO", "_templeFloorCleared"},
    {"CollectCocoaGardenTaskSO", "_timesCocoaGardenRewardsCollected"},
    {"CollectMictlanChestsTaskSO", "_chestsCollectedInMictlan"},
    {"CompleteAllDailyTasksTaskSO", "_allDailyTasksCompleted"},
    {"CreateSecondDeckTaskSO", "_secondDeckCardCount"},
    {"DefeatCreaturesTaskSO", "_creaturesDefeated"},
    {"HireLumberjacksTaskSO", "_timesForestWorkersHired"},
    {"HireMinersTaskSO", "_timesMineWorkersHired"},
    {"LoginForDaysTaskSO", "_daysLoggedIn"},
    {"LoginTodayTaskSO", ""},
    {"ObtainArenaVictoriesTaskSO", "_arenaBattlesWon"},
    {"OpenCardDetailTaskSO", "_detailedCardMenuOpened"},
    {"OpenCardPacksTaskSO", "_cardPacksOpened"},
    {"PlayCardsTaskSO", "_cardsPlayed"},
    {"PlayRankedPvPMatchesTaskSO", "_rankedPvPMatchesPlayed"},
    {"PlaySpellCardsTaskSO", "_spellCardsPlayed"},
    {"PurchaseMarketplaceItemsTaskSO", "_itemsPurchased"},
    {"ReachArenaScoreTaskSO", "_highestArenaScore"},
    {"ReachEstablishmentLevelTaskSO", "_highestEstablishmentLevel"},
    {"ReachFinalArenaRankTaskSO", "_highestArenaRankReached"},
    {"ReachHeroLevelTaskSO", "_heroLevelReached"},
    {"ReachMictlanFloorTaskSO", "_highestFloorReachedInMictlan"},
    {"SpendGoldTaskSO", "_goldSpent"},
    {"UnlockCardsTaskSO", "_amountOfCardsUnlocked"},
    {"UnlockHeroesTaskSO", "_amountOfHeroesUnlocked"},
    {"UpgradeCardsToLevel2TaskSO", "_cardsAtMinLevel2"},
}};

const std::array<std::string_view, 29>& KindNameArray() {
  static const std::array<std::string_view, 29> names = [] {
    std::array<std::string_view, 29> n{};
    for (std::size_t i = 0; i < KINDS.size(); ++i) {
      n[i] = KINDS[i].first;
    }
    return n;
  }();
  return names;
}

// One reader shared by all tasks, created on first use, so it exists whenever it is set or read.
// It is empty until SetCounterReader fills it.
TaskSO::CounterReader& Counters() {
  static TaskSO::CounterReader reader;
  return reader;
}

TaskSO::ListenerFinder& Listeners() {
  static TaskSO::ListenerFinder finder;
  return finder;
}

}  // namespace

void TaskSO::Read(DefinitionReader& reader) {
  FieldList::Read(reader, *this);
}

void TaskSO::ResolveReferences(const DefinitionLookup& lookup, ContentReport& report) {
  if (!_stagedItemReward.itemName().empty()) {
    _stagedItemReward.ResolveReferences(lookup, report, assetLabel() + " / _stagedItemReward");
  }
}

void TaskSO::Validate(ContentReport& report) const {
  // Load already rejects unknown kinds, but a task built directly through a constructor has not
  // passed that check.
  if (!IsKnownKind(_kind)) {
    report.Add(ContentErrorKind::UnknownKind, assetLabel(), fmt::format("unknown task kind \"{}\"", _kind));
  }
  if (_targetAmounts.empty()) {
    report.Add(ContentErrorKind::MissingContent, assetLabel(), "the task has no stage targets");
  }
  if (!_stagedItemReward.itemName().empty()) {
    _stagedItemReward.Validate(report, assetLabel() + " / _stagedItemReward");
  }
  if (lowerIsBetter() && _calculationMode != CalculationMode::Absolute) {
    // Growth of a rank since the task was handed out means nothing; the rank itself is compared.
    report.Add(ContentErrorKind::InvalidValue, assetLabel(), "a rank task counts the rank itself: use absolute mode");
  }
}

int TaskSO::GetAmount() const {
  // Answered before the table lookup, because this kind's key is empty and would give 0 below.
  if (_kind == LOGIN_TODAY) {
    return 1;
  }
  const auto key = CounterKeyOf(_kind);
  const auto& counters = Counters();
  if (key.empty() || !counters) {
    return 0;
  }
  return counters(key);
}

engine::Callback<>* TaskSO::GetListener() const {
  const auto& finder = Listeners();
  if (!finder) {
    return nullptr;
  }
  // The log-in-today kind always reads 1: it takes no slot, so it never takes the days-logged-in
  // counter away from a task that counts the days.
  const std::string_view key = CounterKeyOf(_kind);
  if (key.empty()) {
    return nullptr;
  }
  // Both campaign kinds share one counter key; the flag selects the separate slot, so a benefit
  // does not displace the plain campaign task's callback.
  return finder(key, _kind == CAMPAIGN_NPB);
}

bool TaskSO::lowerIsBetter() const { return _kind == ARENA_RANK; }

// For a rank task with target 3, rank 2 is reached and rank 5 is not; 9999 fails even for a target
// of 9999.
bool TaskSO::IsReached(int progressAmount, int targetAmount) const {
  if (lowerIsBetter()) {
    // Ranks count from 1; the no-rank mark is never a rank reached, whatever the target.
    return progressAmount >= 1 && progressAmount != NO_RANK_REACHED && progressAmount <= targetAmount;
  }
  return progressAmount >= targetAmount;
}

float TaskSO::ProgressFill(int progressAmount, int targetAmount) const {
  // A non-rank task with target 0 and progress 0 counts as reached here and shows a full bar,
  // before the zero checks below.
  if (IsReached(progressAmount, targetAmount)) {
    return 1.0f;
  }
  if (lowerIsBetter()) {
    // The bar fills as the rank falls towards the target; no rank yet or a nonsense rank is empty.
    if (progressAmount <= 0 || progressAmount == NO_RANK_REACHED || targetAmount <= 0) {
      return 0.0f;
    }
    // Rank 10 with target 5 gives 0.5, and rank 6 gives about 0.83.
    return std::clamp(static_cast<float>(targetAmount) / static_cast<float>(progressAmount), 0.0f, 1.0f);
  }
  if (targetAmount <= 0 || progressAmount <= 0) {
    return 0.0f;
  }
  // 30 of 120 gives 0.25; without the casts, integer division would give 0.
  return std::clamp(static_cast<float>(progressAmount) / static_cast<float>(targetAmount), 0.0f, 1.0f);
}

int TaskSO::GetTargetAmount(int taskStage) const {
  // The index is the stage minus one, so stage 0 must be refused or it would wrap around to a huge
  // index. With targets 10 and 50, stage 2 gives 50 and stages 0 and 3 give 0.
  if (taskStage < 1 || static_cast<std::size_t>(taskStage) > _targetAmounts.size()) {
    return 0;
  }
  return _targetAmounts[static_cast<std::size_t>(taskStage) - 1];
}

// With two targets, stage 1 has a next stage and stage 2 has none.
bool TaskSO::HasNextStage(int taskStage) const { return taskStage < static_cast<int>(_targetAmounts.size()); }

ItemData TaskSO::GetItemReward(int taskStage) const { return _stagedItemReward.GetItem(taskStage, false); }

std::string_view TaskSO::CounterKeyOf(std::string_view kind) {
  for (const auto& [name, key] : KINDS) {
    if (name == kind) {
      return key;
    }
  }
  return {};
}

bool TaskSO::IsKnownKind(std::string_view kind) {
  for (const auto& entry : KINDS) {
    if (entry.first == kind) {
      return true;
    }
  }
  return false;
}

std::span<const std::string_view> TaskSO::KindNames() { return KindNameArray(); }

// Replaces the reader for all tasks; after an empty function is passed, GetAmount returns 0 for
// the kinds that follow a counter.
void TaskSO::SetCounterReader(CounterReader reader) { Counters() = std::move(reader); }

void TaskSO::SetListenerFinder(ListenerFinder finder) { Listeners() = std::move(finder); }

std::unique_ptr<TaskSO> TaskSO::Load(const std::string& objectName, const nlohmann::json& json,
                                     const std::string& assetLabel, ContentReport& report) {
  const std::string* kind = DefinitionLoader::KindOf(json, assetLabel, report);
  if (kind == nullptr) {
    return nullptr;
  }
  // Refused before a task is created, so the caller gets null and not a task without a counter.
  if (!IsKnownKind(*kind)) {
    report.Add(ContentErrorKind::UnknownKind, assetLabel, fmt::format("unknown task kind \"{}\"", *kind));
    return nullptr;
  }
  auto task = std::make_unique<TaskSO>(*kind);
  DefinitionLoader::ReadInto(*task, objectName, json, assetLabel, report, {KindRegistry<DataAsset>::KIND_KEY});
  return task;
}

}  // namespace vestrel
