#include "game/general/MerchantShipSettingsSO.h"

#include "game/content/DefinitionReader.h"

namespace vestrel {

// No field yet: every key in the file is reported as unknown, so nothing is silently dropped.
void MerchantShipSettingsSO::Read(DefinitionReader& /*reader*/) {}

}  // namespace vestrel
