#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "game/content/KindRegistry.h"

namespace vestrel {

class CardController;
class DefinitionReader;
class IDamageable;
class VestrelCard;

// The rule that lists a skill's candidate targets on the board. Content stores it as
// {"kind": ...}; no kind has fields, a kind is fully described by its rules. Each kind is its own
// class (see TargetDefinitionKinds). The candidates live on the boards, which sit above the target
// kinds: the battle installs each kind's board rules with SetRules, and the base operations below
// consult them. A kind may also override them.
class TargetDefinition {
public:
  // The board rules of one kind. Any part may be empty: then the base rule holds.
  struct Rules {
    using Candidates = std::function<std::vector<IDamageable*>(CardController* cardController, VestrelCard* sourceCard,
                                                               bool useSyncedRandomness, bool& targetChoicePossible)>;
    Candidates getPossibleTargets;
    std::function<bool(CardController* cardController, VestrelCard* sourceCard)> targetIsAvailable;
    std::function<bool(CardController* cardController)> isUsefulAsTarget;
    std::function<engine::Vector3(CardController* cardController)> getTargetsCenterPosition;
  };

  explicit TargetDefinition(std::string kind) : _kind(std::move(kind)) {}
  virtual ~TargetDefinition() = default;
  TargetDefinition(const TargetDefinition&) = delete;
  TargetDefinition& operator=(const TargetDefinition&) = delete;

  // The kind's name, which is also its content tag; rules that ask for an exact kind compare it
  // with the kind class's KIND.
  const std::string& kind() const { return _kind; }

  // No kind has fields; any key besides the tag is reported by the reader.
  virtual void Read(DefinitionReader& reader);

  // The candidates on the current board; targetChoicePossible says whether one of them is to be
  // chosen. Random picks draw from the side's duel generator when useSyncedRandomness. Empty for
  // no target, and (logged once) for a kind without board rules.
  virtual std::vector<IDamageable*> GetPossibleTargets(CardController* cardController, VestrelCard* sourceCard,
                                                       bool useSyncedRandomness, bool& targetChoicePossible) const;
  // Whether the skill has at least one candidate now (asked without the duel generator).
  virtual bool TargetIsAvailable(CardController* cardController, VestrelCard* sourceCard) const;
  // Whether the computer opponent finds the candidates worth a skill.
  virtual bool IsUsefulAsTarget(CardController* cardController) const;
  // The centre of the player's selection frame; zero by default.
  virtual engine::Vector3 GetTargetsCenterPosition(CardController* cardController) const;
  // The creature in the chosen creature's column on the other board joins the targets.
  virtual bool GetAddColumnTarget() const;
  // The selection frame spans both boards.
  virtual bool UseAnyCreatureWindowSize() const;

  // The battle's board rules for a kind, by its tag. ClearRules forgets them all (tests).
  static void SetRules(std::string_view kind, Rules rules);
  static const Rules* FindRules(std::string_view kind);
  static void ClearRules();

  // Every kind the content may name: the kinds of TargetDefinitionKinds, registered on first use.
  // Reset() puts them back, and forgets which kinds were logged, after a test.
  static KindRegistry<TargetDefinition>& Registry();

private:
  // FindRules for this kind, kept until the installed rules change: the battle asks it for every
  // candidate move.
  const Rules* InstalledRules() const;

  std::string _kind;
  mutable const Rules* _rules = nullptr;
  mutable std::uint64_t _rulesGeneration = 0;
};

}  // namespace vestrel
