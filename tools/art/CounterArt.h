// The pictures of the counter cards: each shows the trap it sets, painted over the card's backdrop.
#pragma once

#include <string>

#include "tools/art/ArtKit.h"

namespace art {

struct CounterColours {
  Rgb main, second;  // the trap itself
  Rgb accent;        // its glow and marks
};

// Paints the trap named by the card (its definition's file name) on a 256-wide canvas. False,
// with nothing painted, for a name no trap is drawn for.
bool PaintCounterTrap(Canvas& c, const std::string& name, const CounterColours& colours);

}  // namespace art
