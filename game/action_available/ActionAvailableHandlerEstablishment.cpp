/*
 * Decides whether a place on the home map has something to do and hands the answer to UpdateUI.
 * IsActionAvailable is static and works from the save records and the global settings alone, so it
 * can be asked without a handler. A listening handler asks it again for its own type on each
 * TimeUpdated event.
 */
#include "game/action_available/ActionAvailableHandlerEstablishment.h"

#include "game/general/GlobalSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/saving/data/ArenaData.h"
#include "game/saving/data/EstablishmentData.h"
#include "game/saving/data/MarketplaceData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/StatisticsData.h"
#include "game/utilities/TimeSystem.h"

namespace vestrel {
namespace {

// Without global settings the requirement is 0, which leaves the place open rather than locked.
// With a requirement of 5, 4 cleared levels give false and 5 give true.
bool RequirementMet(EstablishmentType type) {
  const GlobalSettingsSO* settings = SOLibrary::globalSettings();
  const int requirement = settings != nullptr ? settings->GetCampaignLevelRequirement(type) : 0;
  return SaveMaster::statisticsData().campaignLevelsCleared() >= requirement;
}

}  // namespace

ActionAvailableHandlerEstablishment::~ActionAvailableHandlerEstablishment() {
  ActionAvailableHandlerEstablishment::RemoveListeners();
}

void ActionAvailableHandlerEstablishment::SetListeners() {
  TimeSystem::TimeUpdated.Remove(this);
  TimeSystem::TimeUpdated.Add(this, [this] { UpdateMark(); });
}

void ActionAvailableHandlerEstablishment::RemoveListeners() { TimeSystem::TimeUpdated.Remove(this); }

bool ActionAvailableHandlerEstablishment::IsActionAvailable(EstablishmentType type) {
  const EstablishmentData& establishments = SaveMaster::establishmentData();
  switch (type) {
    case EstablishmentType::Mine: return establishments.IsMineCollectable();
    case EstablishmentType::Forest: return establishments.IsForestCollectable();
    case EstablishmentType::CocoaGarden: return establishments.IsCocoaGardenCollectable();
    case EstablishmentType::Marketplace: return SaveMaster::marketplaceData().IsAutoRefreshable();
    // From here on the campaign requirement counts as well; readiness is tested first, so the
    // settings are not looked up for a place that is not ready.
    case EstablishmentType::Mictlan: return establishments.IsMictlanEntranceReady() && RequirementMet(type);
    case EstablishmentType::Arena: return SaveMaster::arenaData().IsArenaRefreshed() && RequirementMet(type);
    case EstablishmentType::Ruins: return establishments.IsRuinsChallengeReady() && RequirementMet(type);
    case EstablishmentType::MerchantShip: return establishments.IsMerchantShipAvailable() && RequirementMet(type);
    // None, the type of a handler nobody has configured, ends here and asks for no mark.
    default: return false;
  }
}

void ActionAvailableHandlerEstablishment::UpdateMark() { UpdateUI(IsActionAvailable(_establishmentType)); }

}  // namespace vestrel
