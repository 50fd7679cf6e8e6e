#pragma once

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "game/content/AssetReference.h"
#include "game/content/DataAsset.h"
#include "game/content/FieldEntry.h"
#include "game/general/RankRewardData.h"
#include "game/localisation/LocalisedString.h"

namespace vestrel {

class ItemSO;
class RandomSource;

// The arena's settings asset: the online version number, bucket size, score and token rules, the
// weekly rank bands and the names of made-up players.
class ArenaSettingsSO : public DataAsset {
public:
  // Put in front of the clock's week keys.
  static constexpr std::string_view WEEK_PREFIX = "00_";

  struct ScoreChanges {
    int playerScoreIncrease = 0;
    int enemyScoreIncrease = 0;
    bool operator==(const ScoreChanges&) const = default;
  };

  void Read(DefinitionReader& reader) override;
  void ResolveReferences(const DefinitionLookup& lookup, ContentReport& report) override;
  void Validate(ContentReport& report) const override;

  int currentVersion() const { return _currentVersion; }
  int maxPlayersPerServer() const { return _maxPlayersPerServer; }
  int battleSearchRange() const { return _battleSearchRange; }
  int fakePlayerAmount() const { return _fakePlayerAmount; }
  const std::string& serverPrefix() const { return _serverPrefix; }
  std::string_view weekPrefix() const { return WEEK_PREFIX; }
  int maxScoreChange() const { return _maxScoreChange; }
  const std::vector<RankRewardData>& rankRewardData() const { return _rankRewardData; }
  const std::vector<std::string>& fakePlayerNames() const { return _fakePlayerNames; }
  // One of it is taken per scored battle.
  const ItemSO* entryCostItem() const { return _entryCostItem.get(); }
  // The result screen's banners.
  const LocalisedString& victoryBanner() const { return _victoryBanner; }
  const LocalisedString& defeatBanner() const { return _defeatBanner; }

  // Both changes of an arena battle from the two scores before it. Every change lies within
  // [-maxScoreChange, maxScoreChange]; a victory gains at least minVictoryScoreChange + the win
  // bonus (capped), a defeat costs at least minDefeatScoreChange.
  ScoreChanges GetScoreChanges(int playerScore, int enemyScore, bool isVictory) const;
  // Arena tokens for the player's change: the defeat amount below 0, else scaled between the
  // victory minimum and maximum.
  int GetArenaTokenReward(int scoreChange) const;
  // Uniform over the names; empty text when there are none.
  std::string GetRandomFakePlayerName(RandomSource& random) const;
  // The band holding a rank; none when no band covers it.
  const RankRewardData* GetRankRewardData(int rank) const;
  // The rewards of the first band holding the rank, else of the last band; none without bands.
  std::vector<ItemData> GetWeeklyRewards(int rank) const;

  static constexpr auto Fields() {
    using A = ArenaSettingsSO;
    return std::tuple{MakeField("_currentVersion", &A::_currentVersion, AtLeast(0)),
                      MakeField("_maxPlayersPerServer", &A::_maxPlayersPerServer, AtLeast(1)),
                      MakeField("_battleSearchRange", &A::_battleSearchRange, AtLeast(0)),
                      MakeField("_fakePlayerAmount", &A::_fakePlayerAmount, AtLeast(0)),
                      MakeField("_serverPrefix", &A::_serverPrefix),
                      MakeField("_minVictoryScoreChange", &A::_minVictoryScoreChange, AtLeast(0)),
                      MakeField("_minDefeatScoreChange", &A::_minDefeatScoreChange, AtLeast(0)),
                      MakeField("_maxScoreChange", &A::_maxScoreChange, AtLeast(1)),
                      MakeField("_maxScoreDifference", &A::_maxScoreDifference, AtLeast(1)),
                      MakeField("_scoreWinBonus", &A::_scoreWinBonus, AtLeast(0)),
                      MakeField("_arenaTokenRewardOnDefeat", &A::_arenaTokenRewardOnDefeat, AtLeast(0)),
                      MakeField("_minArenaTokenRewardOnVictory", &A::_minArenaTokenRewardOnVictory, AtLeast(0)),
                      MakeField("_maxArenaTokenRewardOnVictory", &A::_maxArenaTokenRewardOnVictory, AtLeast(0)),
                      MakeField("_rankRewardData", &A::_rankRewardData),
                      MakeField("_fakePlayerNames", &A::_fakePlayerNames),
                      MakeField("_entryCostItem", &A::_entryCostItem, NamesAsset),
                      MakeField("_victoryBanner", &A::_victoryBanner),
                      MakeField("_defeatBanner", &A::_defeatBanner)};
  }

private:
  int _currentVersion = 1300;
  int _maxPlayersPerServer = 300;
  int _battleSearchRange = 10;
  int _fakePlayerAmount = 7;
  std::string _serverPrefix = "server_";
  int _minVictoryScoreChange = 1;
  int _minDefeatScoreChange = 5;
  int _maxScoreChange = 20;
  int _maxScoreDifference = 200;
  int _scoreWinBonus = 5;
  int _arenaTokenRewardOnDefeat = 50;
  int _minArenaTokenRewardOnVictory = 100;
  int _maxArenaTokenRewardOnVictory = 200;
  std::vector<RankRewardData> _rankRewardData;
  std::vector<std::string> _fakePlayerNames;
  AssetReference<ItemSO> _entryCostItem;
  LocalisedString _victoryBanner;
  LocalisedString _defeatBanner;
};

}  // namespace vestrel
