#pragma once

namespace vestrel {

// How the enlarged card preview opens: from a list, from the hand (with the play button), from a
// board slot (with the skill buttons), from a deck list.
enum class PreviewMode { Normal = 0, Hand = 1, Combat = 2, InDeck = 3 };

}  // namespace vestrel
