#pragma once

#include <memory>

namespace vestrel {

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
class SaveMaster {
public:
  static SaveObject& localSaveObject();
  // Makes saveObject the current one (a load, a cloud overwrite, an account reset, a test).
  static void SetLocalSaveObject(std::unique_ptr<SaveObject> saveObject);
  // A fresh save object, no save requester and no record services: the state a test starts from.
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

  // Records ask for saves here; nothing happens until the autosave installs itself.
  static void SetSaveRequester(SaveRequester* requester);
  static void RequestLocalSave();
  static void RequestFullSave();

  // The services some record operations reach (frame rate, notifications, music); not owned.
  static void SetRecordServices(RecordServices* services);
  static RecordServices* recordServices();
};

}  // namespace vestrel
