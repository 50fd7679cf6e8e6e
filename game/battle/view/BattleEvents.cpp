/*
 * Answers the questions a rule has when it reports an event: whether anyone is listening, where a
 * card stands, and how a line folds into the battle's hash. Heard goes from a card or portrait to
 * its side and that side's events. PlaceOf first tries the slot a view is bound to and otherwise
 * searches the side's state for the record.
 */
#include "game/battle/view/BattleEvents.h"

#include "game/cards/CardBattleData.h"
#include "game/battle/view/CardController.h"
#include "game/battle/view/CardStack.h"
#include "game/battle/view/Field.h"
#include "game/battle/view/FieldCard.h"
#include "game/battle/view/Hand.h"
#include "game/battle/view/HeroAvatar.h"
#include "game/battle/view/VestrelCard.h"

namespace vestrel {

namespace {

// One null covers both a missing side and a silent battle, so a caller tests the pointer once
// before building its event.
BattleEvents* Listened(CardController* side) {
  if (side == nullptr) return nullptr;
  BattleEvents& events = side->events();
  return events.listened() ? &events : nullptr;
}

}  // namespace

BattleEvents* BattleEvents::Heard(const VestrelCard& card) { return Listened(card.assignedCardController()); }

BattleEvents* BattleEvents::Heard(const HeroAvatar& avatar) { return Listened(avatar.assignedCardController()); }

BattlePlace BattleEvents::PlaceOf(const VestrelCard& card) {
  const CardController* side = card.assignedCardController();
  if (side == nullptr) return {};
  // The slot is recognised by its address in the side's state, not by its content, so a view bound
  // to a slot gets its place even when the slot holds no record.
  if (const CardRecord* place = card.boundPlace()) {
    const bool player = side->isPlayer();
    const BattleState::Side& state = side->side();
    for (std::size_t i = 0; i < state.creatures.size(); ++i) {
      if (place == &state.creatures[i].card) return BattlePlace::Of(player, BattlePlace::Pile::Creature, static_cast<int>(i));
    }
    if (place == &state.counter.card) return BattlePlace::Of(player, BattlePlace::Pile::Counter);
    if (place == &state.spell.card) return BattlePlace::Of(player, BattlePlace::Pile::Spell);
  }
  // Reached by views bound to no board slot, such as one known only by its record; the search goes
  // by that record.
  return PlaceOf(*side, card.cardBattleData());
}

namespace {

int IndexIn(const std::vector<CardRecord>& list, const CardBattleData* record) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == record) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

BattlePlace BattleEvents::PlaceOf(const CardController& side, const CardBattleData* record) {
  const bool player = side.isPlayer();
  // Needed before the search: a null record would otherwise compare equal to the first slot that
  // holds none and be given its place.
  if (record == nullptr) return {};
  const BattleState::Side& state = side.side();
  if (const int index = IndexIn(state.hand, record); index >= 0) return BattlePlace::Of(player, BattlePlace::Pile::Hand, index);
  for (std::size_t i = 0; i < state.creatures.size(); ++i) {
    if (state.creatures[i].card.get() == record) return BattlePlace::Of(player, BattlePlace::Pile::Creature, static_cast<int>(i));
  }
  if (state.counter.card.get() == record) return BattlePlace::Of(player, BattlePlace::Pile::Counter);
  if (state.spell.card.get() == record) return BattlePlace::Of(player, BattlePlace::Pile::Spell);
  if (const int index = IndexIn(state.deck, record); index >= 0) return BattlePlace::Of(player, BattlePlace::Pile::Deck, index);
  if (const int index = IndexIn(state.graveyard, record); index >= 0) {
    return BattlePlace::Of(player, BattlePlace::Pile::Graveyard, index);
  }
  return {};
}

// Each byte is mixed in by xor first and multiplication second, the FNV-1a order; swapping the two
// gives other hashes. The closing newline keeps line borders in the result: "ab" then "c" differs
// from "a" then "bc".
std::uint64_t BattleEvents::HashLine(std::uint64_t hash, std::string_view line) {
  const auto put = [&hash](char c) {
    // Without the cast a signed char of 0x80 or more would be sign-extended and flip the upper
    // bits as well, making the hash depend on the platform's char.
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ULL;
  };
  for (const char c : line) put(c);
  put('\n');
  return hash;
}

const char* BattleEvents::NameOf(const CardBattleData* record) {
  return record != nullptr ? record->objectName().c_str() : "";
}

}  // namespace vestrel
