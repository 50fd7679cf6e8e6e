#include "game/general/MictlanSettingsSO.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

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

void AddStack(std::vector<ItemData>& rewards, const ItemSO* item, int amount, const char* what) {
  if (item == nullptr) {
    spdlog::error("Maze rewards: no {} item to reward", what);
    return;
  }
  rewards.emplace_back(*item, amount);
}

}  // namespace

void MictlanSettingsSO::Read(DefinitionReader& reader) {
  FieldList::Read(reader, *this);
}

void MictlanSettingsSO::ResolveReferences(const DefinitionLookup& lookup, ContentReport& report) {
  FieldList::Resolve(*this, lookup, report, assetLabel());
}

void MictlanSettingsSO::Validate(ContentReport& report) const {
  const auto checkRange = [&](const char* what, int minAmount, int maxAmount) {
    if (minAmount < 0 || maxAmount < minAmount) {
      report.Add(ContentErrorKind::InvalidValue, assetLabel(),
                 fmt::format("{}: minimum {} and maximum {} are not a range", what, minAmount, maxAmount));
    }
  };
  checkRange("enemy gold", _minEnemyGold, _maxEnemyGold);
  checkRange("boss gold", _minBossGold, _maxBossGold);
  checkRange("boss fragments", _minBossFragments, _maxBossFragments);
  checkRange("super-boss feathers", _minSuperBossFeathers, _maxSuperBossFeathers);
  FieldList::Validate(*this, report, assetLabel());
}

float MictlanSettingsSO::GetRewardMultiplier(int currentFloor) const {
  // The floor comes from the saved run; widen before subtracting so the lowest int cannot overflow.
  const auto floorsAbove = static_cast<std::int64_t>(currentFloor) - 1;
  const float grown = _rewardMultiplierStep * static_cast<float>(floorsAbove) + 1.0f;
  return std::min(_maxRewardMultiplier, grown);
}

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
  return low > INT_MIN ? random.Range(low - 1, high) + 1 : random.Range(low, high);
}

std::vector<ItemData> MictlanSettingsSO::GetEnemyRewards(int currentFloor, RandomSource& random) const {
  std::vector<ItemData> rewards;
  AddStack(rewards, LiveContent::references().gold,
           ScaledRandomAmount(_minEnemyGold, _maxEnemyGold, GetRewardMultiplier(currentFloor), random), "gold");
  return rewards;
}

const ItemSO* MictlanSettingsSO::GetFragmentItem(int currentFloor) const {
  if (currentFloor >= _minFloorLegendaryFragments) {
    return _legendaryFragment.get();
  }
  if (currentFloor >= _minFloorRareFragments) {
    return _rareFragment.get();
  }
  return _commonFragment.get();
}

std::vector<ItemData> MictlanSettingsSO::GetBossRewards(int currentFloor, RandomSource& random) const {
  const float multiplier = GetRewardMultiplier(currentFloor);
  std::vector<ItemData> rewards;
  AddStack(rewards, LiveContent::references().gold, ScaledRandomAmount(_minBossGold, _maxBossGold, multiplier, random), "gold");
  AddStack(rewards, GetFragmentItem(currentFloor),
           ScaledRandomAmount(_minBossFragments, _maxBossFragments, multiplier, random), "fragment");
  return rewards;
}

std::vector<ItemData> MictlanSettingsSO::GetSuperBossRewards(int currentFloor, RandomSource& random) const {
  auto rewards = GetBossRewards(currentFloor, random);
  AddStack(rewards, LiveContent::references().feathers,
           ScaledRandomAmount(_minSuperBossFeathers, _maxSuperBossFeathers, GetRewardMultiplier(currentFloor), random),
           "feathers");
  return rewards;
}

}  // namespace vestrel
