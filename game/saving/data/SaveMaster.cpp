#include "game/saving/data/SaveMaster.h"

#include "game/saving/data/SaveObject.h"
#include "game/saving/data/SaveRequester.h"
#include "game/tasks/TaskSO.h"

namespace vestrel {
namespace {

struct HubState {
  std::unique_ptr<SaveObject> localSaveObject;
  SaveRequester* requester = nullptr;
  RecordServices* services = nullptr;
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

}  // namespace

SaveObject& SaveMaster::localSaveObject() { return *State().localSaveObject; }

void SaveMaster::SetLocalSaveObject(std::unique_ptr<SaveObject> saveObject) {
  State().localSaveObject = saveObject != nullptr ? std::move(saveObject) : std::make_unique<SaveObject>();
}

void SaveMaster::Reset() {
  State().localSaveObject = std::make_unique<SaveObject>();
  State().requester = nullptr;
  State().services = nullptr;
}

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

}  // namespace vestrel

namespace vestrel {

void SaveMaster::SetRecordServices(RecordServices* services) { State().services = services; }
RecordServices* SaveMaster::recordServices() { return State().services; }

}  // namespace vestrel
