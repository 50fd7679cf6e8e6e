#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "game/content/AssetReference.h"
#include "game/content/DataAsset.h"
#include "game/content/FieldEntry.h"
#include "game/items/ItemData.h"

namespace vestrel {

class ItemSO;
class RandomSource;

// The maze's tuning: the starting floor and the rewards of its opponents, which grow with the
// floor through the reward multiplier.
class MictlanSettingsSO : public DataAsset {
public:
  void Read(DefinitionReader& reader) override;
  void ResolveReferences(const DefinitionLookup& lookup, ContentReport& report) override;
  void Validate(ContentReport& report) const override;

  int startingFloor() const { return _startingFloor; }
  float rewardMultiplierStep() const { return _rewardMultiplierStep; }
  float maxRewardMultiplier() const { return _maxRewardMultiplier; }

  // min(cap, step × (currentFloor − 1) + 1), in single precision.
  float GetRewardMultiplier(int currentFloor) const;
  // One gold stack: a random amount between the enemy gold ends, both scaled and included.
  std::vector<ItemData> GetEnemyRewards(int currentFloor, RandomSource& random) const;
  // Gold and fragments of the tier the floor has reached.
  std::vector<ItemData> GetBossRewards(int currentFloor, RandomSource& random) const;
  // A fresh boss draw plus feathers.
  std::vector<ItemData> GetSuperBossRewards(int currentFloor, RandomSource& random) const;

  // The fragment item of the floor's tier; none when the asset names none.
  const ItemSO* GetFragmentItem(int currentFloor) const;
  // A random integer between min and max, both scaled by the multiplier (halves to even), both included.
  static int ScaledRandomAmount(int minAmount, int maxAmount, float multiplier, RandomSource& random);

  static constexpr auto Fields() {
    using M = MictlanSettingsSO;
    return std::tuple{MakeField("_startingFloor", &M::_startingFloor, AtLeast(1)),
                      MakeField("_rewardMultiplierStep", &M::_rewardMultiplierStep),
                      MakeField("_maxRewardMultiplier", &M::_maxRewardMultiplier),
                      MakeField("_minEnemyGold", &M::_minEnemyGold),
                      MakeField("_maxEnemyGold", &M::_maxEnemyGold),
                      MakeField("_minBossGold", &M::_minBossGold),
                      MakeField("_maxBossGold", &M::_maxBossGold),
                      MakeField("_minBossFragments", &M::_minBossFragments),
                      MakeField("_maxBossFragments", &M::_maxBossFragments),
                      MakeField("_commonFragment", &M::_commonFragment, NamesAsset),
                      MakeField("_rareFragment", &M::_rareFragment, NamesAsset),
                      MakeField("_legendaryFragment", &M::_legendaryFragment, NamesAsset),
                      MakeField("_minFloorRareFragments", &M::_minFloorRareFragments),
                      MakeField("_minFloorLegendaryFragments", &M::_minFloorLegendaryFragments),
                      MakeField("_minSuperBossFeathers", &M::_minSuperBossFeathers),
                      MakeField("_maxSuperBossFeathers", &M::_maxSuperBossFeathers)};
  }

private:
  int _startingFloor = 1;
  float _rewardMultiplierStep = 0.1f;
  float _maxRewardMultiplier = 3.0f;
  int _minEnemyGold = 10;
  int _maxEnemyGold = 20;
  int _minBossGold = 50;
  int _maxBossGold = 100;
  int _minBossFragments = 1;
  int _maxBossFragments = 3;
  AssetReference<ItemSO> _commonFragment;
  AssetReference<ItemSO> _rareFragment;
  AssetReference<ItemSO> _legendaryFragment;
  int _minFloorRareFragments = 5;
  int _minFloorLegendaryFragments = 10;
  int _minSuperBossFeathers = 10;
  int _maxSuperBossFeathers = 20;
};

}  // namespace vestrel
