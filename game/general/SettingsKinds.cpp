/*
 * Builds the table that turns a class name into a new, empty settings object, and loads settings
 * files through it. All() fills the table once with one factory per class, and Load hands it to
 * DefinitionLoader together with the file's JSON. A settings class without an entry in the table
 * cannot be created by Load.
 */
#include "game/general/SettingsKinds.h"

#include <string>
#include <utility>

#include "game/content/DefinitionLoader.h"
#include "game/general/ArenaSettingsSO.h"
#include "game/general/CampaignSettingsSO.h"
#include "game/general/EstablishmentSettingsSO.h"
#include "game/general/GlobalSettingsSO.h"
#include "game/general/MerchantShipSettingsSO.h"
#include "game/general/MictlanSettingsSO.h"
#include "game/general/MultiplayerSettingsSO.h"
#include "game/general/RuinsSettingsSO.h"
#include "game/general/TempleSettingsSO.h"
#include "game/general/TutorialTaskList.h"
#include "game/general/VestrelCardSettingsSO.h"

namespace vestrel {
namespace {

// The factory passes no arguments, so T needs a public default constructor.
template <class T>
void Add(KindRegistry<DataAsset>& kinds, std::string kind) {
  kinds.Register(std::move(kind), [] { return std::make_unique<T>(); });
}

}  // namespace

const KindRegistry<DataAsset>& SettingsKinds::All() {
  // The lambda runs on the first call only, even when several threads make it at once, and later
  // calls get the same table.
  static const KindRegistry<DataAsset> kinds = [] {
    KindRegistry<DataAsset> all;
    // The string is what a file's "kind" tag has to name: changing it cuts off the files that use
    // it, while the class itself can be renamed freely.
    Add<GlobalSettingsSO>(all, "GlobalSettingsSO");
    Add<CampaignSettingsSO>(all, "CampaignSettingsSO");
    Add<MictlanSettingsSO>(all, "MictlanSettingsSO");
    Add<VestrelCardSettingsSO>(all, "VestrelCardSettingsSO");
    Add<ArenaSettingsSO>(all, "ArenaSettingsSO");
    Add<TempleSettingsSO>(all, "TempleSettingsSO");
    Add<RuinsSettingsSO>(all, "RuinsSettingsSO");
    Add<MerchantShipSettingsSO>(all, "MerchantShipSettingsSO");
    Add<MultiplayerSettingsSO>(all, "MultiplayerSettingsSO");
    Add<EstablishmentSettingsSO>(all, "EstablishmentSettingsSO");
    Add<TutorialTaskList>(all, "TutorialTaskList");
    return all;
  }();
  return kinds;
}

std::unique_ptr<DataAsset> SettingsKinds::Load(const std::string& objectName, const nlohmann::json& json,
                                               const std::string& assetLabel, ContentReport& report) {
  return DefinitionLoader::LoadTagged(All(), "settings class", objectName, json, assetLabel, report);
}

}  // namespace vestrel
