#pragma once

namespace vestrel {

// The kind of a place on a side's board; the slots use Creature, Counter and Spell.
enum class FieldType { None = 0, Creature = 1, Counter = 2, Deck = 3, Graveyard = 4, Spell = 5 };

}  // namespace vestrel
