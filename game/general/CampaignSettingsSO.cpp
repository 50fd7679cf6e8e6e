#include "game/general/CampaignSettingsSO.h"

#include "game/content/DefinitionReader.h"
#include "game/content/FieldListFwd.h"

namespace vestrel {

void CampaignSettingsSO::Read(DefinitionReader& reader) {
  FieldList::Read(reader, *this);
}

}  // namespace vestrel
