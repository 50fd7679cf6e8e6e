#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "game/battle/kinds/EffectBattle.h"
#include "game/battle/kinds/EffectTarget.h"
#include "game/content/KindRegistry.h"

namespace vestrel {

class DefinitionReader;

// The rule that lists a skill's candidate targets on the board. Content stores it as
// {"kind": ...}; no kind has fields, a kind is fully described by its rule. Each kind is its own
// class (see TargetDefinitionKinds) and lists its candidates in its own source, on the battle as
// EffectBattle shows it; a kind without GetPossibleTargets does not compile.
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

  // The candidates on the current board; targetChoicePossible says whether one of them is to be
  // chosen. Random picks draw from the side's duel generator when useSyncedRandomness. Empty for
  // no target.
  virtual std::vector<EffectTarget> GetPossibleTargets(const EffectBattle& battle, bool useSyncedRandomness,
                                                       bool& targetChoicePossible) const = 0;
  // Whether the skill has at least one candidate now (asked without the duel generator).
  virtual bool TargetIsAvailable(const EffectBattle& battle) const;
  // Whether the computer opponent finds the candidates worth a skill; true by default.
  virtual bool IsUsefulAsTarget(const EffectBattle& battle) const;
  // The boards the player's selection frame spans; none by default.
  enum class Frame { None, OwnBoard, EnemyBoard, BothBoards };
  virtual Frame frame() const;
  // The centre of the selection frame: its board's centre, the middle of both boards for both; zero
  // without a frame.
  engine::Vector3 GetTargetsCenterPosition(const EffectBattle& battle) const;
  // The selection frame spans both boards.
  bool UseAnyCreatureWindowSize() const { return frame() == Frame::BothBoards; }
  // The creature in the chosen creature's column on the other board joins the targets.
  virtual bool GetAddColumnTarget() const;

  // Every kind the content may name: the kinds of TargetDefinitionKinds, registered on first use.
  // Reset() puts them back, and forgets which kinds were logged, after a test.
  static KindRegistry<TargetDefinition>& Registry();

private:
  std::string _kind;
};

}  // namespace vestrel
