#include "game/saving/data/SaveMaster.h"

#include <spdlog/spdlog.h>

#include <fstream>
#include <iterator>

#include "game/content/FieldList.h"
#include "game/saving/data/SaveObject.h"
#include "game/saving/data/SaveRequester.h"
#include "game/tasks/TaskSO.h"
#include "platform/crypto/AesCbc.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Bytes.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/LocalSaveStore.h"
#include "platform/storage/PreferenceStore.h"

namespace vestrel {
namespace {

struct HubState {
  std::unique_ptr<SaveObject> localSaveObject;
  std::unique_ptr<SaveObject> cloudSaveObject;
  SaveRequester* requester = nullptr;
  RecordServices* services = nullptr;
  void (*afterReplace)() = nullptr;
  bool isInitialized = false;
  bool savingDisabled = false;
  std::filesystem::path dataFolder;
  std::unique_ptr<platform::LocalSaveStore> store;
  std::unique_ptr<platform::PreferenceStore> preferences;
};

int ReadCounter(std::string_view counterKey);

HubState& State() {
  static HubState state;
  if (state.localSaveObject == nullptr) {
    state.localSaveObject = std::make_unique<SaveObject>();
    // Task definitions read the counters they follow from the current save's statistics.
    TaskSO::SetCounterReader(&ReadCounter);
  }
  return state;
}

int ReadCounter(std::string_view counterKey) {
  const int* counter = State().localSaveObject->statisticsData.Counter(counterKey);
  return counter != nullptr ? *counter : 0;
}

void Replace(std::unique_ptr<SaveObject> saveObject) {
  State().localSaveObject = std::move(saveObject);
  if (State().afterReplace != nullptr) {
    State().afterReplace();
  }
}

std::optional<std::vector<std::uint8_t>> KeyFromPreference(std::string_view name) {
  const std::string text = SaveMaster::preferences().GetString(std::string(name));
  if (text.empty()) {
    return std::nullopt;
  }
  auto key = platform::Base64::Decode(text);
  if (!key || key->empty()) {
    spdlog::error("SaveMaster: the preference \"{}\" is not a base64 key", name);
    return std::nullopt;
  }
  return key;
}

// Reads one old encrypted save file; true when the file is absent or was read.
bool ReadFileEncrypted(const std::filesystem::path& path, const std::optional<std::vector<std::uint8_t>>& key) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    return true;
  }
  if (!key) {
    spdlog::error("SaveMaster: {} has no key in the preferences", path.string());
    return false;
  }
  std::ifstream file(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (!file.good() && !file.eof()) {
    spdlog::error("SaveMaster: {} could not be read", path.string());
    return false;
  }
  const auto plain = platform::AesCbc::DecryptTextWithIvPrefix(*key, bytes);
  if (!plain) {
    spdlog::error("SaveMaster: {} could not be decrypted: {}", path.string(), plain.error);
    return false;
  }
  std::string why;
  auto saveObject = SaveMaster::ParseSaveObject(platform::AsText(plain.bytes), &why);
  if (saveObject == nullptr) {
    spdlog::error("SaveMaster: {} does not hold a save: {}", path.string(), why);
    return false;
  }
  Replace(std::move(saveObject));
  return true;
}

void LoadOldSaveFile() {
  const auto main = SaveMaster::GetPathFromSaveFile(SaveMaster::SAVE_FILE_NAME);
  std::error_code ec;
  if (!std::filesystem::exists(main, ec)) {
    return;
  }
  if (ReadFileEncrypted(main, SaveMaster::GetSavedAESKey())) {
    return;
  }
  if (ReadFileEncrypted(SaveMaster::GetPathFromSaveFile(SaveMaster::SAVE_FILE_BACKUP_NAME),
                        SaveMaster::GetSavedBackupAESKey())) {
    return;
  }
  Replace(std::make_unique<SaveObject>());
}

std::unique_ptr<SaveObject> ReadLocalEntry(std::string* why) {
  const auto text = SaveMaster::localSaveStore().Load(std::string(SaveMaster::LOCAL_SAVE_KEY));
  if (!text) {
    *why = "the store has no readable save entry";
    return nullptr;
  }
  return SaveMaster::ParseSaveObject(*text, why);
}

void LoadLocalSaveFile() {
  std::string why;
  if (auto saveObject = ReadLocalEntry(&why)) {
    Replace(std::move(saveObject));
    return;
  }
  spdlog::error("SaveMaster: the local save could not be read: {}", why);
  auto& store = SaveMaster::localSaveStore();
  if (!store.RestoreBackup()) {
    spdlog::info("Backup could not be restored as no backup exists.");
  } else if (auto restored = ReadLocalEntry(&why)) {
    Replace(std::move(restored));
    spdlog::info("Backup restored.");
    return;
  } else {
    spdlog::error("SaveMaster: the restored backup could not be read either: {}", why);
  }
  // Nothing readable is left: keep what is on disk aside, so the fresh state written later does
  // not destroy a save someone may still recover by hand.
  if (store.DefaultFileExists() || store.BackupExists()) {
    for (const auto& aside : store.MoveAside()) {
      spdlog::warn("SaveMaster: the unreadable save was kept as {}", aside.string());
    }
  }
}

}  // namespace

void SaveMaster::SetDataFolder(std::filesystem::path folder) {
  State().dataFolder = std::move(folder);
  State().store.reset();
  State().preferences.reset();
}

const std::filesystem::path& SaveMaster::dataFolder() {
  if (State().dataFolder.empty()) {
    State().dataFolder = platform::DataFolder::Default();
  }
  return State().dataFolder;
}

std::filesystem::path SaveMaster::GetPathFromSaveFile(std::string_view fileName) { return dataFolder() / fileName; }

platform::LocalSaveStore& SaveMaster::localSaveStore() {
  if (State().store == nullptr) {
    platform::DataFolder::Ensure(dataFolder());
    State().store = std::make_unique<platform::LocalSaveStore>(dataFolder());
  }
  return *State().store;
}

platform::PreferenceStore& SaveMaster::preferences() {
  if (State().preferences == nullptr) {
    platform::DataFolder::Ensure(dataFolder());
    State().preferences = std::make_unique<platform::PreferenceStore>(dataFolder());
  }
  return *State().preferences;
}

SaveObject& SaveMaster::localSaveObject() { return *State().localSaveObject; }

void SaveMaster::SetLocalSaveObject(std::unique_ptr<SaveObject> saveObject) {
  State().localSaveObject = saveObject != nullptr ? std::move(saveObject) : std::make_unique<SaveObject>();
}

void SaveMaster::Reset() {
  auto& state = State();
  state.localSaveObject = std::make_unique<SaveObject>();
  state.cloudSaveObject.reset();
  state.requester = nullptr;
  state.services = nullptr;
  state.afterReplace = nullptr;
  state.isInitialized = false;
  state.savingDisabled = false;
  state.dataFolder.clear();
  state.store.reset();
  state.preferences.reset();
}

void SaveMaster::LoadData() {
  if (State().isInitialized) {
    return;
  }
  if (localSaveStore().DefaultFileExists()) {
    LoadLocalSaveFile();
  } else {
    LoadOldSaveFile();
  }
  State().isInitialized = true;
}

bool SaveMaster::SaveData() {
  if (State().savingDisabled || !State().isInitialized) {
    return false;
  }
  auto& store = localSaveStore();
  const bool saved = store.Save(std::string(LOCAL_SAVE_KEY), SerialiseCompact(localSaveObject()));
  if (!saved) {
    spdlog::error("SaveMaster: the local save failed");
    if (store.RestoreBackup()) {
      spdlog::info("Backup restored.");
    } else {
      spdlog::info("Backup could not be restored as no backup exists.");
    }
  }
  store.CopyToBackup();
  return saved;
}

void SaveMaster::DisableSaving(bool disable) { State().savingDisabled = disable; }
bool SaveMaster::isInitialized() { return State().isInitialized; }
bool SaveMaster::savingDisabled() { return State().savingDisabled; }

SaveObject* SaveMaster::cloudSaveObject() { return State().cloudSaveObject.get(); }
void SaveMaster::SetCloudSaveObject(std::unique_ptr<SaveObject> saveObject) {
  State().cloudSaveObject = std::move(saveObject);
}

void SaveMaster::OverwriteLocalDataWithCloudData() {
  auto& cloud = State().cloudSaveObject;
  if (cloud == nullptr) {
    spdlog::error("SaveMaster: no cloud save was loaded; nothing to overwrite with");
    return;
  }
  // The current and the cloud save object become the same state; a copy keeps the cloud one for
  // a second overwrite, as the texts do.
  auto text = SerialiseCompact(*cloud);
  auto current = ParseSaveObject(text);
  Replace(current != nullptr ? std::move(current) : std::make_unique<SaveObject>());
  spdlog::info("-- CLOUD LOAD OVERWRITE COMPLETED --");
}

void SaveMaster::ClearMictlanData() {
  localSaveObject().mictlanData = MictlanData();
  establishmentData().SetLastMictlanCompletionTime();
}

void SaveMaster::ClearAllData() { State().localSaveObject = std::make_unique<SaveObject>(); }

std::optional<std::vector<std::uint8_t>> SaveMaster::GetSavedAESKey() { return KeyFromPreference(AES_KEY_PREFERENCE); }
std::optional<std::vector<std::uint8_t>> SaveMaster::GetSavedBackupAESKey() {
  return KeyFromPreference(AES_KEY_BACKUP_PREFERENCE);
}

void SaveMaster::SaveAESKey(const std::vector<std::uint8_t>& key) {
  if (!key.empty()) {
    preferences().SetString(std::string(AES_KEY_PREFERENCE), platform::Base64::Encode(key));
    preferences().Save();
  }
}

void SaveMaster::SaveBackupAESKey(const std::vector<std::uint8_t>& key) {
  if (!key.empty()) {
    preferences().SetString(std::string(AES_KEY_BACKUP_PREFERENCE), platform::Base64::Encode(key));
    preferences().Save();
  }
}

std::unique_ptr<SaveObject> SaveMaster::ParseSaveObject(std::string_view text, std::string* why) {
  const auto json = nlohmann::ordered_json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    if (why != nullptr) {
      *why = json.is_discarded() ? "the text is not JSON" : "the text is not a JSON object";
    }
    return nullptr;
  }
  auto saveObject = std::make_unique<SaveObject>();
  FieldList::Load(json, *saveObject, "SaveObject");
  return saveObject;
}

std::string SaveMaster::SerialiseCompact(const SaveObject& saveObject) {
  return FieldList::Write<nlohmann::ordered_json>(saveObject).dump();
}

std::string SaveMaster::SerialiseIndented(const SaveObject& saveObject) {
  return FieldList::Write<nlohmann::ordered_json>(saveObject).dump(2);
}

void SaveMaster::SetAfterReplaceHook(void (*hook)()) { State().afterReplace = hook; }

PlayerData& SaveMaster::playerData() { return localSaveObject().playerData; }
Inventory& SaveMaster::inventory() { return localSaveObject().inventory; }
MictlanData& SaveMaster::mictlanData() { return localSaveObject().mictlanData; }
CampaignData& SaveMaster::campaignData() { return localSaveObject().campaignData; }
MarketplaceData& SaveMaster::marketplaceData() { return localSaveObject().marketplaceData; }
EstablishmentData& SaveMaster::establishmentData() { return localSaveObject().establishmentData; }
ArenaData& SaveMaster::arenaData() { return localSaveObject().arenaData; }
SettingsData& SaveMaster::settingsData() { return localSaveObject().settingsData; }
StatisticsData& SaveMaster::statisticsData() { return localSaveObject().statisticsData; }
AchievementsData& SaveMaster::achievementsData() { return localSaveObject().achievementsData; }
AppAndDeviceData& SaveMaster::appAndDeviceData() { return localSaveObject().appAndDeviceData; }
RankedPvPData& SaveMaster::rankedPvPData() { return localSaveObject().rankedPvPData; }

void SaveMaster::SetSaveRequester(SaveRequester* requester) { State().requester = requester; }

void SaveMaster::RequestLocalSave() {
  if (auto* requester = State().requester) {
    requester->RequestLocalSave();
  }
}

void SaveMaster::RequestFullSave() {
  if (auto* requester = State().requester) {
    requester->RequestFullSave();
  }
}

void SaveMaster::SetRecordServices(RecordServices* services) { State().services = services; }
RecordServices* SaveMaster::recordServices() { return State().services; }

}  // namespace vestrel
