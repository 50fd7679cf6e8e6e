#pragma once

#include <span>
#include <string>
#include <string_view>

#include "game/content/KindRegistry.h"

namespace vestrel {

class CardController;
class DefinitionReader;
class VestrelCard;

// The rule that lists a skill's candidate targets on the board. Content stores it as
// {"kind": ...}; no kind has fields, a kind is fully described by its rules.
class TargetDefinition {
public:
  explicit TargetDefinition(std::string kind) : _kind(std::move(kind)) {}
  virtual ~TargetDefinition() = default;
  TargetDefinition(const TargetDefinition&) = delete;
  TargetDefinition& operator=(const TargetDefinition&) = delete;

  // The kind's name, which is also its content tag; rules that ask for an exact kind compare it.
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

  // Every kind the content may name. The plain kinds are registered on first use.
  static KindRegistry<TargetDefinition>& Registry();
  static std::span<const std::string_view> KindNames();

private:
  std::string _kind;
};

}  // namespace vestrel
