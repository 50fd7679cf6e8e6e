#include "game/general/CampaignSettingsSO.h"

#include "game/content/DefinitionReader.h"

namespace vestrel {

void CampaignSettingsSO::Read(DefinitionReader& reader) {
  reader.Read("secondStarMinHealthPct", _secondStarMinHealthPct);
  reader.Read("thirdStarMaxTurnCounter", _thirdStarMaxTurnCounter);
}

}  // namespace vestrel
