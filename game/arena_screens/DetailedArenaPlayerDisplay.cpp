/*
 * Fills the player popup and keeps its battle button in step with the chosen deck. Show decides
 * whether the record is the player's own, stores and draws it through SetUI, then switches the
 * battle parts on or off. SetBattleButtonInteractable works from that stored record and flag, so
 * it gives the right answer only after both are set; the deck selector calls it again on each deck
 * update.
 */
#include "game/arena_screens/DetailedArenaPlayerDisplay.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/arena_screens/ArenaPlayerDisplay.h"
#include "game/cards/CardSO.h"
#include "game/ui/DeckSelector.h"
#include "game/ui/ItemRequirement.h"

namespace vestrel {

void DetailedArenaPlayerDisplay::Show(const ArenaUserData& arenaUserData, bool allowBattleOption) {
  if (_parts.popup != nullptr) _parts.popup->SetActive(true);
  const std::string own = _ownUserId ? _ownUserId() : std::string();
  // An empty own id matches nobody, so a record with an empty id is not taken for the player's
  // own.
  _isThisPlayer = !own.empty() && arenaUserData.userId() == own;
  // The callback captures this component by pointer, so it must not run after the component is
  // gone.
  if (_parts.deckSelector != nullptr) _parts.deckSelector->SelectedDeckUpdated = [this] { SetBattleButtonInteractable(); };
  SetUI(arenaUserData);
  const auto& cards = arenaUserData.GetCardData();
  for (std::size_t i = 0; i < _parts.cards.size(); ++i) {
    CardTile& tile = _parts.cards[i];
    // Tiles beyond the end of the deck, or whose card has no definition, are hidden; cards beyond
    // the last tile are not drawn.
    const CardSO* card = i < cards.size() ? cards[i].cardSO() : nullptr;
    tile.object->SetActive(card != nullptr);
    if (card == nullptr) continue;
    tile.artwork->SetTexturePath(card->artwork());
    tile.caption->SetText(card->cardName().value().value_or(card->objectName()) + "  " +
                          std::to_string(cards[i].level()));
  }
  if (_parts.battleButton != nullptr) _parts.battleButton->gameObject().SetActive(allowBattleOption);
  if (_parts.deckSelector != nullptr) _parts.deckSelector->gameObject().SetActive(allowBattleOption);
  // With the battle option on, the own record shows the test battle text and any other record
  // shows the entry cost, never both.
  if (_parts.itemRequirement != nullptr)
    _parts.itemRequirement->gameObject().SetActive(allowBattleOption && !_isThisPlayer);
  if (_parts.testBattleText != nullptr) _parts.testBattleText->SetActive(allowBattleOption && _isThisPlayer);
  SetBackgroundHeight(allowBattleOption);
  if (allowBattleOption) SetBattleButtonInteractable();
}

void DetailedArenaPlayerDisplay::SetUI(const ArenaUserData& arenaUserData) {
  // The record is copied because the button check reads it later, from the deck selector's
  // callback.
  _shown = arenaUserData;
  if (_parts.rankText != nullptr) _parts.rankText->SetText(ArenaPlayerDisplay::RankText(arenaUserData.offlineRank()));
  if (_parts.playerName != nullptr) _parts.playerName->SetText(arenaUserData.displayName());
  if (_parts.arenaScoreText != nullptr) _parts.arenaScoreText->SetText(std::to_string(arenaUserData.arenaScore()));
  ArenaPlayerDisplay::SetHero(_parts.simpleHeroDisplay, arenaUserData, true);
  if (_parts.powerText != nullptr) _parts.powerText->SetText(ArenaPlayerDisplay::PowerText(arenaUserData));
  if (_parts.popup != nullptr) _parts.popup->SetActive(true);
}

void DetailedArenaPlayerDisplay::SetBackgroundHeight(bool allowBattleOption) {
  if (_parts.background == nullptr) return;
  engine::RectTransform* rect = _parts.background->rectTransform();
  rect->SetSizeDelta({rect->sizeDelta().x, allowBattleOption ? BASE_HEIGHT : REDUCED_HEIGHT});
}

void DetailedArenaPlayerDisplay::SetBattleButtonInteractable() {
  if (_parts.battleButton == nullptr) return;
  // This call updates the requirement for one entry item and also supplies the answer. A missing
  // requirement counts as not owned, while a missing deck selector counts as a valid deck.
  const bool entryOwned = _parts.itemRequirement != nullptr && _parts.itemRequirement->SetUI(1);
  const bool deckValid = _parts.deckSelector == nullptr || _parts.deckSelector->deckIsValid();
  const bool arenaAllows = !canStartBattle || canStartBattle(_shown);
  // The own record needs no entry item, but a valid deck and the arena's check still apply to it.
  _parts.battleButton->SetInteractable(deckValid && (entryOwned || _isThisPlayer) && arenaAllows);
}

bool DetailedArenaPlayerDisplay::battleButtonInteractable() const {
  // A hidden button may keep its interactable state from an earlier Show, so visibility is checked
  // too.
  return _parts.battleButton != nullptr && _parts.battleButton->gameObject().activeSelf() &&
         _parts.battleButton->interactable();
}

void DetailedArenaPlayerDisplay::Hide() {
  if (_parts.popup != nullptr) _parts.popup->SetActive(false);
}

}  // namespace vestrel
