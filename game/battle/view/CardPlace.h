#pragma once

namespace vestrel {

class CardStack;
class VestrelCard;

// Where a card's travel starts or ends: a card view (a board slot, a hand place) or a place on a
// pile, counted from the pile's bottom (a pile has no view per card: its place is enough).
struct CardPlace {
  VestrelCard* card = nullptr;
  CardStack* pile = nullptr;
  int pileIndex = 0;

  static CardPlace Of(VestrelCard* view) { return CardPlace{view, nullptr, 0}; }
  static CardPlace OnPile(CardStack& stack, int index) { return CardPlace{nullptr, &stack, index}; }
  bool onPile() const { return pile != nullptr; }
  bool empty() const { return card == nullptr && pile == nullptr; }
};

}  // namespace vestrel
