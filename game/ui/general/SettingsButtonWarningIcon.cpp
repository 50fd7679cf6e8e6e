/*
 * Switches the warning image on or off from the saved account link and campaign progress, once at
 * Start and again on each SetUI call, since it does not watch the save data itself.
 */
#include "game/ui/general/SettingsButtonWarningIcon.h"

#include "engine/core/CloneMap.h"
#include "engine/ui/Image.h"
#include "game/saving/data/AppAndDeviceData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/StatisticsData.h"

namespace vestrel {

void SettingsButtonWarningIcon::RemapReferences(const engine::CloneMap& map) { map.Remap(_image); }

void SettingsButtonWarningIcon::Setup(engine::Image* image) { _image = image; }

void SettingsButtonWarningIcon::Start() { SetUI(); }

// The limit itself does not count: an unlinked account with 10 levels cleared gets no mark, one
// with 11 does.
bool SettingsButtonWarningIcon::ShouldWarn(bool accountIsLinked, int campaignLevelsCleared) {
  return !accountIsLinked && campaignLevelsCleared > MIN_CAMPAIGN_LEVELS_CLEARED;
}

void SettingsButtonWarningIcon::SetUI() {
  if (_image.get() == nullptr) return;
  _image->SetEnabled(ShouldWarn(SaveMaster::appAndDeviceData().accountIsLinked(),
                                SaveMaster::statisticsData().campaignLevelsCleared()));
}

}  // namespace vestrel
