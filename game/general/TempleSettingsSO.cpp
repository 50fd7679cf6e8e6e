/*
 * Reads, links and checks the temple's tuning, and works out a floor's difficulty, opponent and
 * reward from it. Reading, linking and the basic checks all run over the field list in the header.
 * Opponents become available through ResolveReferences, so Validate and GetEnemyConfig belong
 * after it.
 */
#include "game/general/TempleSettingsSO.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "game/cards/EnemyConfigSO.h"
#include "game/content/ContentReport.h"
#include "game/content/DefinitionLookup.h"
#include "game/content/DefinitionReader.h"
#include "game/content/FieldListFwd.h"

namespace vestrel {

void TempleSettingsSO::Read(DefinitionReader& reader) { FieldList::Read(reader, *this); }

void TempleSettingsSO::ResolveReferences(const DefinitionLookup& lookup, ContentReport& report) {
  FieldList::Resolve(*this, lookup, report, assetLabel());
}

void TempleSettingsSO::Validate(ContentReport& report) const {
  FieldList::Validate(*this, report, assetLabel());
  // Tests the configurations found, not the names written, so a list in which no name leads to a
  // configuration is reported as well.
  if (enemyConfigs().empty()) {
    report.Add(ContentErrorKind::MissingContent, assetLabel(), "no opponent configuration for the temple floors");
  }
  // One line for the first short floor: a short list is usually short on every floor.
  for (int floor = 1; floor <= AMT_OF_FLOORS; ++floor) {
    const std::size_t stacks = GetStageRewards(floor).size();
    if (stacks < MIN_FLOOR_STACKS) {
      report.Add(ContentErrorKind::MissingContent, assetLabel(),
                 fmt::format("floor {} gives {} reward stacks, at least {} needed (the second is its soul)", floor,
                             stacks, MIN_FLOOR_STACKS));
      break;
    }
  }
}

std::vector<const EnemyConfigSO*> TempleSettingsSO::enemyConfigs() const {
  std::vector<const EnemyConfigSO*> found;
  for (const auto& reference : _enemyConfigs) {
    // Dropping a missing configuration moves the later ones up, which changes the floors they
    // serve in GetEnemyConfig.
    if (const EnemyConfigSO* config = reference.get()) found.push_back(config);
  }
  return found;
}

float TempleSettingsSO::GetDifficulty(int floor) const {
  // Floor 1 already carries one step: with the default base 1 and step 1 it gives 2, and floor 50
  // gives 51.
  return _baseDifficulty + _difficultyIncreasePerLvl * static_cast<float>(floor);
}

const EnemyConfigSO* TempleSettingsSO::GetEnemyConfig(int floor) const {
  const std::vector<const EnemyConfigSO*> configs = enemyConfigs();
  if (configs.empty()) {
    spdlog::error("TempleSettingsSO: no opponent configuration; floor {} has no opponent", floor);
    return nullptr;
  }
  const int count = static_cast<int>(configs.size());
  // Floors count from 1, the list from 0. With three configurations, floors 1 and 4 both take
  // index 0. Adding count before the second remainder keeps the index in range for floors below 1,
  // where % gives a negative result: floor 0 becomes (-1 + 3) % 3 = 2.
  const int index = ((floor - 1) % count + count) % count;
  return configs[static_cast<std::size_t>(index)];
}

std::vector<ItemData> TempleSettingsSO::GetStageRewards(int floor) const {
  return StagedItemReward::GetRewards(floor, _stageRewards, false);
}

}  // namespace vestrel
