#pragma once

namespace vestrel {

// The rule a list of deck cards breaks, if any. A stored deck keeps them all: at most 20 cards, at
// most 3 copies of one card, only cards the player has unlocked.
enum class DeckRule { Kept = 0, TooManyCards = 1, TooManyCopies = 2, CardLocked = 3, CardMissing = 4 };

}  // namespace vestrel
