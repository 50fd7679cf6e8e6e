#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/cards/CardData.h"
#include "game/battle/view/CardController.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/support/LibraryFixture.h"

namespace vestrel::test {

// A deck or opponent list of the named cards at level 1, as the battle's set-up takes it.
inline CombatSettings::CardList Cards(const std::vector<std::string>& names) {
  auto list = std::make_shared<std::vector<CardData>>();
  for (const auto& name : names) list->emplace_back(name, 1, -1);
  return list;
}

// The minimal library, with the battle's statics cleared before and after each test.
class BattleLibraryTest : public MinimalLibraryTest {
protected:
  void SetUp() override {
    MinimalLibraryTest::SetUp();
    CombatSettings::ResetStatics();
  }
  void TearDown() override {
    CombatSettings::ResetStatics();
    MinimalLibraryTest::TearDown();
  }
};

}  // namespace vestrel::test
