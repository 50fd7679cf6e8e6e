#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vestrel {

// One change of the battle asked for by a side: the player's input, the computer opponent or a duel
// peer. Indices are the side's own (hand order, creature slot in column order, graveyard bottom
// first), so an action means the same on both devices. Applied through BattleActions::Apply.
struct BattleAction {
  enum class Kind {
    PlayCard,          // the hand card at index to creature slot (ignored for spells and counters)
    UseSkill,          // creature skill 1 or 2 of the creature in slot index
    ChooseTarget,      // the pending target choice: creature slot index, on the other board or not;
                       // index -1 is that board's hero portrait
    Draw,              // one paid draw
    EndTurn,
    DestroyCounter,    // the side's own counter
    ChooseGraveyard,   // the waiting summon takes the graveyard card at index
    RuinsFlip,         // the ruins guardian's move
    Surrender,
    TimeLimit,         // the side ran out of time in a duel
  };

  Kind kind = Kind::EndTurn;
  bool player = true;  // which side acts
  int index = -1;
  int slot = -1;
  bool flag = false;  // UseSkill: the first skill; ChooseTarget: on the other board

  bool operator==(const BattleAction&) const = default;

  static BattleAction PlayCard(bool player, int handIndex, int fieldIndex) {
    return {Kind::PlayCard, player, handIndex, fieldIndex, false};
  }
  static BattleAction UseSkill(bool player, int fieldIndex, bool firstSkill) {
    return {Kind::UseSkill, player, fieldIndex, -1, firstSkill};
  }
  static BattleAction ChooseTarget(bool player, int fieldIndex, bool onEnemyField) {
    return {Kind::ChooseTarget, player, fieldIndex, -1, onEnemyField};
  }
  static BattleAction Draw(bool player) { return {Kind::Draw, player, -1, -1, false}; }
  static BattleAction EndTurn(bool player) { return {Kind::EndTurn, player, -1, -1, false}; }
  static BattleAction DestroyCounter(bool player) { return {Kind::DestroyCounter, player, -1, -1, false}; }
  static BattleAction ChooseGraveyard(bool player, int graveyardIndex) {
    return {Kind::ChooseGraveyard, player, graveyardIndex, -1, false};
  }
  static BattleAction RuinsFlip(bool player) { return {Kind::RuinsFlip, player, -1, -1, false}; }
  static BattleAction Surrender(bool player) { return {Kind::Surrender, player, -1, -1, false}; }
  static BattleAction TimeLimit(bool player) { return {Kind::TimeLimit, player, -1, -1, false}; }

  // One line of words: "player play 2 1", "enemy skill 0 1", "player end-turn", ...
  std::string Text() const;
  // The action of a Text() line; none for anything else.
  static std::optional<BattleAction> Parse(std::string_view text);
};

}  // namespace vestrel
