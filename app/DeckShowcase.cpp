/*
 * Builds the deck tab under a given parent and brings it to the state that a screen name asks for.
 * The name is first matched by prefix, which decides whether anything is built, then by exact
 * comparison, which picks the header, filter or panel to open. Cards are granted in the loaded
 * save before the tab is built.
 */
#include "app/DeckShowcase.h"

#include "engine/core/GameObject.h"
#include "game/cards/CardSO.h"
#include "game/general/SOLibrary.h"
#include "game/scenes/HeroScreens.h"
#include "game/saving/data/CardProgressData.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/ui/decks/CardCollectionDisplay.h"
#include "game/ui/decks/DeckDisplay.h"
#include "game/ui/decks/DeckTab.h"
#include "game/ui/decks/FilterAndSortDisplay.h"

namespace vestrel {

namespace {

// Every fourth card of the library owned, some a few levels up, so the grid shows both looks.
void OwnSomeCards() {
  int i = 0;
  for (const CardSO* card : SOLibrary::GetAllPlayableCardSOs()) {
    CardProgressData* progress = SaveMaster::playerData().GetCardProgressData(card->objectName());
    // The counter moves only for cards that have a progress record, so records 0, 4, 8 and so on
    // pass.
    if (progress == nullptr || i++ % 4 != 0) continue;
    // Cards already above level 0 keep their progress unchanged.
    if (progress->level() == 0) progress->AddCopiesOwned(1);
  }
}

}  // namespace

bool BuildDeckShowcase(engine::GameObject* parent, const std::string& screen) {
  // A prefix test: an unlisted suffix such as "deck:other" still builds the tab, in its default
  // view, and returns true. Other names return before the save is touched.
  const bool collection = screen.rfind("collection", 0) == 0;
  if (!collection && screen.rfind("deck", 0) != 0) return false;
  OwnSomeCards();
  DeckTab::Built built = DeckTab::Build(parent, nullptr, nullptr);
  DeckDisplay* deck = built.deckDisplay;
  DeckTab::ConnectHeroPopup(*deck, BuildHeroInDeckPopup(parent->scene()));
  CardCollectionDisplay* cards = deck->cardCollectionDisplay();
  if (screen == "collection:spells") cards->HeaderClicked(1);
  if (screen == "collection:counters") cards->HeaderClicked(2);
  if (screen == "collection:filter") {
    FilterAndSortDisplay* filter = deck->filterAndSortDisplay();
    filter->Choose({false, true, true, true, true, true, SortType::Level});
    filter->Apply();
  }
  if (screen == "deck") cards->Hide();
  if (screen == "deck:expanded") deck->ShowExpandedDeckDisplay();
  if (screen == "deck:backs") deck->ShowBacksideSelectionDisplay();
  if (screen == "deck:hero") deck->ShowHeroInDeckSelectionDisplay();
  return true;
}

}  // namespace vestrel
