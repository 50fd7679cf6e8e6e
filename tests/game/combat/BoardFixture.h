/*
 * Makes level 1 battle records and gives board tests a headless engine with one root object in its
 * scene. The battle's statics are cleared before and after a test, so settings made in one do not
 * reach the next.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/cards/CardBattleData.h"
#include "game/cards/CardData.h"
#include "game/cards/CardSO.h"
#include "game/battle/rules/BattleState.h"
#include "game/battle/view/CardStack.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/battle/view/VestrelCard.h"
#include "game/support/RecordsContent.h"
#include "game/utilities/RandomSource.h"
#include "support/EngineHarness.h"

namespace vestrel::test {

// One side's board (slots and piles of 20 views) on a headless engine, over the records fixture cards.
inline std::shared_ptr<CardBattleData> Record(const std::string& name) {
  return std::make_shared<CardBattleData>(CardData(name, 1, -1));
}

class BoardTest : public RecordsContent {
protected:
  void SetUp() override {
    RecordsContent::SetUp();
    CombatSettings::ResetStatics();
    root = engine.scene().CreateGameObject("Board");
  }
  void TearDown() override {
    // Runs while the base class's content is still set up, the reverse of the order in SetUp.
    CombatSettings::ResetStatics();
    RecordsContent::TearDown();
  }

  EngineHarness engine;
  engine::GameObject* root = nullptr;
};

}  // namespace vestrel::test
