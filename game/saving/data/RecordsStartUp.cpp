/*
 * Brings the saved records in line with the loaded content and lets the cards read the player's
 * progress. Install registers one shared instance with SOLibrary and CardProgressReader, which
 * reach it through their interfaces. The instance holds no records itself.
 */
#include "game/saving/data/RecordsStartUp.h"

#include <utility>

#include "game/general/SOLibrary.h"
#include "game/saving/data/AchievementsData.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/SaveMaster.h"

namespace vestrel {

RecordsStartUp& RecordsStartUp::Instance() {
  static RecordsStartUp instance;
  return instance;
}

void RecordsStartUp::Install() {
  SOLibrary::SetRecordSteps(&Instance());
  CardProgressReader::Install(&Instance());
}

void RecordsStartUp::Uninstall() {
  // Each registration is cleared only when it is this instance, so another one installed since
  // stays in place.
  if (SOLibrary::recordSteps() == &Instance()) {
    SOLibrary::SetRecordSteps(nullptr);
  }
  if (CardProgressReader::installed() == &Instance()) {
    CardProgressReader::Install(nullptr);
  }
}

void RecordsStartUp::OnContentLoaded() {
  PlayerData& player = SaveMaster::playerData();
  player.ConvertDeckData();
  player.LoadProgressData(SOLibrary::GetAllPlayableCardSOs());
  // Runs after LoadProgressData because the unlocked check reads the card progress, and after
  // ConvertDeckData so that it works on the nine decks.
  player.RemoveDeckRuleBreaks();
  if (player.firstBoot()) {
    player.Initialize();
  }
  // Matches the saved task lists to the loaded definitions and binds each task to its counter.
  SaveMaster::achievementsData().Initialize();
}

void RecordsStartUp::ReloadProgressData() {
  SaveMaster::playerData().LoadProgressData(SOLibrary::GetAllPlayableCardSOs());
  SaveMaster::playerData().RemoveDeckRuleBreaks();
}

std::optional<CardProgressFacts> RecordsStartUp::GetCardProgress(std::string_view cardObjName) const {
  const CardProgressData* progress = std::as_const(SaveMaster::playerData()).GetCardProgressData(cardObjName);
  if (progress == nullptr) {
    return std::nullopt;
  }
  return progress->facts();
}

}  // namespace vestrel
