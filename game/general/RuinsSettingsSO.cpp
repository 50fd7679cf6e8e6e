/*
 * Loads and checks the ruins settings and computes what a ruins battle pays. The static getters
 * read constant tables by level, while the reward list combines the total modifier with the rows
 * loaded from the settings. Those rows need their references resolved before their stacks can be
 * built from real items.
 */
#include "game/general/RuinsSettingsSO.h"

#include <algorithm>

#include "game/cards/CardSO.h"
#include "game/content/ContentReport.h"
#include "game/content/DefinitionLookup.h"
#include "game/content/DefinitionReader.h"
#include "game/content/FieldListFwd.h"

namespace vestrel {
namespace {

// Levels count from 1 and the table from 0, so the clamp comes first and then the - 1: level 0
// reads index 0 and level 12 reads index 9.
template <class T>
T AtLevel(const std::array<T, RuinsSettingsSO::MAX_LEVEL>& table, int level) {
  return table[static_cast<std::size_t>(std::clamp(level, 1, RuinsSettingsSO::MAX_LEVEL) - 1)];
}

}  // namespace

void RuinsSettingsSO::Read(DefinitionReader& reader) {
  FieldList::Read(reader, *this);
}

void RuinsSettingsSO::ResolveReferences(const DefinitionLookup& lookup, ContentReport& report) {
  FieldList::Resolve(*this, lookup, report, assetLabel());
}

void RuinsSettingsSO::Validate(ContentReport& report) const {
  FieldList::Validate(*this, report, assetLabel());
  // An empty row list also ends up false and is reported.
  bool firstLevelPays = false;
  for (const RuinsReward& row : _ruinsRewards) firstLevelPays = firstLevelPays || row.challengeLevelRequired() <= 1;
  if (!firstLevelPays) {
    report.Add(ContentErrorKind::MissingContent, assetLabel(), "no reward row for challenge level 1");
  }
}

int RuinsSettingsSO::GetMaxTurns(int ruinsLevel) { return AtLevel(MAX_TURNS, ruinsLevel); }
int RuinsSettingsSO::GetStartingEnergy(int ruinsLevel) { return AtLevel(STARTING_ENERGY, ruinsLevel); }
int RuinsSettingsSO::GetStartingMana(int ruinsLevel) { return AtLevel(STARTING_MANA, ruinsLevel); }
float RuinsSettingsSO::GetBonusRewardsModifier(int ruinsLevel) { return AtLevel(BONUS_REWARDS, ruinsLevel); }

float RuinsSettingsSO::GetTotalModifier(int challengeLevel, int ruinsLevel) {
  const int c = std::clamp(challengeLevel, MIN_CHALLENGE_LEVEL, MAX_CHALLENGE_LEVEL);
  const float stage = STAGE_REWARD_MODIFIERS[static_cast<std::size_t>(c - 1)];
  // The percentage becomes a factor: at ruins level 4 the bonus of 30 gives 1.3, which with
  // challenge level 3's stage factor of 1.3 makes about 1.69.
  const float bonus = (GetBonusRewardsModifier(ruinsLevel) + 100.0f) * 0.01f;
  return stage * bonus;
}

std::vector<ItemData> RuinsSettingsSO::GetRewards(int challengeLevel, int ruinsLevel) const {
  const float total = GetTotalModifier(challengeLevel, ruinsLevel);
  std::vector<ItemData> rewards;
  for (const RuinsReward& row : _ruinsRewards) {
    // Tested against the challenge level as passed, while the modifier uses the clamped one: level
    // 0 opens no row that requires 1.
    if (row.challengeLevelRequired() <= challengeLevel) rewards.push_back(row.GetItemData(total));
  }
  return rewards;
}

}  // namespace vestrel
