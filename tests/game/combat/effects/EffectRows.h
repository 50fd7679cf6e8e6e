#pragma once

#include <functional>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/battle/view/ComponentEffectBattle.h"
#include "game/combat/SkillBoard.h"

namespace vestrel::test {

// What a row puts on the board: the card whose skill runs and the skill's targets.
struct Placed {
  VestrelCard* source = nullptr;
  std::vector<IDamageable*> targets;
};

struct Row {
  const char* name;
  nlohmann::json effect;
  std::function<Placed(SkillBoard&)> arrange;
  bool possible;
  bool useful;
  int main;
  std::function<void(SkillBoard&, const Placed&, const CombatEffect&)> check;
};

inline int Health(const IDamageable* target) { return target->currentHealth(); }
inline VestrelCard* Card(IDamageable* target) { return dynamic_cast<VestrelCard*>(target); }

inline CombatEffect::Source SourceFacts(const VestrelCard* source) {
  const CardBattleData* record = source ? source->cardBattleData() : nullptr;
  return record ? CombatEffect::Source{record->level(), record->currentAttackPower()} : CombatEffect::Source{};
}

// Every row gets a fresh board; the table says whether the effect is possible and useful there,
// its main amount for the source, and what its activation left.
inline void RunRows(const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SkillBoard board;
    ASSERT_TRUE(board.started) << board.battle->Dump();
    const auto effect = SkillBoard::Effect(row.effect);
    ASSERT_NE(effect, nullptr);
    const Placed setup = row.arrange(board);
    EXPECT_EQ(effect->IsPossible(ComponentEffectBattle(setup.source, board.player)), row.possible);
    EXPECT_EQ(effect->IsUseful(ComponentEffectBattle(setup.source, board.player)), row.useful);
    const CombatEffect::Source facts = SourceFacts(setup.source);
    EXPECT_EQ(effect->GetMainEffectAmount(setup.source ? &facts : nullptr), row.main);
    EXPECT_GE(board.Activate(*effect, setup.source, setup.targets), 1) << "the effect finishes";
    EXPECT_TRUE(board.settled) << board.battle->Dump();
    row.check(board, setup, *effect);
  }
}

}  // namespace vestrel::test
