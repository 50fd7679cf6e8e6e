/*
 * Turns the campaign's settings into per-level answers: difficulty, opponent and rewards. Read()
 * loads the fields and builds the curve that GetDifficulty() evaluates, so it must run before
 * difficulties are asked for. Opponents come from the references that resolve, and the reward
 * getters pass their staged lists to StagedItemReward.
 */
#include "game/general/CampaignSettingsSO.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "game/cards/EnemyConfigSO.h"
#include "game/content/ContentReport.h"
#include "game/content/DefinitionLookup.h"
#include "game/content/DefinitionReader.h"
#include "game/content/FieldListFwd.h"
#include "game/utilities/GameLimits.h"

namespace vestrel {

void CampaignSettingsSO::Read(DefinitionReader& reader) {
  FieldList::Read(reader, *this);
  // The evaluated curve is a separate copy of the keys that were read, so a later change to
  // _difficultyCurve has no effect until it is rebuilt here.
  std::vector<engine::Keyframe> keys;
  keys.reserve(_difficultyCurve.size());
  for (const CurveKey& key : _difficultyCurve) keys.push_back({key.time, key.value, key.inTangent, key.outTangent});
  _curve = engine::AnimationCurve(std::move(keys));
}

void CampaignSettingsSO::ResolveReferences(const DefinitionLookup& lookup, ContentReport& report) {
  FieldList::Resolve(*this, lookup, report, assetLabel());
}

void CampaignSettingsSO::Validate(ContentReport& report) const {
  FieldList::Validate(*this, report, assetLabel());
  // Asks for the configurations found, not the names listed, so a list holding only dangling names
  // is reported too.
  if (enemyConfigs().empty()) {
    report.Add(ContentErrorKind::MissingContent, assetLabel(), "no opponent configuration for the campaign levels");
  }
  if (_difficultyCurve.empty()) {
    report.Add(ContentErrorKind::MissingContent, assetLabel(), "no difficulty curve");
  }
  for (int chest = 1; chest <= AMT_OF_CHESTS; ++chest) {
    const std::size_t stacks = GetChestRewards(chest).size();
    if (stacks != AMT_OF_CHEST_REWARDS) {
      report.Add(ContentErrorKind::MissingContent, assetLabel(),
                 fmt::format("chest {} gives {} reward stacks, not {}", chest, stacks, AMT_OF_CHEST_REWARDS));
    }
  }
}

std::vector<const EnemyConfigSO*> CampaignSettingsSO::enemyConfigs() const {
  std::vector<const EnemyConfigSO*> found;
  for (const auto& reference : _enemyConfigs) {
    if (const EnemyConfigSO* config = reference.get()) found.push_back(config);
  }
  return found;
}

float CampaignSettingsSO::GetDifficulty(int campaignLevel) const {
  // Both sides are cast first, since integer division would give 0 for every level below 150.
  // Level 75 is evaluated at 0.5.
  const float position = static_cast<float>(campaignLevel) / static_cast<float>(AMT_OF_LEVELS);
  return _curve.Evaluate(position) * GameLimits::MAX_ENEMY_DIFFICULTY;
}

// With 4 configurations, level 5 gives index 0 again, and level 0 gives -1, which is lifted to 3,
// the last one. Dangling entries are dropped before counting, so one lost configuration shifts the
// opponents of later levels.
const EnemyConfigSO* CampaignSettingsSO::GetEnemyConfig(int campaignLevel) const {
  const std::vector<const EnemyConfigSO*> configs = enemyConfigs();
  if (configs.empty()) {
    spdlog::error("CampaignSettingsSO: no opponent configuration; level {} has no opponent", campaignLevel);
    return nullptr;
  }
  const int count = static_cast<int>(configs.size());
  // Levels start at 1; a level below that (a damaged save) still lands inside the list.
  const int index = ((campaignLevel - 1) % count + count) % count;
  return configs[static_cast<std::size_t>(index)];
}

std::vector<ItemData> CampaignSettingsSO::GetLevelRewards(int level, int highestLevelUnlocked) const {
  // The comparison is strict: with level 7 the highest unlocked, level 7 still pays its first-time
  // reward and level 6 the replay amounts.
  return StagedItemReward::GetRewards(level, _levelRewards, level < highestLevelUnlocked);
}

std::vector<ItemData> CampaignSettingsSO::GetChestRewards(int chestNumber) const {
  return StagedItemReward::GetRewards(chestNumber, _chestRewards, false);
}

}  // namespace vestrel
