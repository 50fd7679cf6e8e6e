/*
 * Works out what a reward pays at a given stage and gathers the payouts of several rewards into
 * stacks. GetItem first decides whether the stage pays at all, then grows, clamps, multiplies and
 * caps the amount, in that order. It divides by the two intervals, so IntervalErrors checks both
 * on behalf of the two Validate overloads, while GetItem itself logs a bad interval and goes on
 * without dividing.
 */
#include "game/items/StagedItemReward.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <limits>

#include "game/content/ContentReport.h"
#include "game/content/DefinitionLookup.h"
#include "game/content/FieldListFwd.h"
#include "game/items/ItemLookup.h"
#include "game/utilities/Rounding.h"

namespace vestrel {

ItemData StagedItemReward::GetItem(int stage, bool withReplayMultiplier) const {
  // Widened before the subtraction, so a large stage with a negative _firstStage cannot overflow
  // int. A negative result means a stage before the first, which gives nothing.
  const long long sinceFirst = static_cast<long long>(stage) - _firstStage;
  bool gives = sinceFirst == 0;
  if (sinceFirst > 0) {
    if (_stageInterval > 0) {
      // With _firstStage 3 and _stageInterval 4, stages 3, 7 and 11 pay: at stage 11, 8 % 4 is 0.
      gives = sinceFirst % _stageInterval == 0;
    } else {
      // Content with no stage interval pays at the first stage only.
      spdlog::error("StagedItemReward ({}): stage interval {} is not positive", _item.name(), _stageInterval);
    }
  }
  if (!gives) {
    return {};
  }

  long long amount = _baseAmount;
  if (_intervalSize > 0) {
    // Integer division makes the growth go in steps. With base 10, increase 2, interval size 5 and
    // first stage 1, stage 10 gives 10 + (9 / 5) * 2 = 12 and stage 11 gives 10 + (10 / 5) * 2 =
    // 14.
    amount += (sinceFirst / _intervalSize) * static_cast<long long>(_increasePerInterval);
  } else {
    spdlog::error("StagedItemReward ({}): interval size {} is not positive", _item.name(), _intervalSize);
  }
  // The long long sum can lie outside the int range, so it is pinned to the nearest bound before
  // the cast.
  amount = std::clamp<long long>(amount, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  int result = static_cast<int>(amount);
  if (withReplayMultiplier) {
    result = Rounding::RoundProduct(_replayMultiplier, static_cast<float>(result));
  }
  // Applied after the multiplier, so a replay payout keeps to the limit as well.
  if (_activateUpperLimit && result > _upperLimit) {
    result = _upperLimit;
  }
  if (result < 1) {
    return {};
  }
  return {_item.name(), result};
}

std::vector<ItemData> StagedItemReward::GetRewards(int stage, std::span<const StagedItemReward> itemRewards,
                                                   bool withReplayMultiplier) {
  std::vector<ItemData> rewards;
  for (const auto& reward : itemRewards) {
    ItemData item = reward.GetItem(stage, withReplayMultiplier);
    if (item.isValid()) {
      ItemData::AddToCollection(rewards, item);
    }
  }
  return rewards;
}

std::vector<std::string> StagedItemReward::IntervalErrors() const {
  std::vector<std::string> errors;
  if (_intervalSize <= 0) {
    errors.push_back(fmt::format("staged reward of \"{}\": interval size {} (_intervalSize must be at least 1)",
                                 _item.name(), _intervalSize));
  }
  if (_stageInterval <= 0) {
    errors.push_back(fmt::format("staged reward of \"{}\": stage interval {} (_stageInterval must be at least 1)",
                                 _item.name(), _stageInterval));
  }
  return errors;
}

std::vector<std::string> StagedItemReward::Validate() const {
  std::vector<std::string> errors;
  if (_item.name().empty()) {
    errors.push_back("staged reward names no item");
  }
  for (auto& error : IntervalErrors()) {
    errors.push_back(std::move(error));
  }
  return errors;
}

bool StagedItemReward::ResolveReferences(const std::function<const ItemSO*(const std::string&)>& findItem,
                                         std::string_view context) {
  _item.Set(ItemLookup::Find(findItem, _item.name(), "staged reward", context));
  return _item.get() != nullptr;
}

void StagedItemReward::ResolveReferences(const DefinitionLookup& lookup, ContentReport& report,
                                         const std::string& asset) {
  FieldList::Resolve(*this, lookup, report, asset);
}

void StagedItemReward::Validate(ContentReport& report, const std::string& asset) const {
  // A missing item is already reported when the reference is resolved.
  FieldList::Validate(*this, report, asset);
  // IntervalErrors hands back its own vector, so each message can be moved into the report.
  for (auto& error : IntervalErrors()) {
    report.Add(ContentErrorKind::ZeroInterval, asset, std::move(error));
  }
}

}  // namespace vestrel
