#pragma once

#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "game/content/AssetReference.h"
#include "game/content/DataAsset.h"
#include "game/content/FieldEntry.h"
#include "game/general/RuinsReward.h"
#include "game/items/ItemData.h"

namespace vestrel {

class CardSO;

// The ruins mode's tuning: the turn limit, the starting energy and mana and the reward bonus of a
// ruins battle by the ruins establishment's level, the reward growth by challenge level, the reward
// rows, and the two forms of the card a ruins opponent turns over.
class RuinsSettingsSO : public DataAsset {
public:
  static constexpr int MAX_LEVEL = 10;
  // By ruins level 1 ... 10.
  static constexpr std::array<int, MAX_LEVEL> MAX_TURNS{5, 5, 5, 6, 6, 6, 7, 7, 7, 8};
  static constexpr std::array<int, MAX_LEVEL> STARTING_ENERGY{1, 1, 2, 2, 3, 3, 4, 4, 5, 5};
  static constexpr std::array<int, MAX_LEVEL> STARTING_MANA{1, 2, 2, 3, 3, 4, 4, 5, 5, 5};
  // By building level, percent added to the rewards.
  static constexpr std::array<float, MAX_LEVEL> BONUS_REWARDS{0, 10, 20, 30, 40, 50, 60, 70, 85, 100};
  static constexpr int MIN_CHALLENGE_LEVEL = 1;
  static constexpr int MAX_CHALLENGE_LEVEL = 10;
  // By challenge level 1 ... 10.
  static constexpr std::array<float, MAX_CHALLENGE_LEVEL> STAGE_REWARD_MODIFIERS{1.0f, 1.15f, 1.3f, 1.45f, 1.6f,
                                                                                 1.75f, 1.9f, 2.1f, 2.3f, 2.5f};

  void Read(DefinitionReader& reader) override;
  void ResolveReferences(const DefinitionLookup& lookup, ContentReport& report) override;
  void Validate(ContentReport& report) const override;

  // At the ruins establishment's level, clamped to 1 ... 10.
  static int GetMaxTurns(int ruinsLevel);
  static int GetStartingEnergy(int ruinsLevel);
  static int GetStartingMana(int ruinsLevel);
  static float GetBonusRewardsModifier(int ruinsLevel);
  // The stage modifier of the challenge level times (bonus + 100) %, in single precision; both
  // levels clamped to 1 ... 10.
  static float GetTotalModifier(int challengeLevel, int ruinsLevel);
  // One stack per row open at the challenge level, in row order, not merged.
  std::vector<ItemData> GetRewards(int challengeLevel, int ruinsLevel) const;
  const std::vector<RuinsReward>& ruinsRewards() const { return _ruinsRewards; }

  const CardSO* ulmecatlMelee() const { return _ulmecatlMelee.get(); }
  const CardSO* ulmecatlRanged() const { return _ulmecatlRanged.get(); }

  // The settings file names these without the leading underscore.
  static constexpr auto Fields() {
    return std::tuple{MakeField("ulmecatlMelee", &RuinsSettingsSO::_ulmecatlMelee, NamesAsset),
                      MakeField("ulmecatlRanged", &RuinsSettingsSO::_ulmecatlRanged, NamesAsset),
                      MakeField("ruinsRewards", &RuinsSettingsSO::_ruinsRewards)};
  }

private:
  AssetReference<CardSO> _ulmecatlMelee;
  AssetReference<CardSO> _ulmecatlRanged;
  std::vector<RuinsReward> _ruinsRewards;
};

}  // namespace vestrel
