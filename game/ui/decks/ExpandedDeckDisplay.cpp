/*
 * Fills a popup from one saved deck and swaps it with the deck tab's own cards. SetParts has to
 * run first, since SetUI spreads the deck over the views it stored. SetUI and Close both go
 * through SetCardsCanvasActive, which keeps the two groups of objects in opposite states.
 */
#include "game/ui/decks/ExpandedDeckDisplay.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/cards/HeroSO.h"
#include "game/cards/Utilities.h"
#include "game/battle/view/VestrelCardFace.h"
#include "game/saving/data/DeckData.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/sfx/SfxPlayer.h"

namespace vestrel {

void ExpandedDeckDisplay::SetParts(const Parts& parts) {
  _UI = parts.ui;
  _deckName = parts.deckName;
  _powerValue = parts.powerValue;
  _heroImage = parts.heroImage;
  _vestrelCards.clear();
  for (VestrelCardFace* card : parts.vestrelCards) _vestrelCards.emplace_back(card);
  _cardsCanvas = parts.cardsCanvas;
}

void ExpandedDeckDisplay::SetUI(int currentDeckNr) {
  SetCardsCanvasActive(false);
  const DeckData& deck = SaveMaster::playerData().GetDeckData(currentDeckNr);
  const std::vector<CardData> cards = deck.GetCards();
  for (std::size_t i = 0; i < _vestrelCards.size(); ++i) {
    VestrelCardFace* view = _vestrelCards[i].get();
    if (view == nullptr) continue;
    // The number of views is fixed by SetParts, not by the deck. With 8 views and 5 cards, views 0
    // to 4 are filled and 5 to 7 are emptied and hidden, so nothing stays from a larger deck shown
    // before.
    if (i < cards.size()) {
      view->gameObject().SetActive(true);
      view->SetNewCardData(cards[i], false, nullptr);
    } else {
      view->RemoveCardData();
      view->gameObject().SetActive(false);
    }
  }
  if (engine::Text* power = _powerValue.get()) power->SetText(std::to_string(Utilities::GetPower(cards)));
  if (engine::Image* hero = _heroImage.get()) {
    const HeroSO* active = deck.GetActiveHero();
    // The path is written even without an active hero, so the previous deck's hero is not left on
    // screen.
    hero->SetTexturePath(active != nullptr ? active->sprite() : std::string());
  }
  if (engine::Text* name = _deckName.get()) name->SetText(deck.deckName());
}

void ExpandedDeckDisplay::Close() {
  SetCardsCanvasActive(true);
  Hide();
}

// The sound plays on each call, even when the state does not change.
void ExpandedDeckDisplay::SetCardsCanvasActive(bool cardsCanvasActive) {
  if (engine::GameObject* cards = _cardsCanvas.get()) cards->SetActive(cardsCanvasActive);
  if (engine::GameObject* ui = _UI.get()) ui->SetActive(!cardsCanvasActive);
  if (SfxPlayer* sfx = SfxPlayer::instance()) {
    sfx->PlaySound(cardsCanvasActive ? SoundType::PopupDisappear : SoundType::PopupAppear);
  }
}

}  // namespace vestrel
