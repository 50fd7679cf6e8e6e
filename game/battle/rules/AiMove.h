#pragma once

#include <string>
#include <utility>

#include "game/battle/rules/BattleAction.h"

namespace vestrel {

class CardBattleData;

// One move the computer opponent may make now: the action it would hand to the battle, how much it
// wants it, and what it checks again before making it (the record it chose, by its place in the
// battle's state). The label names the move in logs and event records. A value: it holds no view
// and keeps no record alive.
class AiMove {
public:
  AiMove(BattleAction action, float priority, std::string label, const void* key = nullptr)
      : _action(action), _priority(priority), _label(std::move(label)), _key(key) {}

  // A move named after the chosen record: "play NAME" (skillNumber 0) or "skill N of NAME in slot S".
  // The label is written only when asked for: the computer lists many more moves than it makes.
  static AiMove Named(BattleAction action, float priority, int skillNumber, int slot, const CardBattleData* chosen,
                      std::string name) {
    AiMove move(action, priority, std::string(), chosen);
    move._chosen = chosen;
    move._name = std::move(name);
    move._skillNumber = skillNumber;
    move._slot = slot;
    return move;
  }

  // As chosen; a card's slot is settled when the move is made.
  const BattleAction& action() const { return _action; }
  float priority() const { return _priority; }
  std::string label() const;
  // What a refusal is remembered by for the rest of the turn (a record, the deck); may be none.
  const void* key() const { return _key; }
  // The record chosen, compared by address with what stands at the move's place when it is made;
  // looked into only while the state it was listed on is unchanged.
  const CardBattleData* chosen() const { return _chosen; }

private:
  BattleAction _action;
  float _priority = 0.0f;
  std::string _label;
  std::string _name;  // the chosen record's, as it was when the move was listed
  int _skillNumber = 0;
  int _slot = -1;
  const void* _key = nullptr;
  const CardBattleData* _chosen = nullptr;
};

inline std::string AiMove::label() const {
  if (_name.empty()) return _label;
  if (_skillNumber == 0) return "play " + _name;
  return "skill " + std::to_string(_skillNumber) + " of " + _name + " in slot " + std::to_string(_slot);
}

}  // namespace vestrel
