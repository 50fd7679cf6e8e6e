#pragma once

#include <string>

#include "game/content/KindRegistry.h"

namespace vestrel {

class CardController;
class DefinitionReader;
class VestrelCard;

// The rule that lists a skill's candidate targets on the board. Content stores it as
// {"kind": ...}; no kind has fields, a kind is fully described by its rules. Each kind is its own
// class (see TargetDefinitionKinds); the battle adds the candidate list and the board rules there.
class TargetDefinition {
public:
  explicit TargetDefinition(std::string kind) : _kind(std::move(kind)) {}
  virtual ~TargetDefinition() = default;
  TargetDefinition(const TargetDefinition&) = delete;
  TargetDefinition& operator=(const TargetDefinition&) = delete;

  // The kind's name, which is also its content tag; rules that ask for an exact kind compare it
  // with the kind class's KIND.
  const std::string& kind() const { return _kind; }

  // No kind has fields; any key besides the tag is reported by the reader.
  virtual void Read(DefinitionReader& reader);

  // Whether the skill has at least one candidate now.
  virtual bool TargetIsAvailable(CardController* cardController, VestrelCard* sourceCard) const;
  // Whether the computer opponent finds the candidates worth a skill.
  virtual bool IsUsefulAsTarget(CardController* cardController) const;
  // The creature in the chosen creature's column on the other board joins the targets.
  virtual bool GetAddColumnTarget() const;
  // The selection frame spans both boards.
  virtual bool UseAnyCreatureWindowSize() const;

  // Every kind the content may name: the kinds of TargetDefinitionKinds, registered on first use.
  // Reset() puts them back, and forgets which kinds were logged, after a test.
  static KindRegistry<TargetDefinition>& Registry();

private:
  std::string _kind;
};

}  // namespace vestrel
