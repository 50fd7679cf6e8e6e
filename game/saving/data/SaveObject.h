#pragma once

#include <tuple>

#include "game/content/FieldEntry.h"
#include "game/content/UnknownFields.h"
#include "game/saving/data/AchievementsData.h"
#include "game/saving/data/AppAndDeviceData.h"
#include "game/saving/data/ArenaData.h"
#include "game/saving/data/CampaignData.h"
#include "game/saving/data/EstablishmentData.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/MarketplaceData.h"
#include "game/saving/data/MictlanData.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/RankedPvPData.h"
#include "game/saving/data/SettingsData.h"
#include "game/saving/data/StatisticsData.h"

namespace vestrel {

// The whole saved state of a player: twelve records, written and read as one text, locally and in
// the cloud. One save object replaces another whole; records are never merged between copies.
class SaveObject {
public:
  PlayerData playerData;
  Inventory inventory;
  MictlanData mictlanData;
  CampaignData campaignData;
  MarketplaceData marketplaceData;
  EstablishmentData establishmentData;
  ArenaData arenaData;
  SettingsData settingsData;
  StatisticsData statisticsData;
  AchievementsData achievementsData;
  AppAndDeviceData appAndDeviceData;
  RankedPvPData rankedPvPData;

  static constexpr std::string_view RecordName() { return "SaveObject"; }
  // The keys are the field names, without an underscore: the saved text's top level.
  static constexpr auto Fields() {
    return std::tuple{MakeField("playerData", &SaveObject::playerData),
                      MakeField("inventory", &SaveObject::inventory),
                      MakeField("mictlanData", &SaveObject::mictlanData),
                      MakeField("campaignData", &SaveObject::campaignData),
                      MakeField("marketplaceData", &SaveObject::marketplaceData),
                      MakeField("establishmentData", &SaveObject::establishmentData),
                      MakeField("arenaData", &SaveObject::arenaData),
                      MakeField("settingsData", &SaveObject::settingsData),
                      MakeField("statisticsData", &SaveObject::statisticsData),
                      MakeField("achievementsData", &SaveObject::achievementsData),
                      MakeField("appAndDeviceData", &SaveObject::appAndDeviceData),
                      MakeField("rankedPvPData", &SaveObject::rankedPvPData),
                      KeepUnknownFields(&SaveObject::_unknownFields)};
  }

private:
  UnknownFields _unknownFields;
};

}  // namespace vestrel
