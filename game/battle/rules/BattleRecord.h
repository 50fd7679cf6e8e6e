#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/battle/rules/BattleAction.h"

namespace vestrel {

// What the deciders of one battle did, in order, so the battle can be played again: each moment a
// computer chose (how many draws of the shared source its weighing took, and the move's label or
// none) and each action applied (the draws its last check took, the action or none when the
// computer dropped its move itself, whether the side took it, and the state hash after it).
// The set-up and the seed say where the battle starts; the rules do the rest.
struct BattleRecord {
  struct Entry {
    enum class Type { Choice, Action };
    Type type = Type::Action;
    bool player = true;
    std::uint64_t draws = 0;
    std::string label;                  // Choice: the chosen move's label, empty for none
    std::optional<BattleAction> action; // Action: none when the computer dropped the move
    bool taken = false;
    std::uint64_t hash = 0;
    bool operator==(const Entry&) const = default;
  };

  std::string setUp = "default";
  std::uint64_t seed = 1;
  int ruinsLevel = 1;
  int maxTurns = 200;
  // A battle its caller set up ("given") keeps that set-up as "KEY VALUE" pairs
  // (CombatSettingsText), since its name alone cannot build it again; other set-ups keep none.
  std::vector<std::pair<std::string, std::string>> given;
  std::vector<Entry> entries;
  std::uint64_t finalHash = 0;
  bool operator==(const BattleRecord&) const = default;

  // The battle as lines of text, ending in "end".
  std::string Text() const;
  // Reads the records written one after the other by Text(); none with a message on the first
  // line that is not one.
  static std::optional<std::vector<BattleRecord>> ParseAll(const std::string& text, std::string* error);
};

// Hands a record's entries out in order to whoever plays them again, and notes the first place the
// battle went another way.
class BattleReplay {
public:
  explicit BattleReplay(const BattleRecord& record) : _record(&record) {}

  // The next entry when it is of that type and side; otherwise none, and the replay has diverged.
  const BattleRecord::Entry* Next(BattleRecord::Entry::Type type, bool player, const char* what);
  // A state hash after an applied action that differs from the recorded one.
  void HashDiffers(const BattleRecord::Entry& entry, std::uint64_t hash);

  bool diverged() const { return !_failure.empty(); }
  const std::string& failure() const { return _failure; }
  std::size_t position() const { return _next; }
  std::size_t actionsChecked() const { return _actionsChecked; }
  const BattleRecord& record() const { return *_record; }

private:
  const BattleRecord* _record;
  std::size_t _next = 0;
  std::size_t _actionsChecked = 0;
  std::string _failure;
};

}  // namespace vestrel
