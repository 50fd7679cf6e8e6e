#pragma once

#include <tuple>

#include "game/content/DataAsset.h"
#include "game/content/FieldEntry.h"

namespace vestrel {

// The campaign's tuning that the battle result reads: the thresholds of a won level's stars.
class CampaignSettingsSO : public DataAsset {
public:
  void Read(DefinitionReader& reader) override;

  // The lowest remaining health percentage of the player's hero that earns the second star.
  int secondStarMinHealthPct() const { return _secondStarMinHealthPct; }
  // The most turns started by the player's side that still earn the third star.
  int thirdStarMaxTurnCounter() const { return _thirdStarMaxTurnCounter; }

  // The settings file names these without the leading underscore.
  static constexpr auto Fields() {
    return std::tuple{MakeField("secondStarMinHealthPct", &CampaignSettingsSO::_secondStarMinHealthPct),
                      MakeField("thirdStarMaxTurnCounter", &CampaignSettingsSO::_thirdStarMaxTurnCounter)};
  }

private:
  int _secondStarMinHealthPct = 50;
  int _thirdStarMaxTurnCounter = 10;
};

}  // namespace vestrel
