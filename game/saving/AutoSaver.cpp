/*
 * Gathers save requests behind one busy flag. The first request sets it, moves the unsaved maze
 * finds into the inventory and starts the waiting routine; later requests return early, a full one
 * after marking the cloud save. FinishSave then writes through SaveMaster and clears both flags,
 * whether it is reached from the routine, from WritePendingNow or directly when no routine runs.
 * Awake registers the saver as SaveMaster's requester; OnDestroy and the destructor withdraw it.
 */
#include "game/saving/AutoSaver.h"

#include <spdlog/spdlog.h>

#include <exception>

#include "game/saving/data/Inventory.h"
#include "game/saving/data/MictlanData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/utilities/TimeSystem.h"
#include "platform/cloud/CloudCall.h"

namespace vestrel {
namespace {

AutoSaver* s_instance = nullptr;

// The maze run's finds since the last save.
std::vector<ItemData> TakeMazeFinds() { return SaveMaster::mictlanData().TakeUnsavedItemsCollected(); }

std::function<std::vector<ItemData>()>& UnsavedItemsSource() {
  static std::function<std::vector<ItemData>()> source = &TakeMazeFinds;
  return source;
}

}  // namespace

// An empty function falls back to the clock, so FinishSave can call _isOnline without a check.
AutoSaver::AutoSaver(std::function<bool()> isOnline)
    : _isOnline(isOnline ? std::move(isOnline) : std::function<bool()>(&TimeSystem::isOnline)) {}

// Does nothing after OnDestroy, or when a later saver has taken over the instance.
AutoSaver::~AutoSaver() {
  if (s_instance == this) {
    s_instance = nullptr;
    SaveMaster::SetSaveRequester(nullptr);
  }
}

AutoSaver* AutoSaver::instance() { return s_instance; }

void AutoSaver::SetUnsavedItemsSource(std::function<std::vector<ItemData>()> takeUnsavedItems) {
  UnsavedItemsSource() = takeUnsavedItems ? std::move(takeUnsavedItems) : &TakeMazeFinds;
}

void AutoSaver::Awake() {
  s_instance = this;
  SaveMaster::SetSaveRequester(this);
  FollowInventory();
  // A cloud overwrite or an account reset brings a new inventory: item changes keep asking for
  // full saves.
  SaveMaster::SaveObjectReplaced.Add(this, [this] { FollowInventory(); });
}

void AutoSaver::OnDestroy() {
  SaveMaster::SaveObjectReplaced.Remove(this);
  SaveMaster::inventory().ItemsUpdated.Remove(this);
  if (s_instance == this) {
    s_instance = nullptr;
    SaveMaster::SetSaveRequester(nullptr);
  }
}

void AutoSaver::FollowInventory() {
  auto& items = SaveMaster::inventory().ItemsUpdated;
  // Awake and each replacement come through here; without the check, one inventory could be given
  // the handler twice.
  if (!items.Contains(this)) {
    items.Add(this, [this] { RequestFullSave(); });
  }
}

void AutoSaver::RequestFullSave() {
  _requestCloudSave = true;
  RequestLocalSave();
}

void AutoSaver::RequestLocalSave() {
  if (_savingBusy) {
    return;  // the waiting save writes the state after the wait, this change included
  }
  // Set before the items move: AddItems leads back here through RequestFullSave, and without the
  // flag that inner call would start a routine of its own.
  _savingBusy = true;
  if (const auto& take = UnsavedItemsSource()) {
    const auto items = take();
    if (!items.empty()) {
      // Raises ItemsUpdated: the full-save request finds this save busy and makes it a full one.
      SaveMaster::inventory().AddItems(items);
    }
  }
  _saveRoutine = StartRoutine(IE_Save());
  // The busy flag is tested too, because a routine that has already finished has cleared it and
  // must not save twice.
  if (!_saveRoutine.IsRunning() && _savingBusy) {
    // No frame loop runs this component (inactive object): save at once rather than never.
    FinishSave();
  }
}

engine::Routine AutoSaver::IE_Save() {
  co_await engine::WaitForSeconds(WAIT_BUFFER);
  FinishSave();
}

bool AutoSaver::FinishSave() {
  _saveRoutine.Reset();
  ++_cloudSaveCounter;
  // The count goes on while offline: after 13 offline saves, the first one online is the 14th and
  // goes to the cloud at once.
  if (_isOnline() && _cloudSaveCounter >= CLOUD_SAVE_COUNTER_TRESHOLD) {
    _requestCloudSave = true;
  }
  bool saved = false;
  try {
    saved = SaveMaster::SaveData();
    if (_requestCloudSave) {
      auto cloud = SaveMaster::SaveToCloud();
      // Reset only once SaveToCloud has returned, so a throw leaves the count standing for the
      // next save.
      _cloudSaveCounter = 0;
      // Captures nothing, so a cloud call that completes after this saver is gone can still run
      // it.
      auto report = [](platform::CloudCompletion& done) {
        if (done.failure()) {
          try {
            std::rethrow_exception(done.failure());
          } catch (const std::exception& e) {
            spdlog::warn("AutoSaver: the cloud save failed: {}", e.what());
          } catch (...) {
            spdlog::warn("AutoSaver: the cloud save failed");
          }
        }
      };
      if (cloud->isDone()) {
        report(*cloud);
      } else {
        cloud->completed.Add(report);
      }
    }
  } catch (const std::exception& e) {
    spdlog::warn("AutoSaver: the save failed: {}", e.what());
  }
  _savingBusy = false;
  _requestCloudSave = false;
  return saved;
}

bool AutoSaver::WritePendingNow() {
  AutoSaver* saver = s_instance;
  if (saver == nullptr || !saver->_savingBusy) {
    return true;
  }
  // Stops the wait, so that the routine does not reach FinishSave a second time for the same
  // request.
  if (saver->_saveRoutine.IsRunning()) {
    saver->StopRoutine(saver->_saveRoutine);
  }
  return saver->FinishSave();
}

bool AutoSaver::SaveOnQuit() {
  bool saved = false;
  if (s_instance != nullptr && s_instance->_savingBusy) {
    saved = WritePendingNow();
  } else {
    saved = SaveMaster::SaveData();
  }
  if (saved) {
    spdlog::info("AutoSaver: the game was saved on quit");
  } else if (!SaveMaster::isInitialized() || SaveMaster::savingDisabled()) {
    spdlog::info("AutoSaver: nothing saved on quit (saving is {})",
                 SaveMaster::isInitialized() ? "disabled" : "not loaded yet");
  } else {
    spdlog::error("AutoSaver: the save on quit failed; the last save on disk stays");
  }
  return saved;
}

}  // namespace vestrel
