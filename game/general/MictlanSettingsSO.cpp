/*
 * Turns the maze's tuning values into concrete results: found items, chests, opponents, rewards
 * and trap damage. The amounts in chests and in enemy and boss rewards follow one path, from
 * GetRewardMultiplier for the floor to ScaledRandomAmount for the draw. Items and opponents are
 * drawn from reference lists, of which only the resolved entries count. No method keeps a result
 * between calls, but the draws advance the caller's RandomSource, so changing their order changes
 * what the same random sequence yields.
 */
#include "game/general/MictlanSettingsSO.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "game/cards/EnemyConfigSO.h"
#include "game/content/ContentReport.h"
#include "game/content/DefinitionLookup.h"
#include "game/content/DefinitionReader.h"
#include "game/content/FieldListFwd.h"
#include "game/content/LibraryReferences.h"
#include "game/content/LiveContent.h"
#include "game/items/ItemSO.h"
#include "game/utilities/RandomSource.h"
#include "game/utilities/Rounding.h"

namespace vestrel {
namespace {

// Without an item the stack is left out and an error is logged, so a reward list can be shorter
// than usual or empty. A zero amount is still added.
void AddStack(std::vector<ItemData>& rewards, const ItemSO* item, int amount, const char* what) {
  if (item == nullptr) {
    spdlog::error("Maze rewards: no {} item to reward", what);
    return;
  }
  rewards.emplace_back(*item, amount);
}

// Keeps the listed order and drops references that found nothing, so callers get no null entries.
// An asset listed twice stays in twice.
template <class T>
std::vector<const T*> Resolved(const std::vector<AssetReference<T>>& references) {
  std::vector<const T*> found;
  found.reserve(references.size());
  for (const auto& reference : references) {
    if (const T* definition = reference.get()) {
      found.push_back(definition);
    }
  }
  return found;
}

// Draws after the unresolved entries are gone, so no draw lands on a missing asset, and an asset
// listed twice has two places in the draw. With nothing left it returns null and takes no random
// number.
template <class T>
const T* RandomEntry(const std::vector<AssetReference<T>>& references, RandomSource& random, const char* what) {
  const auto found = Resolved(references);
  if (found.empty()) {
    spdlog::error("Maze settings: no {} to draw from", what);
    return nullptr;
  }
  return found[static_cast<std::size_t>(random.Range(0, static_cast<int>(found.size())))];
}

float Roll(RandomSource& random) { return random.Range(0.0f, 100.0f); }

}  // namespace

void MictlanSettingsSO::Read(DefinitionReader& reader) {
  FieldList::Read(reader, *this);
}

void MictlanSettingsSO::ResolveReferences(const DefinitionLookup& lookup, ContentReport& report) {
  FieldList::Resolve(*this, lookup, report, assetLabel());
}

void MictlanSettingsSO::Validate(ContentReport& report) const {
  const auto fail = [&](const std::string& message) {
    report.Add(ContentErrorKind::InvalidValue, assetLabel(), message);
  };
  // Equal ends are accepted and stand for a fixed amount.
  const auto checkRange = [&](const char* what, int minAmount, int maxAmount) {
    if (minAmount < 0 || maxAmount < minAmount) {
      fail(fmt::format("{}: minimum {} and maximum {} are not a range", what, minAmount, maxAmount));
    }
  };
  checkRange("chest gold", _minChestGoldReward, _maxChestGoldReward);
  checkRange("chest jade", _minChestJadeReward, _maxChestJadeReward);
  checkRange("enemy gold", _minEnemyGoldReward, _maxEnemyGoldReward);
  checkRange("boss gold", _minBossGoldReward, _maxBossGoldReward);
  checkRange("boss fragments", _minBossFragmentReward, _maxBossFragmentReward);
  checkRange("super-boss feathers", _minSuperBossFeatherReward, _maxSuperBossFeatherReward);
  // A chest must hold gold, or the pawn walks past it and it is never paid out.
  if (_minChestGoldReward < 1) {
    fail(fmt::format("chest gold starts at {}: a chest without gold is never found", _minChestGoldReward));
  }
  // The list is read by position, so fewer entries leave a kind without an item. Further entries
  // are allowed and take part in GetRandomFragment.
  if (_fragments.size() < 3) {
    fail(fmt::format("_fragments lists {} items; the common, rare and legendary fragments are needed", _fragments.size()));
  }
  if (_supportItems.empty()) fail("_supportItems is empty");
  if (_bossEnemyConfigs.empty()) fail("_bossEnemyConfigs is empty");
  if (_superBossEnemyConfigs.empty()) fail("_superBossEnemyConfigs is empty");
  // GetBossOrTreasureFragment tests the legendary floor first, so rare fragments that start later
  // would never be given.
  if (_rareFragmentMinFloor > _legendaryFragmentMinFloor) {
    fail("the rare fragments start after the legendary ones");
  }
  if (!(_partOneUntilFloor <= _partTwoUntilFloor && _partTwoUntilFloor <= _partThreeUntilFloor)) {
    fail("the floor parts are not in order");
  }
  FieldList::Validate(*this, report, assetLabel());
}

// Null stands both for an index past the list and for an entry that did not resolve.
const ItemSO* MictlanSettingsSO::FragmentAt(std::size_t index) const {
  return index < _fragments.size() ? _fragments[index].get() : nullptr;
}

std::vector<const ItemSO*> MictlanSettingsSO::supportItems() const { return Resolved(_supportItems); }
std::vector<const EnemyConfigSO*> MictlanSettingsSO::bossEnemyConfigs() const { return Resolved(_bossEnemyConfigs); }
std::vector<const EnemyConfigSO*> MictlanSettingsSO::superBossEnemyConfigs() const {
  return Resolved(_superBossEnemyConfigs);
}

// Levels start at 1 and the tables at 0: level 1 gives 0, level 10 gives 9, and a stored 0 or 99
// gives 0 or 9.
int MictlanSettingsSO::LevelIndex(int entranceLevel) { return std::clamp(entranceLevel, 1, LEVELS) - 1; }

int MictlanSettingsSO::GetStartingFloor(int lastTimeFrameSelected) {
  const int index = std::clamp(lastTimeFrameSelected, 0, static_cast<int>(STARTING_FLOORS.size()) - 1);
  return STARTING_FLOORS[static_cast<std::size_t>(index)];
}

float MictlanSettingsSO::GetDifficulty(int currentFloor) const {
  const auto floorsAbove = static_cast<std::int64_t>(currentFloor) - 1;
  return _difficultyIncreasePerFloor * static_cast<float>(floorsAbove);
}

float MictlanSettingsSO::GetRewardMultiplier(int currentFloor) const {
  // The floor comes from the saved run; widen before subtracting so the lowest int cannot overflow.
  const auto floorsAbove = static_cast<std::int64_t>(currentFloor) - 1;
  const float grown = 1.0f + _rewardMultiplierPerFloor * static_cast<float>(floorsAbove);
  // Only the top is bounded: with a step of 0.1 and a cap of 3.0, floor 6 gives 1.5 and floor 30
  // gives 3.0 instead of 3.9.
  return std::min(_maxRewardMultiplier, grown);
}

// On floor 6 the multiplier 1.5 turns chest gold of 15 to 25 into 22.5 and 37.5, rounded to 22 and
// 38, so Range(22, 39) draws the amount. When the scaled ends meet or cross, the low end is
// returned and no random number is taken.
int MictlanSettingsSO::ScaledRandomAmount(int minAmount, int maxAmount, float multiplier, RandomSource& random) {
  const int low = Rounding::RoundProduct(static_cast<float>(minAmount), multiplier);
  const int high = Rounding::RoundProduct(static_cast<float>(maxAmount), multiplier);
  // Both ends are included; the integer range excludes its upper bound. At the highest int the
  // range is shifted down by one, so high + 1 never overflows and the draw keeps its span.
  if (high <= low) {
    return low;
  }
  if (high < INT_MAX) {
    return random.Range(low, high + 1);
  }
  // With low at 5, Range(4, high) + 1 gives 5 up to the highest int. When low is the lowest int
  // there is no room to shift, so the highest int is left out of the draw.
  return low > INT_MIN ? random.Range(low - 1, high) + 1 : random.Range(low, high);
}

ItemData MictlanSettingsSO::GetRandomItem(int /*currentFloor*/, int entranceLevel, RandomSource& random) const {
  // One roll serves both finds. With the defaults on level 1, a roll up to 1.0 is a fragment, one
  // above that up to 2.0 a support item, and the rest nothing. A better entrance level moves the
  // support band up without narrowing it: on level 10 it runs from 1.5 to 2.5.
  const float roll = Roll(random);
  const float fragmentChance = GetFragmentSpawnChance(entranceLevel);
  if (roll <= fragmentChance) {
    return GetRandomFragment(entranceLevel, random);
  }
  if (roll <= fragmentChance + _supportItemSpawnChance) {
    return GetRandomSupportItem(random);
  }
  return {};
}

ItemData MictlanSettingsSO::GetRandomFragment(int entranceLevel, RandomSource& random) const {
  const ItemSO* fragment = RandomEntry(_fragments, random, "fragment");
  if (fragment == nullptr) {
    return {};
  }
  // The upper bound is excluded, so level 1 with its maximum of 2 calls Range(1, 3) and gives 1 or
  // 2. The kind is drawn before the amount.
  return ItemData(*fragment, random.Range(MIN_FRAGMENTS, GetMaxFragments(entranceLevel) + 1));
}

ItemData MictlanSettingsSO::GetRandomSupportItem(RandomSource& random) const {
  const ItemSO* item = RandomEntry(_supportItems, random, "support item");
  return item != nullptr ? ItemData(*item, SUPPORT_ITEM_FIND_AMOUNT) : ItemData();
}

MictlanSettingsSO::ChestAmounts MictlanSettingsSO::GetChestData(int currentFloor, RandomSource& random) const {
  const float multiplier = GetRewardMultiplier(currentFloor);
  ChestAmounts chest;
  chest.goldAmount = ScaledRandomAmount(_minChestGoldReward, _maxChestGoldReward, multiplier, random);
  // The jade roll comes after the gold draw, and the jade amount is drawn only on a hit. On floor
  // 11, with multiplier 2.0, gold runs from 30 to 50 and jade from 6 to 10.
  if (Roll(random) <= _chestJadeChance) {
    chest.jadeAmount = ScaledRandomAmount(_minChestJadeReward, _maxChestJadeReward, multiplier, random);
  }
  return chest;
}

const ItemSO* MictlanSettingsSO::GetBossOrTreasureFragment(int currentFloor) const {
  // The higher threshold must be tested first, because a floor past it also passes the rare one.
  if (currentFloor >= _legendaryFragmentMinFloor) {
    return legendaryFragment();
  }
  if (currentFloor >= _rareFragmentMinFloor) {
    return rareFragment();
  }
  return commonFragment();
}

ItemData MictlanSettingsSO::GetTreasureRoomFragment(int currentFloor) const {
  const ItemSO* fragment = GetBossOrTreasureFragment(currentFloor);
  if (fragment == nullptr) {
    spdlog::error("Maze settings: no fragment for a treasure room");
    return {};
  }
  // The amount is fixed for the floor, not drawn: floor 11 gives 2.0 × 2 = 4 rare fragments with
  // the defaults.
  return ItemData(*fragment, Rounding::RoundProduct(GetRewardMultiplier(currentFloor),
                                                    static_cast<float>(_treasureRoomFragmentReward)));
}

const EnemyConfigSO* MictlanSettingsSO::GetRandomBossEnemyConfig(RandomSource& random) const {
  return RandomEntry(_bossEnemyConfigs, random, "boss opponent");
}

const EnemyConfigSO* MictlanSettingsSO::GetRandomSuperBossEnemyConfig(RandomSource& random) const {
  return RandomEntry(_superBossEnemyConfigs, random, "super-boss opponent");
}

std::vector<ItemData> MictlanSettingsSO::GetEnemyRewards(int currentFloor, RandomSource& random) const {
  std::vector<ItemData> rewards;
  AddStack(rewards, LiveContent::references().gold,
           ScaledRandomAmount(_minEnemyGoldReward, _maxEnemyGoldReward, GetRewardMultiplier(currentFloor), random),
           "gold");
  return rewards;
}

std::vector<ItemData> MictlanSettingsSO::GetBossRewards(int currentFloor, RandomSource& random) const {
  const float multiplier = GetRewardMultiplier(currentFloor);
  std::vector<ItemData> rewards;
  // Both amounts are drawn before either stack is added, so a missing item does not shift the
  // later draws.
  const int gold = ScaledRandomAmount(_minBossGoldReward, _maxBossGoldReward, multiplier, random);
  const int fragments = ScaledRandomAmount(_minBossFragmentReward, _maxBossFragmentReward, multiplier, random);
  AddStack(rewards, LiveContent::references().gold, gold, "gold");
  AddStack(rewards, GetBossOrTreasureFragment(currentFloor), fragments, "fragment");
  return rewards;
}

std::vector<ItemData> MictlanSettingsSO::GetSuperBossRewards(int currentFloor, RandomSource& random) const {
  auto rewards = GetBossRewards(currentFloor, random);
  AddStack(rewards, LiveContent::references().feathers,
           ScaledRandomAmount(_minSuperBossFeatherReward, _maxSuperBossFeatherReward, GetRewardMultiplier(currentFloor),
                              random),
           "feathers");
  return rewards;
}

// Matches by object name over the whole list, not just the first three entries; unresolved
// references are passed over.
bool MictlanSettingsSO::IsFragment(const ItemData& itemData) const {
  return std::any_of(_fragments.begin(), _fragments.end(), [&](const AssetReference<ItemSO>& fragment) {
    return fragment.get() != nullptr && fragment.get()->objectName() == itemData.objectName();
  });
}

int MictlanSettingsSO::GetTrapDamage(int currentFloor) const {
  // Only full steps count: floor 10 gives 10 / 3 = 3 extra, so 2 + 3 = 5 damage. A step of 0 turns
  // the growth off instead of dividing by zero, and a negative floor counts as 0.
  const int extra = _floorsPerExtraTrapDamage > 0 ? std::max(currentFloor, 0) / _floorsPerExtraTrapDamage : 0;
  const auto damage = static_cast<std::int64_t>(_baseTrapDamage) + extra;
  return static_cast<int>(std::min<std::int64_t>(_maxTrapDamage, damage));
}

}  // namespace vestrel
