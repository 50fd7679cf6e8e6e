#pragma once

#include <cstdint>
#include <string_view>

#include "engine/events/Event.h"
#include "game/battle/rules/BattleEvent.h"
#include "game/battle/rules/BattleEventSink.h"
#include "game/battle/rules/BattlePlace.h"

namespace vestrel {

class CardBattleData;
class CardController;
class HeroAvatar;
class VestrelCard;

// What the battle's rules report, one object per battle, reached as BattleActions is (owned by the
// player's side, CardController::events(); the other side answers with the same one). Each rule
// raises its event where the change happens; a view listens and animates, a log or test reads
// the lines. Nothing listening here changes the battle.
class BattleEvents : public BattleEventSink {
public:
  engine::Event<const BattleEvent&> Raised;

  void Raise(const BattleEvent& event) { Raised.Invoke(event); }
  // A rule's report is raised as it comes.
  void Report(const BattleEvent& event) override { Raise(event); }
  // Whether anyone listens: a rule skips building the event when nobody does.
  bool listened() const { return !Raised.empty(); }

  // The events of the battle a card's or portrait's side belongs to; none before a side owns it
  // (a loose view in a test) or when nobody listens.
  static BattleEvents* Heard(const VestrelCard& card);
  static BattleEvents* Heard(const HeroAvatar& avatar);
  // Where a card view of a side stands: its board slot, or its hand place; none for a view that
  // belongs to no side or holds no record in either.
  static BattlePlace PlaceOf(const VestrelCard& card);
  // The record's place on its side: hand, board, deck or graveyard, in that order.
  static BattlePlace PlaceOf(const CardController& side, const CardBattleData* record);
  static const char* NameOf(const CardBattleData* record);

  // A battle's events as one 64-bit FNV-1a over their lines (BattleEvent::Text), each followed by
  // a newline, in the order raised: start from LINES_HASH_START and fold each line in.
  static constexpr std::uint64_t LINES_HASH_START = 0xcbf29ce484222325ULL;
  static std::uint64_t HashLine(std::uint64_t hash, std::string_view line);
};

}  // namespace vestrel
