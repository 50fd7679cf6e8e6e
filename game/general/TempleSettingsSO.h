#pragma once

#include <tuple>
#include <vector>

#include "game/content/AssetReference.h"
#include "game/content/DataAsset.h"
#include "game/content/FieldEntry.h"
#include "game/items/ItemData.h"
#include "game/items/StagedItemReward.h"

namespace vestrel {

class EnemyConfigSO;

// The temple's tuning: the tower's floors, an opponent's strength growing by a fixed step per floor,
// the configurations the floors take in turn and each floor's reward (the second stack is the soul
// the floor shows).
class TempleSettingsSO : public DataAsset {
public:
  // The tower's floors, one widget each.
  static constexpr int AMT_OF_FLOORS = 50;
  // A floor's reward must yield its soul as the second stack.
  static constexpr int MIN_FLOOR_STACKS = 2;

  void Read(DefinitionReader& reader) override;
  void ResolveReferences(const DefinitionLookup& lookup, ContentReport& report) override;
  void Validate(ContentReport& report) const override;

  float baseDifficulty() const { return _baseDifficulty; }
  float difficultyIncreasePerLvl() const { return _difficultyIncreasePerLvl; }
  int maxAICardLevel() const { return _maxAICardLevel; }
  // The configurations found, in order; dangling names left out.
  std::vector<const EnemyConfigSO*> enemyConfigs() const;

  // Base plus one step per floor.
  float GetDifficulty(int floor) const;
  // The floor's configuration: they repeat in order. None (logged) when the asset has none.
  const EnemyConfigSO* GetEnemyConfig(int floor) const;
  // The floor's reward, always at the full amounts (a floor is won once).
  std::vector<ItemData> GetStageRewards(int floor) const;

  // The settings file names these without the leading underscore.
  static constexpr auto Fields() {
    using T = TempleSettingsSO;
    return std::tuple{MakeField("baseDifficulty", &T::_baseDifficulty, AtLeast(0)),
                      MakeField("difficultyIncreasePerLvl", &T::_difficultyIncreasePerLvl, AtLeast(0)),
                      MakeField("maxAICardLevel", &T::_maxAICardLevel, AtLeast(1)),
                      MakeField("stageRewards", &T::_stageRewards),
                      MakeField("enemyConfigs", &T::_enemyConfigs)};
  }

private:
  float _baseDifficulty = 1.0f;
  float _difficultyIncreasePerLvl = 1.0f;
  int _maxAICardLevel = 5;
  std::vector<StagedItemReward> _stageRewards;
  std::vector<AssetReference<EnemyConfigSO>> _enemyConfigs;
};

}  // namespace vestrel
