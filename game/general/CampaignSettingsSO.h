#pragma once

#include <tuple>
#include <vector>

#include "engine/tween/AnimationCurve.h"
#include "game/content/AssetReference.h"
#include "game/content/DataAsset.h"
#include "game/content/FieldEntry.h"
#include "game/general/CurveKey.h"
#include "game/items/ItemData.h"
#include "game/items/StagedItemReward.h"

namespace vestrel {

class EnemyConfigSO;

// The campaign's tuning: the opponents' strength over the 150 levels, their configurations, the
// level and chest rewards and the thresholds of a won level's stars.
class CampaignSettingsSO : public DataAsset {
public:
  static constexpr int AMT_OF_LEVELS = 150;
  static constexpr int AMT_OF_CHESTS = 15;
  static constexpr int AMT_OF_CHEST_REWARDS = 3;

  void Read(DefinitionReader& reader) override;
  void ResolveReferences(const DefinitionLookup& lookup, ContentReport& report) override;
  void Validate(ContentReport& report) const override;

  // The lowest remaining health percentage of the player's hero that earns the second star.
  int secondStarMinHealthPct() const { return _secondStarMinHealthPct; }
  // The most turns started by the player's side that still earn the third star.
  int thirdStarMaxTurnCounter() const { return _thirdStarMaxTurnCounter; }
  int maxAICardLevel() const { return _maxAICardLevel; }
  const engine::AnimationCurve& difficultyCurve() const { return _curve; }
  // The configurations found, in order; dangling names left out.
  std::vector<const EnemyConfigSO*> enemyConfigs() const;

  // The curve at level ÷ 150 times the strongest opponent's strength (225).
  float GetDifficulty(int campaignLevel) const;
  // The configuration of the level: they repeat in order. None (logged) when the asset has none.
  const EnemyConfigSO* GetEnemyConfig(int campaignLevel) const;
  // A level's reward; a level won before (below the highest unlocked) pays the replay amounts.
  std::vector<ItemData> GetLevelRewards(int level, int highestLevelUnlocked) const;
  // The three stacks of a chest (1 ... 15), one per box.
  std::vector<ItemData> GetChestRewards(int chestNumber) const;

  // The settings file names these without the leading underscore.
  static constexpr auto Fields() {
    using C = CampaignSettingsSO;
    return std::tuple{MakeField("difficultyCurve", &C::_difficultyCurve),
                      MakeField("secondStarMinHealthPct", &C::_secondStarMinHealthPct, Between(0, 100)),
                      MakeField("thirdStarMaxTurnCounter", &C::_thirdStarMaxTurnCounter, AtLeast(0)),
                      MakeField("maxAICardLevel", &C::_maxAICardLevel, AtLeast(1)),
                      MakeField("levelRewards", &C::_levelRewards),
                      MakeField("chestRewards", &C::_chestRewards),
                      MakeField("enemyConfigs", &C::_enemyConfigs)};
  }

private:
  std::vector<CurveKey> _difficultyCurve;
  int _secondStarMinHealthPct = 50;
  int _thirdStarMaxTurnCounter = 10;
  int _maxAICardLevel = 5;
  std::vector<StagedItemReward> _levelRewards;
  std::vector<StagedItemReward> _chestRewards;
  std::vector<AssetReference<EnemyConfigSO>> _enemyConfigs;
  engine::AnimationCurve _curve;
};

}  // namespace vestrel
