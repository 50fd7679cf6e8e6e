/*
 * Shows the pack offer and carries out its purchase. SetUI and the draw read the same CardPack
 * amounts, so the offer text and the cards handed out follow one source. Purchase is reached
 * through the button callback that Setup installs, and passes the drawn cards to the animator, or
 * straight to the collection when there is none.
 */
#include "game/ui/establishments/CardPackDisplay.h"

#include "engine/core/CloneMap.h"
#include "game/cardprogress/CardPack.h"
#include "game/general/SOLibrary.h"
#include "game/localisation/LocalisedString.h"
#include "game/localisation/TextLocalizerUI.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/StatisticsData.h"
#include "game/ui/establishments/CardPackAnimator.h"
#include "game/ui/general/PurchaseButton.h"

namespace vestrel {

// Clone copies the references as they are, so each one has to be listed here to be redirected
// through the clone map; a new reference field needs its own line.
void CardPackDisplay::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_legendaryCardDescription);
  map.Remap(_rareCardDescription);
  map.Remap(_commonCardDescription);
  map.Remap(_purchaseButton);
  map.Remap(_cardPackAnimator);
}

void CardPackDisplay::Setup(const Parts& parts) {
  _legendaryCardDescription = parts.legendaryCardDescription;
  _rareCardDescription = parts.rareCardDescription;
  _commonCardDescription = parts.commonCardDescription;
  _purchaseButton = parts.purchaseButton;
  _cardPackAnimator = parts.cardPackAnimator;
  if (PurchaseButton* button = _purchaseButton.get()) button->OnPurchaseClicked = [this] { Purchase(); };
}

int CardPackDisplay::GetTotalCardAmount() { return CardPack::TotalCardAmount(); }

void CardPackDisplay::SetUI() {
  if (TextLocalizerUI* text = _legendaryCardDescription.get()) {
    text->SetLocalisedString(LocalisedString("id_pack_legendary_cards", static_cast<float>(CardPack::LegendaryAmount())));
  }
  if (TextLocalizerUI* text = _rareCardDescription.get()) {
    text->SetLocalisedString(LocalisedString("id_pack_rare_cards", static_cast<float>(CardPack::RareAmount())));
  }
  if (TextLocalizerUI* text = _commonCardDescription.get()) {
    text->SetLocalisedString(LocalisedString("id_pack_common_cards", static_cast<float>(CardPack::CommonAmount())));
  }
  if (PurchaseButton* button = _purchaseButton.get()) button->SetUI(SOLibrary::jade(), CardPack::Price());
}

void CardPackDisplay::Purchase() { AddAndShowCardsObtained(); }

void CardPackDisplay::AddAndShowCardsObtained() {
  // Inside the purchase's change: the jade, the cards and the count reach the save together.
  SaveMaster::AtomicChange opening;
  // The arguments go in the order common, rare, legendary, the reverse of the order in which SetUI
  // shows them.
  const auto cards = CardPack::Draw(CardPack::CommonAmount(), CardPack::RareAmount(), CardPack::LegendaryAmount());
  if (CardPackAnimator* animator = _cardPackAnimator.get()) {
    // AddAndShow adds the cards before it returns and leaves the animation to later frames, so
    // this change does not stay open during the reveal. No finish action is needed, and Close
    // skips an empty one.
    animator->AddAndShow(cards, nullptr);
  } else {
    CardPack::AddCards(cards);
  }
  SaveMaster::statisticsData().AddCardPacksOpened();
}

}  // namespace vestrel
