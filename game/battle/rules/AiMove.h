#pragma once

#include <memory>
#include <string>
#include <utility>

#include "game/battle/rules/BattleAction.h"

namespace vestrel {

class CardBattleData;
class VestrelCard;

// One move the computer opponent may make now: the action it would hand to the battle, how much it
// wants it, and what it checks again before making it (the card view and record it chose). The
// label names the move in logs and event records.
class AiMove {
public:
  AiMove(BattleAction action, float priority, std::string label, const void* key = nullptr, VestrelCard* view = nullptr,
         std::shared_ptr<const CardBattleData> chosen = nullptr)
      : _action(action), _priority(priority), _label(std::move(label)), _key(key), _view(view), _chosen(std::move(chosen)) {}

  // A move named after the chosen record: "play NAME" (skillNumber 0) or "skill N of NAME in slot S".
  // The label is written only when asked for: the computer lists many more moves than it makes.
  static AiMove Named(BattleAction action, float priority, int skillNumber, int slot, VestrelCard* view,
                      std::shared_ptr<const CardBattleData> chosen, std::string name) {
    const void* key = chosen.get();
    AiMove move(action, priority, std::string(), key, view, std::move(chosen));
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
  VestrelCard* view() const { return _view; }
  // The record chosen, kept alive so that the check before the move compares with it alone.
  const CardBattleData* chosen() const { return _chosen.get(); }

private:
  BattleAction _action;
  float _priority = 0.0f;
  std::string _label;
  std::string _name;  // the chosen record's, as it was when the move was listed
  int _skillNumber = 0;
  int _slot = -1;
  const void* _key = nullptr;
  VestrelCard* _view = nullptr;
  std::shared_ptr<const CardBattleData> _chosen;
};

inline std::string AiMove::label() const {
  if (_name.empty()) return _label;
  if (_skillNumber == 0) return "play " + _name;
  return "skill " + std::to_string(_skillNumber) + " of " + _name + " in slot " + std::to_string(_slot);
}

}  // namespace vestrel
