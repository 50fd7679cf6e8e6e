#include "game/general/MerchantShipSettingsSO.h"

#include "game/content/DefinitionReader.h"
#include "game/content/FieldListFwd.h"

namespace vestrel {

// No field yet: every key in the file is reported as unknown, so nothing is silently dropped.
void MerchantShipSettingsSO::Read(DefinitionReader& reader) { FieldList::Read(reader, *this); }

}  // namespace vestrel
