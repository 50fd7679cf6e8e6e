#pragma once

#include <optional>
#include <string_view>

#include "game/cards/CardProgressReader.h"
#include "game/general/LibraryRecordSteps.h"

namespace vestrel {

// Connects the saved records to the layers below them: the asset library's start-up steps that
// bring the save in line with the loaded content, and the cards' read access to the player's card
// progress. Install once before the library starts (after the save has loaded); both read the
// records of SaveMaster's current save object at each use.
class RecordsStartUp final : public LibraryRecordSteps, public CardProgressReader {
public:
  static void Install();
  // Tests: the library and the cards without records again.
  static void Uninstall();

  // In order: the older decks converted, the card progress rebuilt over every playable card, a new
  // player's set-up when firstBoot is set, the task lists matched to the task definitions.
  void OnContentLoaded() override;
  void ReloadProgressData() override;
  std::optional<CardProgressFacts> GetCardProgress(std::string_view cardObjName) const override;

private:
  static RecordsStartUp& Instance();
};

}  // namespace vestrel
