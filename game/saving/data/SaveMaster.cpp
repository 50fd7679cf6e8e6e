/*
 * Holds the current save object and moves it between memory, disk and the cloud. LoadData fills it
 * once, from the local save, its backup or the older encrypted files; until then SaveData and
 * SaveToCloud write nothing. SaveData writes the file first and its backup second, and SaveToCloud
 * keeps one upload running at a time. While an AtomicChange is open both are held back, and they
 * run when the outermost one closes. Apart from the SaveObjectReplaced event the state sits in one
 * HubState behind State(), so the record accessors follow a replaced save object.
 */
#include "game/saving/data/SaveMaster.h"

#include <spdlog/spdlog.h>

#include <fstream>
#include <iterator>
#include <utility>

#include "game/content/FieldList.h"
#include "game/saving/data/CloudSaveClient.h"
#include "game/saving/data/SaveObject.h"
#include "game/saving/data/SaveRequester.h"
#include "game/tasks/TaskSO.h"
#include "platform/cloud/CloudCall.h"
#include "platform/cloud/CloudStoreUnavailable.h"
#include "platform/cloud/ICloudKeyValueStore.h"
#include "platform/crypto/AesCbc.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Bytes.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/LocalSaveStore.h"
#include "platform/storage/PreferenceStore.h"

namespace vestrel {
namespace {

// The unique_ptr members are owned here. requester, services and cloudStore are plain pointers
// that this code never deletes, so their objects have to outlive their use or be unset first.
struct HubState {
  std::unique_ptr<SaveObject> localSaveObject;
  std::unique_ptr<SaveObject> cloudSaveObject;
  SaveRequester* requester = nullptr;
  RecordServices* services = nullptr;
  void (*afterReplace)() = nullptr;
  bool isInitialized = false;
  bool savingDisabled = false;
  bool readOnly = false;
  SaveMaster::LoadOutcome loadOutcome = SaveMaster::LoadOutcome::NothingStored;
  int failedSaves = 0;
  std::filesystem::path dataFolder;
  std::unique_ptr<platform::LocalSaveStore> store;
  std::unique_ptr<platform::PreferenceStore> preferences;
  platform::ICloudKeyValueStore* cloudStore = nullptr;
  std::function<bool()> isSignedIn;
  std::unique_ptr<CloudSaveClient> cloudSaveClient;
  bool cloudSaveBusy = false;
  // Cloud saves asked for while one ran; the follow-up save completes them.
  std::vector<std::shared_ptr<platform::CloudCompletion>> cloudFollowUps;
  // Open atomic changes, and the saves they hold back.
  int atomicDepth = 0;
  bool localSaveHeld = false;
  std::vector<std::shared_ptr<platform::CloudCompletion>> cloudSavesHeld;
};

int ReadCounter(std::string_view counterKey);
engine::Callback<>* FindTaskListener(std::string_view counterKey, bool newPlayerBenefit);

// The state is created at first use, whichever function comes first. A missing save object is made
// here too, so localSaveObject() always has one to return.
HubState& State() {
  static HubState state;
  if (state.localSaveObject == nullptr) {
    state.localSaveObject = std::make_unique<SaveObject>();
    // Task definitions read the counters they follow from the current save's statistics.
    TaskSO::SetCounterReader(&ReadCounter);
    TaskSO::SetListenerFinder(&FindTaskListener);
  }
  return state;
}

int ReadCounter(std::string_view counterKey) {
  const int* counter = State().localSaveObject->statisticsData.Counter(counterKey);
  return counter != nullptr ? *counter : 0;
}

engine::Callback<>* FindTaskListener(std::string_view counterKey, bool newPlayerBenefit) {
  return State().localSaveObject->statisticsData.TaskListener(counterKey, newPlayerBenefit);
}

// Assigning the new object destroys the old one, so references taken earlier from accessors such
// as playerData() are dead afterwards. The hook runs before the event, so listeners see the
// records after the hook has worked on them.
void Replace(std::unique_ptr<SaveObject> saveObject) {
  State().localSaveObject = std::move(saveObject);
  if (State().afterReplace != nullptr) {
    State().afterReplace();
  }
  SaveMaster::SaveObjectReplaced.Invoke();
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
  // With the file absent nothing is replaced although the answer is true, which is why
  // LoadOldSaveFile tests for both files itself.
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

// Reads the older encrypted files, the main one first and then the backup, each with its own key.
// A missing main file ends the search with NothingStored.
SaveMaster::LoadOutcome LoadOldSaveFile() {
  const auto main = SaveMaster::GetPathFromSaveFile(SaveMaster::SAVE_FILE_NAME);
  std::error_code ec;
  if (!std::filesystem::exists(main, ec)) {
    return SaveMaster::LoadOutcome::NothingStored;
  }
  if (ReadFileEncrypted(main, SaveMaster::GetSavedAESKey())) {
    return SaveMaster::LoadOutcome::Loaded;
  }
  const auto backup = SaveMaster::GetPathFromSaveFile(SaveMaster::SAVE_FILE_BACKUP_NAME);
  // Needed because ReadFileEncrypted also answers true for a missing backup: a bad main file
  // without a backup must come out as Unreadable, not as LoadedFromBackup.
  const bool backupExists = std::filesystem::exists(backup, ec);
  if (ReadFileEncrypted(backup, SaveMaster::GetSavedBackupAESKey())) {
    // The old files are never written, so an unreadable one stays on disk for a recovery by hand.
    return backupExists ? SaveMaster::LoadOutcome::LoadedFromBackup : SaveMaster::LoadOutcome::Unreadable;
  }
  Replace(std::make_unique<SaveObject>());
  return SaveMaster::LoadOutcome::Unreadable;
}

// why must not be null here, unlike in ParseSaveObject, since the branch for a missing entry
// writes to it directly.
std::unique_ptr<SaveObject> ReadEntry(platform::LocalSaveStore& store, std::string* why) {
  const auto text = store.Load(std::string(SaveMaster::LOCAL_SAVE_KEY));
  if (!text) {
    *why = "the store has no readable save entry";
    return nullptr;
  }
  return SaveMaster::ParseSaveObject(*text, why);
}

// Read-only: the backup is read where it lies instead of being restored, and nothing is moved.
SaveMaster::LoadOutcome LoadLocalSaveFileReadOnly(const std::string& firstWhy) {
  auto& store = SaveMaster::localSaveStore();
  if (!store.BackupExists()) {
    spdlog::error("SaveMaster: no backup exists either (read-only: {})", firstWhy);
    return SaveMaster::LoadOutcome::Unreadable;
  }
  // A second store over the same folder takes the backup's file name as its main file, so
  // ReadEntry can read the backup without a restore, which would write.
  platform::LocalSaveStore backup(store.folder(), store.backupPath().filename().string());
  std::string why;
  if (auto saveObject = ReadEntry(backup, &why)) {
    Replace(std::move(saveObject));
    spdlog::info("SaveMaster: the backup was read in place (read-only)");
    return SaveMaster::LoadOutcome::LoadedFromBackup;
  }
  spdlog::error("SaveMaster: the backup could not be read either: {}", why);
  return SaveMaster::LoadOutcome::Unreadable;
}

// The log line of a restore that did not happen, saying why.
void LogNotRestored(platform::LocalSaveStore::RestoreResult result) {
  using Result = platform::LocalSaveStore::RestoreResult;
  switch (result) {
    case Result::Restored:
      break;
    case Result::NoBackup:
      spdlog::info("Backup could not be restored as no backup exists.");
      break;
    case Result::BackupDamaged:
      spdlog::error("Backup could not be restored: the backup is damaged too.");
      break;
    case Result::NotWritten:
      spdlog::error("Backup could not be restored: it could not be written in place of the save.");
      break;
  }
}

// Tries the save file, then the restored backup, then, if the backup could not be put in place,
// the backup where it lies. The first that parses becomes the current save. If none does, the
// files are moved aside and the current save object stays as it was. Read-only mode branches off
// before anything is restored or moved.
SaveMaster::LoadOutcome LoadLocalSaveFile(bool readOnly) {
  std::string why;
  auto& store = SaveMaster::localSaveStore();
  if (auto saveObject = ReadEntry(store, &why)) {
    Replace(std::move(saveObject));
    return SaveMaster::LoadOutcome::Loaded;
  }
  spdlog::error("SaveMaster: the local save could not be read: {}", why);
  if (readOnly) {
    return LoadLocalSaveFileReadOnly(why);
  }
  using Result = platform::LocalSaveStore::RestoreResult;
  const Result restore = store.RestoreBackup();
  if (restore == Result::Restored) {
    if (auto restored = ReadEntry(store, &why)) {
      Replace(std::move(restored));
      spdlog::info("Backup restored.");
      return SaveMaster::LoadOutcome::LoadedFromBackup;
    }
    spdlog::error("SaveMaster: the restored backup could not be read either: {}", why);
  } else {
    LogNotRestored(restore);
  }
  if (restore == Result::NotWritten) {
    // A good backup that cannot be put in place is still the player's save: play on it where it
    // lies, as the save tool shows it, and touch nothing.
    const auto text = store.LoadBackup(std::string(SaveMaster::LOCAL_SAVE_KEY));
    if (auto saveObject = text ? SaveMaster::ParseSaveObject(*text, &why) : nullptr) {
      Replace(std::move(saveObject));
      spdlog::warn("SaveMaster: the backup was read where it lies; saving will fail until the data folder can be written");
      return SaveMaster::LoadOutcome::LoadedFromBackup;
    }
  }
  // Nothing readable is left: keep what is on disk aside, so the fresh state written later does
  // not destroy a save someone may still recover by hand.
  if (store.DefaultFileExists() || store.BackupExists()) {
    for (const auto& aside : store.MoveAside()) {
      spdlog::warn("SaveMaster: the unreadable save was kept as {}", aside.string());
    }
  }
  return SaveMaster::LoadOutcome::Unreadable;
}

// The first failed save of a run of failures is logged; the rest only counted, so a full disk
// gives one line, not one per autosave.
void SaveFailed(std::string_view what) {
  // The counter rises with each failure and goes back to 0 once SaveData has written both the file
  // and its backup. Three failures in a row give one error line, and the next good save reports 3
  // failed saves.
  if (State().failedSaves++ == 0) {
    spdlog::error("SaveMaster: {} (further failed saves are not logged until one works again)", what);
  }
}

}  // namespace

// Both stores are bound to the folder they were made with, so they are dropped here and made again
// on next use; references to them taken earlier are dead. Nothing is loaded, and once LoadData has
// run, calling it again does not read the new folder.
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
  // The stores make the folder when they first write, so a read-only load leaves no trace.
  if (State().store == nullptr) {
    State().store = std::make_unique<platform::LocalSaveStore>(dataFolder());
  }
  return *State().store;
}

platform::PreferenceStore& SaveMaster::preferences() {
  if (State().preferences == nullptr) {
    State().preferences = std::make_unique<platform::PreferenceStore>(dataFolder());
  }
  return *State().preferences;
}

SaveObject& SaveMaster::localSaveObject() { return *State().localSaveObject; }

void SaveMaster::SetLocalSaveObject(std::unique_ptr<SaveObject> saveObject) {
  State().localSaveObject = saveObject != nullptr ? std::move(saveObject) : std::make_unique<SaveObject>();
  SaveObjectReplaced.Invoke();
}

engine::Event<> SaveMaster::SaveObjectReplaced;

// Changes nest by counting: with two open, closing them takes the depth from 2 to 1 to 0, and only
// the step to 0 runs the held saves.
SaveMaster::AtomicChange::AtomicChange() { ++State().atomicDepth; }

SaveMaster::AtomicChange::~AtomicChange() {
  auto& state = State();
  if (--state.atomicDepth > 0) {
    return;
  }
  // The flag is cleared before saving, and however many SaveData calls came during the change,
  // they end in this one write.
  if (std::exchange(state.localSaveHeld, false)) {
    SaveData();
  }
  auto held = std::exchange(state.cloudSavesHeld, {});
  if (held.empty()) {
    return;
  }
  // One upload stands in for the held ones. If a cloud save is already running, this call joins
  // its follow-ups, so the held completions may end long after this destructor, which is why pass
  // keeps its own copy of the list.
  auto call = SaveToCloud();
  auto pass = [held](platform::CloudCompletion& saved) {
    for (const auto& waiting : held) {
      if (saved.succeeded()) {
        waiting->Succeed({});
      } else if (saved.error()) {
        waiting->Fail(*saved.error());
      } else {
        waiting->Fail(saved.failure());
      }
    }
  };
  if (call->isDone()) {
    pass(*call);
  } else {
    call->completed.Add(pass);
  }
}

bool SaveMaster::changeInProgress() { return State().atomicDepth > 0; }

void SaveMaster::Reset() {
  auto& state = State();
  state.atomicDepth = 0;
  state.localSaveHeld = false;
  state.cloudSavesHeld.clear();
  state.localSaveObject = std::make_unique<SaveObject>();
  // As in a fresh process: a test that swapped the counter reader gets the save's back.
  TaskSO::SetCounterReader(&ReadCounter);
  TaskSO::SetListenerFinder(&FindTaskListener);
  state.cloudSaveObject.reset();
  state.requester = nullptr;
  state.services = nullptr;
  state.afterReplace = nullptr;
  state.isInitialized = false;
  state.savingDisabled = false;
  state.readOnly = false;
  state.loadOutcome = LoadOutcome::NothingStored;
  state.failedSaves = 0;
  state.dataFolder.clear();
  SaveObjectReplaced.Clear();
  state.store.reset();
  state.preferences.reset();
}

// Only the first call reads. Later ones return the remembered outcome, whatever mode they pass,
// until Reset.
SaveMaster::LoadOutcome SaveMaster::LoadData(LoadMode mode) {
  auto& state = State();
  if (state.isInitialized) {
    return state.loadOutcome;
  }
  const bool readOnly = mode == LoadMode::ReadOnly;
  // The older encrypted files are looked at only when there is no current save file, so they never
  // override an existing one, even one that cannot be read.
  state.loadOutcome = localSaveStore().DefaultFileExists() ? LoadLocalSaveFile(readOnly) : LoadOldSaveFile();
  // Set after the load, so a SaveData call made during loading, from the replace hook or a
  // SaveObjectReplaced listener, is turned away instead of writing to disk.
  state.isInitialized = true;
  // A read-only load (a tool looking at the save) never writes.
  state.readOnly = readOnly;
  return state.loadOutcome;
}

SaveMaster::LoadOutcome SaveMaster::loadOutcome() { return State().loadOutcome; }

// True means written together with its backup, or held back by an open AtomicChange. False means
// refused without a log line (saving disabled, nothing loaded yet, read-only) or failed.
bool SaveMaster::SaveData() {
  auto& state = State();
  if (state.savingDisabled || !state.isInitialized || state.readOnly) {
    return false;
  }
  if (State().atomicDepth > 0) {
    // Half a change must never reach the disk: written when the change closes.
    State().localSaveHeld = true;
    return true;
  }
  auto& store = localSaveStore();
  // The backup is copied only after the main file was written, so during the write it still holds
  // an earlier save.
  if (store.Save(std::string(LOCAL_SAVE_KEY), SerialiseCompact(localSaveObject()))) {
    if (store.CopyToBackup()) {
      if (state.failedSaves > 0) {
        spdlog::info("SaveMaster: saving works again, after {} failed save(s)", state.failedSaves);
      }
      state.failedSaves = 0;
      return true;
    }
    // The save is on disk, but its backup is older: it is not a save to rely on until the backup
    // follows it.
    SaveFailed("the save was written, but its backup could not be");
    return false;
  }
  SaveFailed("the local save failed");
  std::string why;
  if (ReadEntry(store, &why) != nullptr) {
    // The file still holds the last save that completed, which is never older than the backup:
    // putting the backup over it could only lose that save. Bring the backup up to it instead.
    store.CopyToBackup();
    return false;
  }
  using Result = platform::LocalSaveStore::RestoreResult;
  // Reached when the file no longer parses, which leaves the backup as the copy to fall back on.
  // The answer stays false even if the restore works, because the current records were not
  // written.
  const Result restore = store.RestoreBackup();
  if (restore == Result::Restored) {
    spdlog::info("Backup restored.");
  } else {
    LogNotRestored(restore);
  }
  // What stands in the file now was not written by this save: it becomes the backup only when its
  // entry parses, so a damaged entry never replaces a good backup.
  if (ReadEntry(store, &why) != nullptr) {
    store.CopyToBackup();
  } else {
    spdlog::error("SaveMaster: the file left by the failed save is not copied to the backup: {}", why);
  }
  return false;
}

int SaveMaster::failedSaves() { return State().failedSaves; }

void SaveMaster::DisableSaving(bool disable) { State().savingDisabled = disable; }
bool SaveMaster::isInitialized() { return State().isInitialized; }
bool SaveMaster::savingDisabled() { return State().savingDisabled; }

void SaveMaster::SetCloudStore(platform::ICloudKeyValueStore* store) {
  State().cloudStore = store;
  State().cloudSaveClient.reset();
}

void SaveMaster::SetSignedInCheck(std::function<bool()> isSignedIn) { State().isSignedIn = std::move(isSignedIn); }

bool SaveMaster::cloudSaveBusy() { return State().cloudSaveBusy; }

namespace {

ISaveClient* CloudClient() {
  auto& state = State();
  if (state.cloudSaveClient == nullptr && state.cloudStore != nullptr) {
    state.cloudSaveClient = std::make_unique<CloudSaveClient>(*state.cloudStore);
  }
  return state.cloudSaveClient.get();
}

std::exception_ptr NoCloudStore() {
  return std::make_exception_ptr(platform::CloudStoreUnavailable("no cloud store is set up"));
}

void Complete(platform::CloudCompletion& call, std::exception_ptr failure) {
  if (failure) {
    call.Fail(failure);
  } else {
    call.Succeed({});
  }
}

}  // namespace

// The returned call is already done when there is nothing to upload, when no store is set or when
// the client finishes at once; otherwise it completes later. Callers therefore check isDone()
// before adding a listener, as AtomicChange does.
std::shared_ptr<platform::CloudCompletion> SaveMaster::SaveToCloud() {
  auto& state = State();
  auto done = std::make_shared<platform::CloudCompletion>();
  // Without an installed check the player counts as signed out. Being signed out, like disabled
  // saving, ends as a success without an upload, so callers need not treat it as an error.
  const bool signedIn = state.isSignedIn && state.isSignedIn();
  if (state.savingDisabled || !state.isInitialized || state.readOnly || !signedIn) {
    done->Succeed({});
    return done;
  }
  if (state.atomicDepth > 0) {
    state.cloudSavesHeld.push_back(done);
    return done;
  }
  if (state.cloudSaveBusy) {
    // The running upload was serialised before this request and may lack the latest changes. If A
    // is running and B and C ask, one further upload starts after A and completes both B and C.
    state.cloudFollowUps.push_back(done);
    return done;
  }
  state.cloudSaveBusy = true;
  ISaveClient* client = CloudClient();
  if (client == nullptr) {
    // Cleared here as well, since finish does not run on this path; otherwise later requests would
    // queue and never be completed.
    state.cloudSaveBusy = false;
    done->Fail(NoCloudStore());
    return done;
  }
  auto call = client->Save(std::string(CLOUD_SAVE_KEY), SerialiseIndented(localSaveObject()));
  auto finish = [done](platform::CloudCall<bool>& saved) {
    auto& hub = State();
    // Cleared first, because completing done may run listeners that ask for another cloud save,
    // and the follow-up below has to get past the busy test.
    hub.cloudSaveBusy = false;
    if (saved.succeeded() && saved.result()) {
      spdlog::info("-- CLOUD SAVE COMPLETED --");
    }
    Complete(*done, saved.failure());
    if (hub.cloudFollowUps.empty()) {
      return;
    }
    // The list is emptied before the follow-up starts, so requests that arrive while it runs form
    // a new group for the save after it. Moving from a vector does not by itself promise an empty
    // one, hence the clear().
    auto waiting = std::move(hub.cloudFollowUps);
    hub.cloudFollowUps.clear();
    // The follow-up goes through the same checks again: if saving was disabled meanwhile the
    // waiters succeed without an upload, and inside an open AtomicChange they wait until it
    // closes.
    auto followUp = SaveToCloud();
    auto completeAll = [waiting](platform::CloudCompletion& ended) {
      for (const auto& waiter : waiting) {
        Complete(*waiter, ended.failure());
      }
    };
    if (followUp->isDone()) {
      completeAll(*followUp);
    } else {
      followUp->completed.Add(completeAll);
    }
  };
  if (call->isDone()) {
    finish(*call);
  } else {
    call->completed.Add(finish);
  }
  return done;
}

// The loaded object is kept apart from the current save until OverwriteLocalDataWithCloudData
// copies it over. The pointer in the result belongs to the hub and is valid until the cloud save
// object is replaced or reset.
std::shared_ptr<platform::CloudCall<SaveObject*>> SaveMaster::LoadFromCloud() {
  auto result = std::make_shared<platform::CloudCall<SaveObject*>>();
  ISaveClient* client = CloudClient();
  if (client == nullptr) {
    result->Fail(NoCloudStore());
    return result;
  }
  auto call = client->Load(std::string(CLOUD_SAVE_KEY));
  auto finish = [result](platform::CloudCall<ISaveClient::Text>& loaded) {
    if (!loaded.succeeded()) {
      result->Fail(loaded.failure());
      return;
    }
    auto& hub = State();
    if (!loaded.result()) {
      // No entry in the cloud is a success with null. The earlier object is dropped, so a later
      // overwrite cannot use a state that the cloud no longer has.
      hub.cloudSaveObject.reset();
      result->Succeed(nullptr);
      return;
    }
    std::string why;
    auto saveObject = ParseSaveObject(*loaded.result(), &why);
    if (saveObject == nullptr) {
      spdlog::error("SaveMaster: the cloud save could not be read: {}", why);
      result->Fail(std::make_exception_ptr(std::runtime_error("the cloud save could not be read: " + why)));
      return;
    }
    hub.cloudSaveObject = std::move(saveObject);
    result->Succeed(hub.cloudSaveObject.get());
  };
  if (call->isDone()) {
    finish(*call);
  } else {
    call->completed.Add(finish);
  }
  return result;
}

SaveObject* SaveMaster::cloudSaveObject() { return State().cloudSaveObject.get(); }
void SaveMaster::SetCloudSaveObject(std::unique_ptr<SaveObject> saveObject) {
  State().cloudSaveObject = std::move(saveObject);
}

// Nothing in this function writes to disk itself, so the new state outlasts the session only once
// a SaveData has followed.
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

// The record is reset in place, so the save object stays the same one and SaveObjectReplaced is
// not raised. The completion time goes to the establishment data, which this reset leaves alone.
void SaveMaster::ClearMictlanData() {
  localSaveObject().mictlanData = MictlanData();
  establishmentData().SetLastMictlanCompletionTime();
}

void SaveMaster::ClearAllData() {
  State().localSaveObject = std::make_unique<SaveObject>();
  SaveObjectReplaced.Invoke();
}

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

// Null is returned only for text that is not a JSON object: "[]" is refused, while "{}" gives a
// save object. The parser is told not to throw, so broken text arrives as a discarded value. why
// may be null.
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

// Written straight from the records, without a JSON tree: the same text as the tree's dump.
std::string SaveMaster::SerialiseCompact(const SaveObject& saveObject) { return FieldList::WriteText(saveObject); }

std::string SaveMaster::SerialiseIndented(const SaveObject& saveObject) { return FieldList::WriteText(saveObject, 2); }

void SaveMaster::SetAfterReplaceHook(void (*hook)()) { State().afterReplace = hook; }

// These references point into the current save object and die with it, so fetch them again after a
// load, an overwrite or a reset instead of keeping them.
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

// Requests go to the installed requester and write nothing here. With none installed they are
// dropped without a log line.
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

// Null is a normal value, so users of recordServices() have to test for it.
void SaveMaster::SetRecordServices(RecordServices* services) { State().services = services; }
RecordServices* SaveMaster::recordServices() { return State().services; }

}  // namespace vestrel
