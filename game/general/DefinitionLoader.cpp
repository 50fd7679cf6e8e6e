/*
 * Turns parsed JSON into settings and task assets whose class or kind is named by a tag inside the
 * file. Both loaders follow the same path: KindOf fetches the tag, the kind is checked, an empty
 * asset is made, and ReadInto names it and fills it from the JSON. A bad tag is reported and gives
 * null, while problems found during ReadInto leave the asset in place and show only in the report.
 */
#include "game/general/DefinitionLoader.h"

#include <string>
#include <utility>

#include "game/general/ArenaSettingsSO.h"
#include "game/general/CampaignSettingsSO.h"
#include "game/general/GlobalSettingsSO.h"
#include "game/general/MerchantShipSettingsSO.h"
#include "game/general/MictlanSettingsSO.h"
#include "game/general/MultiplayerSettingsSO.h"
#include "game/general/RuinsSettingsSO.h"
#include "game/general/TempleSettingsSO.h"
#include "game/general/VestrelCardSettingsSO.h"
#include "game/tasks/TaskSO.h"

namespace vestrel {
namespace {

constexpr std::string_view KIND_KEY = KindRegistry<DataAsset>::KIND_KEY;

// Registers a factory that makes a default-constructed T, so each settings class needs a default
// constructor; its data comes later through ReadInto.
template <class T>
void Add(KindRegistry<DataAsset>& kinds, std::string kind) {
  kinds.Register(std::move(kind), [] { return std::make_unique<T>(); });
}

// The tag of a polymorphic file, reported when missing.
const std::string* KindOf(const nlohmann::json& json, const std::string& assetLabel, ContentReport& report) {
  // Checked first so that an array, say, is reported by its JSON type and not as an object lacking
  // its tag.
  if (!json.is_object()) {
    report.Add(ContentErrorKind::UnreadableFile, assetLabel,
               fmt::format("expected a JSON object, found {}", json.type_name()));
    return nullptr;
  }
  const auto it = json.find(KIND_KEY);
  // A tag that is present but not a string, such as a number, counts as missing.
  if (it == json.end() || !it->is_string()) {
    report.Add(ContentErrorKind::UnknownKind, assetLabel,
               fmt::format("the file has no \"{}\" tag naming its class", KIND_KEY));
    return nullptr;
  }
  // Points into the JSON itself, so it is valid only while the caller's json lives unchanged.
  return &it->get_ref<const std::string&>();
}

}  // namespace

// Fills an asset that exists already. Name and label are set before Read, so they are in place for
// whatever Read does with them.
void DefinitionLoader::ReadInto(DataAsset& asset, const std::string& objectName, const nlohmann::json& json,
                                const std::string& assetLabel, ContentReport& report,
                                std::initializer_list<std::string_view> ignoredKeys) {
  asset.SetObjectName(objectName);
  asset.SetAssetLabel(assetLabel);
  DefinitionReader reader(json, assetLabel, report);
  for (const auto key : ignoredKeys) {
    // The caller has used these keys itself and the asset's Read does not, so they are marked
    // before Finish closes the reading.
    reader.MarkRead(key);
  }
  asset.Read(reader);
  reader.Finish();
}

// The table is built on the first call and shared from then on; C++ makes the initialisation of a
// local static thread-safe. A new settings class needs a line here, and the string is what its
// files must carry as their tag.
const KindRegistry<DataAsset>& DefinitionLoader::SettingsKinds() {
  static const KindRegistry<DataAsset> kinds = [] {
    KindRegistry<DataAsset> all;
    Add<GlobalSettingsSO>(all, "GlobalSettingsSO");
    Add<CampaignSettingsSO>(all, "CampaignSettingsSO");
    Add<MictlanSettingsSO>(all, "MictlanSettingsSO");
    Add<VestrelCardSettingsSO>(all, "VestrelCardSettingsSO");
    Add<ArenaSettingsSO>(all, "ArenaSettingsSO");
    Add<TempleSettingsSO>(all, "TempleSettingsSO");
    Add<RuinsSettingsSO>(all, "RuinsSettingsSO");
    Add<MerchantShipSettingsSO>(all, "MerchantShipSettingsSO");
    Add<MultiplayerSettingsSO>(all, "MultiplayerSettingsSO");
    return all;
  }();
  return kinds;
}

std::unique_ptr<DataAsset> DefinitionLoader::LoadSettings(const std::string& objectName, const nlohmann::json& json,
                                                          const std::string& assetLabel, ContentReport& report) {
  const std::string* kind = KindOf(json, assetLabel, report);
  if (kind == nullptr) {
    return nullptr;
  }
  // Create gives null for a tag that is not in the table, so the tag alone decides the class.
  auto asset = SettingsKinds().Create(*kind);
  if (asset == nullptr) {
    report.Add(ContentErrorKind::UnknownKind, assetLabel, fmt::format("unknown settings class \"{}\"", *kind));
    return nullptr;
  }
  ReadInto(*asset, objectName, json, assetLabel, report, {KIND_KEY});
  return asset;
}

std::unique_ptr<TaskSO> DefinitionLoader::LoadTask(const std::string& objectName, const nlohmann::json& json,
                                                   const std::string& assetLabel, ContentReport& report) {
  const std::string* kind = KindOf(json, assetLabel, report);
  if (kind == nullptr) {
    return nullptr;
  }
  // All task kinds share the class TaskSO, which takes its kind at construction, so the kind is
  // checked before a task is made and no factory table is needed.
  if (!TaskSO::IsKnownKind(*kind)) {
    report.Add(ContentErrorKind::UnknownKind, assetLabel, fmt::format("unknown task kind \"{}\"", *kind));
    return nullptr;
  }
  auto task = std::make_unique<TaskSO>(*kind);
  ReadInto(*task, objectName, json, assetLabel, report, {KIND_KEY});
  return task;
}

}  // namespace vestrel
