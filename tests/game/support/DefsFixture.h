#pragma once

#include <string>

#include <gtest/gtest.h>

#include "game/cards/CardBattleData.h"
#include "game/cards/CardData.h"
#include "game/cards/CardSO.h"
#include "game/general/ContentLibrary.h"
#include "game/content/ContentReport.h"
#include "game/general/SOLibrary.h"
#include "game/support/LibraryFixture.h"

namespace vestrel::test {

// The fixture content tree, installed as the live asset library so that records resolve their
// definitions by name. Loaded once per test suite.
class DefsLibraryTest : public testing::Test {
protected:
  static void SetUpTestSuite() { LoadFixtureLibrary(MinimalContentRoot()); }
  static void TearDownTestSuite() { SOLibrary::Reset(); }

  static const CardSO* Card(const std::string& name) {
    const CardSO* card = SOLibrary::GetCardSO(name);
    EXPECT_NE(card, nullptr) << "no fixture card " << name;
    return card;
  }
  static const ActiveSkillSO* Skill(const std::string& name) {
    return SOLibrary::content() == nullptr ? nullptr : SOLibrary::content()->FindActiveSkill(name);
  }
  static CardBattleData Record(const std::string& name, int level = 5) { return CardBattleData(CardData(name, level, -1)); }
};

}  // namespace vestrel::test
