/*
 * Runs scripted battles against a real CardHighlighter and checks which hand cards, board cards
 * and deck carry a mark. The fixture puts the shared combat settings and the highlight setting
 * into a known state before each test, and the test then builds its BattleHarness and attaches a
 * highlighter to the harness's input blocker and player. Marked turns the current marks into a
 * list of names, which the tests compare as the battle advances or the setting changes.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/cards/CardBattleData.h"
#include "game/cards/CardData.h"
#include "game/combat/BattleHarness.h"
#include "game/combat/BattleTestBase.h"
#include "game/battle/view/CardController.h"
#include "game/battle/view/CardHighlighter.h"
#include "game/battle/view/CardStack.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/battle/view/Hand.h"
#include "game/battle/view/HeroAvatar.h"
#include "game/battle/view/VestrelCard.h"
#include "game/general/SOLibrary.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/SettingsData.h"
#include "game/support/LibraryFixture.h"
#include "game/ui/general/InputBlocker.h"
#include "game/utilities/RandomSource.h"

namespace vestrel::test {
namespace {

class CardHighlighterTest : public MinimalLibraryTest {
protected:
  void SetUp() override {
    MinimalLibraryTest::SetUp();
    CombatSettings::ResetStatics();
    // The setting lives in shared save data and one test switches it off, so it is turned on both
    // here and in TearDown; otherwise the result could depend on test order.
    SaveMaster::settingsData().EnableHighlightPlayableActions(true);
    CombatSettings::Set(GameMode::Campaign, SOLibrary::GetHeroSO("Citlali"), 1,
                        Cards({"JaguarWarrior", "MirrorVeil", "EagleScout", "Firebolt", "JaguarWarrior", "EagleScout"}),
                        CombatSettings::Opponent{SOLibrary::GetHeroSO("Itzel"), 1,
                                                 Cards({"EagleScout", "JaguarWarrior", "EagleScout", "JaguarWarrior",
                                                        "EagleScout"})},
                        BackgroundType::Jungle, 0, 0);
    CombatSettings::SetPlayerStartsTurn(true);
  }
  void TearDown() override {
    SaveMaster::settingsData().EnableHighlightPlayableActions(true);
    CombatSettings::ResetStatics();
    MinimalLibraryTest::TearDown();
  }
  // The order is fixed: hand cards, then board cards with a "board " prefix, then "deck". Callers
  // compare whole lists, so a changed order breaks them. A marked hand card without a record shows
  // as "?".
  std::vector<std::string> Marked(const CardHighlighter& highlighter) const {
    std::vector<std::string> names;
    for (VestrelCard* card : highlighter.handCards()) {
      if (card->isHighlighted()) names.push_back(card->cardBattleData() ? card->cardBattleData()->objectName() : "?");
    }
    for (VestrelCard* card : highlighter.fieldCards()) {
      if (card->isHighlighted()) names.push_back("board " + card->cardBattleData()->objectName());
    }
    if (const CardStack* deck = highlighter.playerDeck(); deck != nullptr && deck->isTopHighlighted()) names.push_back("deck");
    return names;
  }
  // Must stay declared before shared, which refers to it: members are destroyed in reverse order,
  // so the scope ends while its source still exists.
  RandomSource seeded{5};
  RandomSource::ScopedShared shared{seeded};
};

// The marks follow the input block: shown with what the player can do when the block goes, gone
// as soon as an action or the opponent's turn blocks input.
TEST_F(CardHighlighterTest, MarksShowWhatThePlayerCanDoExactlyWhileInputIsFree) {
  BattleHarness battle(true);
  auto* highlighter = battle.engine.scene().CreateGameObject("Highlighter")->AddComponent<CardHighlighter>();
  highlighter->Setup(battle.inputBlocker, battle.player);
  bool markedWhileBlocked = false;
  // The result is gathered in a flag rather than asserted here, so one check after EndTurn covers
  // the whole run.
  battle.observer = [&] {
    if (battle.inputBlocker->blockingAmount() > 0 && !Marked(*highlighter).empty()) markedWhileBlocked = true;
  };
  ASSERT_TRUE(battle.RunUntilPlayerMayAct()) << battle.Dump();
  // Turn 1: one energy and one mana; the warrior costs more, the counter and the scout do not.
  std::vector<std::string> expected;
  ActionNotPossibleReason reason;
  // The expectation comes from the player's own rule check, in hand order, so it does not depend
  // on which cards the seed deals.
  for (VestrelCard* card : highlighter->handCards()) {
    if (card->cardBattleData() != nullptr && battle.player->IsPlayable(*card, reason)) {
      expected.push_back(card->cardBattleData()->objectName());
    }
  }
  ASSERT_FALSE(expected.empty());
  ASSERT_LT(expected.size(), static_cast<std::size_t>(battle.player->hand()->cardCount())) << "some card is not playable";
  // Last, as in Marked. Since the lists must be equal, this also shows that no board card is
  // marked yet.
  expected.push_back("deck");
  EXPECT_EQ(Marked(*highlighter), expected);

  ASSERT_TRUE(battle.Play("EagleScout"));
  const std::vector<std::string> afterPlay = Marked(*highlighter);
  EXPECT_EQ(std::count(afterPlay.begin(), afterPlay.end(), "deck"), 0) << "no energy left for a draw";
  ASSERT_TRUE(battle.EndTurn()) << battle.Dump();
  EXPECT_FALSE(markedWhileBlocked) << "no mark while input is blocked";
  EXPECT_FALSE(Marked(*highlighter).empty());
}

TEST_F(CardHighlighterTest, WithTheSettingOffNothingIsMarkedAndRemovalStillClears) {
  BattleHarness battle(true);
  auto* highlighter = battle.engine.scene().CreateGameObject("Highlighter")->AddComponent<CardHighlighter>();
  highlighter->Setup(battle.inputBlocker, battle.player);
  ASSERT_TRUE(battle.RunUntilPlayerMayAct()) << battle.Dump();
  // Without marks at this point, the empty check after switching the setting off would prove
  // nothing.
  ASSERT_FALSE(Marked(*highlighter).empty());

  SaveMaster::settingsData().EnableHighlightPlayableActions(false);
  highlighter->HighlightSettingUpdated();
  EXPECT_TRUE(Marked(*highlighter).empty());
  highlighter->ShowCardHighlights();
  EXPECT_TRUE(Marked(*highlighter).empty()) << "showing does nothing while the setting is off";

  SaveMaster::settingsData().EnableHighlightPlayableActions(true);
  highlighter->HighlightSettingUpdated();
  EXPECT_FALSE(Marked(*highlighter).empty());
  // The highlighter is deliberately not told of this change, so the marks are still up and only
  // the removal call can clear them.
  SaveMaster::settingsData().EnableHighlightPlayableActions(false);
  highlighter->RemoveCardHighlights();
  EXPECT_TRUE(Marked(*highlighter).empty()) << "removal ignores the setting";
}

}  // namespace
}  // namespace vestrel::test
