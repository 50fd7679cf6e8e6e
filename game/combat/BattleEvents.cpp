/*
 * Finds the event listener for a card's or portrait's side, names the place a card stands in, and
 * folds text lines into a running hash. The view lookup compares the field's slots by view and
 * then falls back to the record lookup, which walks hand, field, deck and graveyard in that order.
 * Nothing here changes the battle, and a failed lookup comes back as null or as a place with pile
 * None.
 */
#include "game/combat/BattleEvents.h"

#include "game/cards/CardBattleData.h"
#include "game/combat/CardController.h"
#include "game/combat/CardStack.h"
#include "game/combat/Field.h"
#include "game/combat/FieldCard.h"
#include "game/combat/Hand.h"
#include "game/combat/HeroAvatar.h"
#include "game/combat/VestrelCard.h"

namespace vestrel {

namespace {

// Null covers both a missing side and a side whose events nobody listens to, so a caller can skip
// building an event after one null check.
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
  const bool player = side->isPlayer();
  if (const Field* field = side->allyField()) {
    const int slot = field->GetCreatureIndex(&card);
    if (slot >= 0) return BattlePlace::Of(player, BattlePlace::Pile::Creature, slot);
    if (field->counterFieldCard() != nullptr && field->counterFieldCard()->vestrelCard() == &card) {
      return BattlePlace::Of(player, BattlePlace::Pile::Counter);
    }
    if (field->spellFieldCard() != nullptr && field->spellFieldCard()->vestrelCard() == &card) {
      return BattlePlace::Of(player, BattlePlace::Pile::Spell);
    }
  }
  // A view that fills no field slot, such as one in the hand, is placed through its record
  // instead.
  return PlaceOf(*side, card.cardBattleData());
}

BattlePlace BattleEvents::PlaceOf(const CardController& side, const CardBattleData* record) {
  const bool player = side.isPlayer();
  // The default place has player set to true, so test IsNone before reading the side: an enemy
  // record that is not found would otherwise print as "player none".
  if (record == nullptr) return {};
  if (const Hand* hand = side.hand()) {
    const int index = hand->GetCardBattleDataIndex(record);
    if (index >= 0) return BattlePlace::Of(player, BattlePlace::Pile::Hand, index);
  }
  if (const Field* field = side.allyField()) {
    for (int i = 0; i < field->creatureFieldCardsCount(); ++i) {
      if (field->creatureFieldCards()[static_cast<std::size_t>(i)]->cardData() == record) {
        return BattlePlace::Of(player, BattlePlace::Pile::Creature, i);
      }
    }
    if (field->counterFieldCard() != nullptr && field->counterFieldCard()->cardData() == record) {
      return BattlePlace::Of(player, BattlePlace::Pile::Counter);
    }
    if (field->spellFieldCard() != nullptr && field->spellFieldCard()->cardData() == record) {
      return BattlePlace::Of(player, BattlePlace::Pile::Spell);
    }
    if (const CardStack* deck = field->deck()) {
      const int index = deck->GetCardBattleDataIndex(record);
      if (index >= 0) return BattlePlace::Of(player, BattlePlace::Pile::Deck, index);
    }
    if (const CardStack* graveyard = field->graveyard()) {
      const int index = graveyard->GetCardBattleDataIndex(record);
      if (index >= 0) return BattlePlace::Of(player, BattlePlace::Pile::Graveyard, index);
    }
  }
  return {};
}

// The newline is hashed too, so "ab" then "c" feeds different bytes than "a" then "bc". Pass the
// returned hash in again to chain lines.
std::uint64_t BattleEvents::HashLine(std::uint64_t hash, std::string_view line) {
  const auto put = [&hash](char c) {
    // The cast keeps bytes above 127 from sign-extending into the upper bits where char is signed.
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
