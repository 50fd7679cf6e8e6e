#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routines/RoutineHandle.h"
#include "game/items/ItemData.h"
#include "game/saving/data/SaveRequester.h"

namespace vestrel {

// The one save scheduler. Code that changed the saved state asks it for a save; it gathers the
// requests of a short moment (0.2 s of scaled game time) into one local save through SaveMaster,
// and sends the state to the cloud on a full save and on every 10th save while online. Every
// change of the held items asks for a full save, also after the save object was replaced.
//
// A pending save is written at once when the app goes behind (paused, focus lost) or closes
// (window closed, termination signal): the app calls WritePendingNow and SaveOnQuit.
class AutoSaver : public engine::Component, public SaveRequester {
public:
  static constexpr int CLOUD_SAVE_COUNTER_TRESHOLD = 10;
  static constexpr double WAIT_BUFFER = 0.2;

  // The clock's online state by default; tests pass their own.
  explicit AutoSaver(std::function<bool()> isOnline = {});
  ~AutoSaver() override;

  static AutoSaver* instance();

  void RequestFullSave() override;
  void RequestLocalSave() override;

  // The app went behind: a save waiting for its gathering time is written now. True when nothing
  // waited or the local save was written.
  static bool WritePendingNow();
  // The app closes: the state is written once more whatever waited; answers (and logs) whether
  // it reached the disk.
  static bool SaveOnQuit();

  // Takes the items the maze run collected but did not yet move to the inventory (and clears them
  // there); each save moves them into the inventory. The maze record's list by default; an empty
  // function restores that default.
  static void SetUnsavedItemsSource(std::function<std::vector<ItemData>()> takeUnsavedItems);

  bool savingBusy() const { return _savingBusy; }
  bool requestCloudSave() const { return _requestCloudSave; }
  int cloudSaveCounter() const { return _cloudSaveCounter; }

protected:
  void Awake() override;
  void OnDestroy() override;

private:
  engine::Routine IE_Save();
  // The second step: counts, writes locally, starts the cloud save when due. Answers whether the
  // local save was written.
  bool FinishSave();
  void FollowInventory();

  std::function<bool()> _isOnline;
  engine::RoutineHandle _saveRoutine;
  bool _savingBusy = false;
  bool _requestCloudSave = false;
  int _cloudSaveCounter = 0;
};

}  // namespace vestrel
