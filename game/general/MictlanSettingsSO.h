/*
 * Declares the maze's tuning asset: values with defaults that a definition can replace, and fixed
 * tables for the entrance level. Fields() links definition keys to members and sets their limits,
 * and Read, ResolveReferences and Validate work from that list. The static lookups need only the
 * tables, while the other methods use the asset's values as well. Methods that draw take the
 * RandomSource from the caller, and no floor, level or result is remembered here, so one loaded
 * asset can answer for any run.
 */
#pragma once

#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "game/content/AssetReference.h"
#include "game/content/DataAsset.h"
#include "game/content/FieldEntry.h"
#include "game/items/ItemData.h"

namespace vestrel {

class EnemyConfigSO;
class ItemSO;
class RandomSource;

// Every number of the maze: the chances of finds, enemies, chests, traps, lights and room kinds,
// the growth of difficulty and rewards with the floor, trap damage, the floor parts, and the tables
// the entrance level improves. The operations take the current floor f and the entrance level L
// (1 ... 10) from the caller, who reads them from the saved run.
class MictlanSettingsSO : public DataAsset {
public:
  // The length of each level table. Raising it without adding entries still compiles and fills the
  // new places with 0.
  static constexpr int LEVELS = 10;
  // Entry 0 belongs to level 1. The steps are 0.05 up to level 9 and 0.1 for the last level.
  static constexpr std::array<float, LEVELS> CHEST_SPAWN_CHANCE{1.0f, 1.05f, 1.1f, 1.15f, 1.2f,
                                                                1.25f, 1.3f, 1.35f, 1.4f, 1.5f};
  // In percent, measured against the roll in GetRandomItem. The values equal those of the chest
  // table, but the tables are separate, so either can change alone.
  static constexpr std::array<float, LEVELS> FRAGMENT_SPAWN_CHANCE{1.0f, 1.05f, 1.1f, 1.15f, 1.2f,
                                                                   1.25f, 1.3f, 1.35f, 1.4f, 1.5f};
  // Falls as the level rises, unlike the other tables: from 1.0 on level 1 to 0.5 on level 10.
  static constexpr std::array<float, LEVELS> TRAP_SPAWN_CHANCE{1.0f, 0.95f, 0.9f, 0.85f, 0.8f,
                                                               0.75f, 0.7f, 0.65f, 0.6f, 0.5f};
  // The largest stack a fragment find can give: 2 on level 1, 3 on levels 2 to 4, 4 on levels 5 to
  // 7 and 5 on levels 8 to 10.
  static constexpr std::array<int, LEVELS> MAX_FRAGMENTS{2, 3, 3, 3, 4, 4, 4, 5, 5, 5};
  // Picked by a stored index: 2 gives floor 10, while -1 is clamped to floor 1 and 7 to floor 15.
  static constexpr std::array<int, 4> STARTING_FLOORS{1, 5, 10, 15};
  // Must not exceed any entry of MAX_FRAGMENTS, or GetRandomFragment would draw from an empty or
  // reversed range.
  static constexpr int MIN_FRAGMENTS = 1;
  static constexpr int SUPPORT_ITEM_FIND_AMOUNT = 1;

  void Read(DefinitionReader& reader) override;
  // Looks up the names in the four reference lists; the fragment, support item and opponent
  // methods depend on it.
  void ResolveReferences(const DefinitionLookup& lookup, ContentReport& report) override;
  // Adds the checks that span several fields, such as reversed ranges, empty lists and floor
  // limits out of order. It changes no value.
  void Validate(ContentReport& report) const override;

  float enemySpawnChance() const { return _enemySpawnChance; }
  float supportItemSpawnChance() const { return _supportItemSpawnChance; }
  float lightSpawnChance() const { return _lightSpawnChance; }
  float treasureRoomChance() const { return _treasureRoomChance; }
  float torchRoomChance() const { return _torchRoomChance; }
  float cacahuatlRoomChance() const { return _cacahuatlRoomChance; }
  float emptyRoomChance() const { return _emptyRoomChance; }
  int superBossMinFloor() const { return _superBossMinFloor; }
  int partOneUntilFloor() const { return _partOneUntilFloor; }
  int partTwoUntilFloor() const { return _partTwoUntilFloor; }
  int partThreeUntilFloor() const { return _partThreeUntilFloor; }
  float rewardMultiplierPerFloor() const { return _rewardMultiplierPerFloor; }
  float maxRewardMultiplier() const { return _maxRewardMultiplier; }
  // Entries 0, 1 and 2 of the fragment list; none when the asset lists fewer.
  const ItemSO* commonFragment() const { return FragmentAt(0); }
  const ItemSO* rareFragment() const { return FragmentAt(1); }
  const ItemSO* legendaryFragment() const { return FragmentAt(2); }
  // Built anew on each call from the entries that resolved, so it can be shorter than the asset's
  // list. The caller does not own the definitions; the two opponent lists work the same way.
  std::vector<const ItemSO*> supportItems() const;
  std::vector<const EnemyConfigSO*> bossEnemyConfigs() const;
  std::vector<const EnemyConfigSO*> superBossEnemyConfigs() const;

  // The level tables, the level clamped to 1 ... 10 (a damaged save must not index past them).
  static int LevelIndex(int entranceLevel);
  static float GetChestSpawnChance(int entranceLevel) { return CHEST_SPAWN_CHANCE[LevelIndex(entranceLevel)]; }
  static float GetTrapSpawnChance(int entranceLevel) { return TRAP_SPAWN_CHANCE[LevelIndex(entranceLevel)]; }
  static float GetFragmentSpawnChance(int entranceLevel) { return FRAGMENT_SPAWN_CHANCE[LevelIndex(entranceLevel)]; }
  static int GetMaxFragments(int entranceLevel) { return MAX_FRAGMENTS[LevelIndex(entranceLevel)]; }
  // The chosen starting floor; the stored index clamped to the four offered.
  static int GetStartingFloor(int lastTimeFrameSelected);

  // Starts at 0 on floor 1 and grows by one step per floor without a cap: floor 4 gives 5.0 × 3 =
  // 15 with the defaults.
  float GetDifficulty(int currentFloor) const;
  // 1 + step × (f − 1), at most the cap, in single precision.
  float GetRewardMultiplier(int currentFloor) const;
  // A fragment (by the level's chance), a support item, or an empty stack.
  ItemData GetRandomItem(int currentFloor, int entranceLevel, RandomSource& random) const;
  // Draws from all listed fragments whatever the floor, so a legendary one can turn up early. The
  // stack is empty when no fragment resolved.
  ItemData GetRandomFragment(int entranceLevel, RandomSource& random) const;
  ItemData GetRandomSupportItem(RandomSource& random) const;
  // A chest's gold and jade (the saved chest record lives above this folder).
  struct ChestAmounts {
    int goldAmount = 0;
    // Stays 0 when the chest's jade roll misses.
    int jadeAmount = 0;
  };
  ChestAmounts GetChestData(int currentFloor, RandomSource& random) const;
  // The fragment kind the floor has reached; none when the asset lists too few.
  const ItemSO* GetBossOrTreasureFragment(int currentFloor) const;
  ItemData GetTreasureRoomFragment(int currentFloor) const;
  // Null when no listed boss resolved, so callers check it; the super-boss draw behaves alike.
  const EnemyConfigSO* GetRandomBossEnemyConfig(RandomSource& random) const;
  const EnemyConfigSO* GetRandomSuperBossEnemyConfig(RandomSource& random) const;
  // One stack of gold, or an empty list when there is no gold item.
  std::vector<ItemData> GetEnemyRewards(int currentFloor, RandomSource& random) const;
  // Gold, then fragments; the gold is drawn first.
  std::vector<ItemData> GetBossRewards(int currentFloor, RandomSource& random) const;
  // The boss rewards (drawn first), then feathers.
  std::vector<ItemData> GetSuperBossRewards(int currentFloor, RandomSource& random) const;
  bool IsFragment(const ItemData& itemData) const;
  // The base damage plus 1 for every full _floorsPerExtraTrapDamage floors, up to the cap.
  int GetTrapDamage(int currentFloor) const;

  // A random integer between min and max, both scaled by the multiplier (halves to even), both included.
  static int ScaledRandomAmount(int minAmount, int maxAmount, float multiplier, RandomSource& random);

  // A new value needs an entry here to be read and checked. The rules given here look at one field
  // alone; relations between fields, such as a minimum and its maximum, are checked in Validate.
  static constexpr auto Fields() {
    using M = MictlanSettingsSO;
    return std::tuple{MakeField("_fragments", &M::_fragments),
                      MakeField("_supportItems", &M::_supportItems),
                      MakeField("_bossEnemyConfigs", &M::_bossEnemyConfigs),
                      MakeField("_superBossEnemyConfigs", &M::_superBossEnemyConfigs),
                      MakeField("_rewardMultiplierPerFloor", &M::_rewardMultiplierPerFloor, AtLeast(0)),
                      MakeField("_maxRewardMultiplier", &M::_maxRewardMultiplier, AtLeast(0)),
                      MakeField("_difficultyIncreasePerFloor", &M::_difficultyIncreasePerFloor, AtLeast(0)),
                      MakeField("_enemySpawnChance", &M::_enemySpawnChance, Between(0, 100)),
                      MakeField("_supportItemSpawnChance", &M::_supportItemSpawnChance, Between(0, 100)),
                      MakeField("_lightSpawnChance", &M::_lightSpawnChance, Between(0, 100)),
                      MakeField("_treasureRoomChance", &M::_treasureRoomChance, Between(0, 100)),
                      MakeField("_torchRoomChance", &M::_torchRoomChance, Between(0, 100)),
                      MakeField("_cacahuatlRoomChance", &M::_cacahuatlRoomChance, Between(0, 100)),
                      MakeField("_emptyRoomChance", &M::_emptyRoomChance, Between(0, 100)),
                      MakeField("_minChestGoldReward", &M::_minChestGoldReward, AtLeast(0)),
                      MakeField("_maxChestGoldReward", &M::_maxChestGoldReward, AtLeast(0)),
                      MakeField("_minChestJadeReward", &M::_minChestJadeReward, AtLeast(0)),
                      MakeField("_maxChestJadeReward", &M::_maxChestJadeReward, AtLeast(0)),
                      MakeField("_chestJadeChance", &M::_chestJadeChance, Between(0, 100)),
                      MakeField("_minEnemyGoldReward", &M::_minEnemyGoldReward, AtLeast(0)),
                      MakeField("_maxEnemyGoldReward", &M::_maxEnemyGoldReward, AtLeast(0)),
                      MakeField("_minBossGoldReward", &M::_minBossGoldReward, AtLeast(0)),
                      MakeField("_maxBossGoldReward", &M::_maxBossGoldReward, AtLeast(0)),
                      MakeField("_minBossFragmentReward", &M::_minBossFragmentReward, AtLeast(0)),
                      MakeField("_maxBossFragmentReward", &M::_maxBossFragmentReward, AtLeast(0)),
                      MakeField("_minSuperBossFeatherReward", &M::_minSuperBossFeatherReward, AtLeast(0)),
                      MakeField("_maxSuperBossFeatherReward", &M::_maxSuperBossFeatherReward, AtLeast(0)),
                      MakeField("_rareFragmentMinFloor", &M::_rareFragmentMinFloor, AtLeast(1)),
                      MakeField("_legendaryFragmentMinFloor", &M::_legendaryFragmentMinFloor, AtLeast(1)),
                      MakeField("_treasureRoomFragmentReward", &M::_treasureRoomFragmentReward, AtLeast(0)),
                      MakeField("_superBossMinFloor", &M::_superBossMinFloor, AtLeast(1)),
                      MakeField("_baseTrapDamage", &M::_baseTrapDamage, AtLeast(0)),
                      MakeField("_floorsPerExtraTrapDamage", &M::_floorsPerExtraTrapDamage, AtLeast(0)),
                      MakeField("_maxTrapDamage", &M::_maxTrapDamage, AtLeast(0)),
                      MakeField("_partOneUntilFloor", &M::_partOneUntilFloor, AtLeast(1)),
                      MakeField("_partTwoUntilFloor", &M::_partTwoUntilFloor, AtLeast(1)),
                      MakeField("_partThreeUntilFloor", &M::_partThreeUntilFloor, AtLeast(1))};
  }

private:
  const ItemSO* FragmentAt(std::size_t index) const;

  // The order carries meaning: common, rare, legendary. Reordering the asset's list changes what
  // bosses and treasure rooms give.
  std::vector<AssetReference<ItemSO>> _fragments;
  std::vector<AssetReference<ItemSO>> _supportItems;
  std::vector<AssetReference<EnemyConfigSO>> _bossEnemyConfigs;
  std::vector<AssetReference<EnemyConfigSO>> _superBossEnemyConfigs;
  float _rewardMultiplierPerFloor = 0.1f;
  // With the default step the cap is reached on floor 21: 1 + 0.1 × 20 = 3.0. A cap below 1 would
  // shrink the rewards on floor 1 too.
  float _maxRewardMultiplier = 3.0f;
  float _difficultyIncreasePerFloor = 5.0f;
  float _enemySpawnChance = 1.5f;
  // Stacked on the level's fragment chance within one roll, so by default level 1 finds an item in
  // about 1.0 + 1.0 = 2 percent of the calls.
  float _supportItemSpawnChance = 1.0f;
  float _lightSpawnChance = 3.0f;
  float _treasureRoomChance = 3.0f;
  float _torchRoomChance = 1.0f;
  float _cacahuatlRoomChance = 1.0f;
  float _emptyRoomChance = 3.0f;
  // The ends as they apply on floor 1, where the multiplier is 1 by default; the other reward
  // pairs are scaled the same way.
  int _minChestGoldReward = 15;
  int _maxChestGoldReward = 25;
  int _minChestJadeReward = 3;
  int _maxChestJadeReward = 5;
  // In percent, rolled once per chest.
  float _chestJadeChance = 20.0f;
  int _minEnemyGoldReward = 5;
  int _maxEnemyGoldReward = 10;
  int _minBossGoldReward = 10;
  int _maxBossGoldReward = 15;
  int _minBossFragmentReward = 1;
  int _maxBossFragmentReward = 2;
  int _minSuperBossFeatherReward = 3;
  int _maxSuperBossFeatherReward = 5;
  // Together with _legendaryFragmentMinFloor this splits the floors: by default up to 7 common, 8
  // to 15 rare, 16 and above legendary.
  int _rareFragmentMinFloor = 8;
  int _legendaryFragmentMinFloor = 16;
  int _treasureRoomFragmentReward = 2;
  int _superBossMinFloor = 20;
  int _baseTrapDamage = 2;
  // May be 0, which keeps trap damage at its base on every floor.
  int _floorsPerExtraTrapDamage = 3;
  // With the defaults the cap is reached on floor 54: 2 + 54 / 3 = 20.
  int _maxTrapDamage = 20;
  // The three limits may be equal but must not fall from one part to the next; Validate reports it
  // if they do.
  int _partOneUntilFloor = 5;
  int _partTwoUntilFloor = 10;
  int _partThreeUntilFloor = 15;
};

}  // namespace vestrel
