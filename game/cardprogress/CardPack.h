#pragma once

#include <vector>

#include "game/cardprogress/CardPackOpening.h"

namespace vestrel {

class CardSO;

// The card shop's pack: commons first, then rares, then legendaries, each card one independent
// draw over all playable cards of its rarity. Opening adds every card at once (a card already at
// its maximum copies becomes a soul of its rarity).
class CardPack {
public:
  static int Price();
  static int CommonAmount();
  static int RareAmount();
  static int LegendaryAmount();
  static int TotalCardAmount() { return CommonAmount() + RareAmount() + LegendaryAmount(); }

  static std::vector<const CardSO*> Draw(int commons, int rares, int legendaries);
  // The card the tutorial's pack gives; none when the content has none.
  static const CardSO* TutorialCard();
  // Adds the cards to the collection, or `onlyCard` alone in their place when given (the
  // tutorial), and answers what the reveal shows.
  static CardPackOpening AddCards(std::vector<const CardSO*> cards, const CardSO* onlyCard = nullptr);
  // A pack whose price was paid: drawn, added, counted as opened.
  static CardPackOpening Open(const CardSO* onlyCard = nullptr);
  // Pays the price in jade and opens the pack in one change; none (empty) when it cannot be paid.
  static CardPackOpening Buy(const CardSO* onlyCard = nullptr);
};

}  // namespace vestrel
