/*
 * Flips the guardian between its two forms and checks that only the card definition changes, and
 * that a frozen guardian loses the energy but keeps its form. Each flip is settled before its
 * result is read.
 */
#include <gtest/gtest.h>

#include "game/cards/CardSO.h"
#include "game/combat/SkillBoard.h"

namespace vestrel::test {
namespace {

class UlmecatlFlipTest : public SkillBoardTest {};

TEST_F(UlmecatlFlipTest, TheGuardianSwitchesFormsAndAFrozenOneOnlyLosesTheEnergy) {
  SkillBoard board;
  ASSERT_TRUE(board.started);
  VestrelCard* guardian = board.Place(board.player, 1, "UlmecatlMelee");
  // Damage comes first, so a flip that restored full health would be noticed.
  guardian->cardBattleData()->TakeDamage(5);
  const int health = guardian->currentHealth();
  board.player->FlipUlmecatl();
  ASSERT_TRUE(board.battle->Settle());
  EXPECT_EQ(guardian->cardSO()->objectName(), "UlmecatlRanged");
  EXPECT_EQ(guardian->currentHealth(), health) << "only the definition changes";
  EXPECT_FALSE(guardian->isFaceDown()) << "flipped and back";
  EXPECT_EQ(board.Hero(board.player)->energy(), 0);
  board.player->FlipUlmecatl();
  ASSERT_TRUE(board.battle->Settle());
  EXPECT_EQ(guardian->cardSO()->objectName(), "UlmecatlMelee") << "and back on the next flip";

  // The energy is refilled so that the zero below shows the frozen flip took it.
  board.Hero(board.player)->AddEnergy(3, false);
  guardian->Freeze();
  board.player->FlipUlmecatl();
  ASSERT_TRUE(board.battle->Settle());
  EXPECT_EQ(board.Hero(board.player)->energy(), 0);
  EXPECT_EQ(guardian->cardSO()->objectName(), "UlmecatlMelee");
}

}  // namespace
}  // namespace vestrel::test
