#pragma once

#include <filesystem>
#include <functional>
#include <variant>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <cstdint>

#include "engine/events/Event.h"

namespace vestrel {

namespace platform {
class ICloudKeyValueStore;
class LocalSaveStore;
class PreferenceStore;
template <class T>
class CloudCall;
}  // namespace platform

class AchievementsData;
class AppAndDeviceData;
class ArenaData;
class CampaignData;
class EstablishmentData;
class Inventory;
class MarketplaceData;
class MictlanData;
class PlayerData;
class RankedPvPData;
class RecordServices;
class SaveObject;
class SaveRequester;
class SettingsData;
class StatisticsData;

// The process-wide save hub: holds the one current save object, through which every part of the
// game reaches the player's records. A fresh save object exists from the first use, before any
// load. Callers ask for a record each time they need it, since a cloud overwrite replaces the
// whole object.
//
// The state is loaded once, from the local store or, while that has no file yet, from the old
// encrypted save file, and written to the local store (compact JSON) with a backup copy. A save
// that cannot be read is never overwritten by a fresh state: it is moved aside first.
class SaveMaster {
public:
  static constexpr std::string_view LOCAL_SAVE_KEY = "VestrelSave";
  static constexpr std::string_view SAVE_FILE_NAME = "VestrelData.sav";
  static constexpr std::string_view SAVE_FILE_BACKUP_NAME = "VestrelData_backup.sav";
  static constexpr std::string_view CLOUD_SAVE_KEY = "VestrelCloudSaveKey";
  static constexpr std::string_view AES_KEY_PREFERENCE = "aesKey";
  static constexpr std::string_view AES_KEY_BACKUP_PREFERENCE = "aesKey_backup";

  // The player's data folder (the platform's default until set); the stores open there. Set it
  // before the first load; tests and tools point it at a folder of their own.
  static void SetDataFolder(std::filesystem::path folder);
  static const std::filesystem::path& dataFolder();
  static std::filesystem::path GetPathFromSaveFile(std::string_view fileName);
  static platform::LocalSaveStore& localSaveStore();
  static platform::PreferenceStore& preferences();

  enum class LoadOutcome : std::uint8_t {
    NothingStored,     // no store file and no old file: a new player
    Loaded,            // the local entry or the old file
    LoadedFromBackup,  // the store's backup or the old backup file
    Unreadable,        // nothing readable: the game runs on a fresh save object
  };
  enum class LoadMode : std::uint8_t {
    Normal,
    // Changes no file: the backup is read where it lies, nothing is restored or moved aside, and
    // SaveData writes nothing afterwards (tools that look at a save).
    ReadOnly,
  };
  // Once per process; later calls do nothing and answer the first call's outcome.
  static LoadOutcome LoadData(LoadMode mode = LoadMode::Normal);
  static LoadOutcome loadOutcome();
  // Writes the current state; nothing before LoadData or while saving is disabled. Answers whether
  // the state reached the disk (the quit path logs it).
  static bool SaveData();
  // Saves that failed in a row since the last one that worked (0 while saving works).
  static int failedSaves();
  static void DisableSaving(bool disable);
  static bool isInitialized();
  static bool savingDisabled();
  // The signed-in player's cloud store (not owned) and the sign-in check; until both are set no
  // cloud save is written (not signed in) and a cloud load fails as unreachable.
  static void SetCloudStore(platform::ICloudKeyValueStore* store);
  static void SetSignedInCheck(std::function<bool()> isSignedIn);
  // Writes the current state (the indented form) to the cloud; completes when it has ended or was
  // skipped (saving disabled, not loaded, not signed in). Asked for while one runs, it is not
  // dropped: one follow-up save starts when the running one ends, with the state of that moment,
  // and completes this call.
  static std::shared_ptr<platform::CloudCall<std::monostate>> SaveToCloud();
  // The save object stored in the cloud (kept as cloudSaveObject()), or none.
  static std::shared_ptr<platform::CloudCall<SaveObject*>> LoadFromCloud();
  static bool cloudSaveBusy();

  // The save object of the last cloud load (none until one gave a save).
  static SaveObject* cloudSaveObject();
  static void SetCloudSaveObject(std::unique_ptr<SaveObject> saveObject);
  // Makes the last cloud load's save object the current one and rebuilds what depends on it.
  static void OverwriteLocalDataWithCloudData();
  // A fresh maze run, the entrance's completion time stamped.
  static void ClearMictlanData();
  // A fresh save object (account deletion).
  static void ClearAllData();

  // The old encrypted file's keys, decoded from the preferences; none when missing or empty.
  static std::optional<std::vector<std::uint8_t>> GetSavedAESKey();
  static std::optional<std::vector<std::uint8_t>> GetSavedBackupAESKey();
  static void SaveAESKey(const std::vector<std::uint8_t>& key);
  static void SaveBackupAESKey(const std::vector<std::uint8_t>& key);

  // The save object of a saved text, read over a fresh one; none (the reason in why) when the
  // text is not a JSON object.
  static std::unique_ptr<SaveObject> ParseSaveObject(std::string_view text, std::string* why = nullptr);
  // The compact local form, and the indented cloud form.
  static std::string SerialiseCompact(const SaveObject& saveObject);
  static std::string SerialiseIndented(const SaveObject& saveObject);

  // Runs after the current save object was replaced by a loaded or cloud one (the library's
  // progress reload and the task lists); installed by the start-up.
  static void SetAfterReplaceHook(void (*hook)());

  // Raised after the current save object was replaced (a load, a cloud overwrite, an account
  // reset): whoever listens to a record's events subscribes again on the new one.
  static engine::Event<> SaveObjectReplaced;

  static SaveObject& localSaveObject();
  // Makes saveObject the current one (a load, a cloud overwrite, an account reset, a test).
  static void SetLocalSaveObject(std::unique_ptr<SaveObject> saveObject);
  // A fresh save object, no save requester, no record services, not loaded, the default data
  // folder: the state a test starts from.
  static void Reset();

  static PlayerData& playerData();
  static Inventory& inventory();
  static MictlanData& mictlanData();
  static CampaignData& campaignData();
  static MarketplaceData& marketplaceData();
  static EstablishmentData& establishmentData();
  static ArenaData& arenaData();
  static SettingsData& settingsData();
  static StatisticsData& statisticsData();
  static AchievementsData& achievementsData();
  static AppAndDeviceData& appAndDeviceData();
  static RankedPvPData& rankedPvPData();

  // One change that must reach the disk whole, such as a price paid and the goods it bought.
  // While one is open (they nest), SaveData and SaveToCloud write nothing and remember the request;
  // when the outermost closes, the held saves are written with the whole change in them. A change
  // is made within one call on the main thread, so it never spans a frame.
  class AtomicChange {
  public:
    AtomicChange();
    ~AtomicChange();
    AtomicChange(const AtomicChange&) = delete;
    AtomicChange& operator=(const AtomicChange&) = delete;
  };
  static bool changeInProgress();

  // Records ask for saves here; nothing happens until the autosave installs itself.
  static void SetSaveRequester(SaveRequester* requester);
  static void RequestLocalSave();
  static void RequestFullSave();

  // The services some record operations reach (frame rate, notifications, music); not owned.
  static void SetRecordServices(RecordServices* services);
  static RecordServices* recordServices();
};

}  // namespace vestrel
