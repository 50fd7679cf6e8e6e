#pragma once

#include <vector>

#include "game/items/ItemData.h"

namespace vestrel {

class CardSO;

// What a reveal shows: the cards in order and, per card, the soul it became (an empty stack when
// it was added as a copy).
struct CardPackOpening {
  std::vector<const CardSO*> cards;
  std::vector<ItemData> souls;
};

}  // namespace vestrel
