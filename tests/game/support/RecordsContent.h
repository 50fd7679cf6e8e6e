#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/cards/CardSO.h"
#include "game/content/ContentReport.h"
#include "game/general/SOLibrary.h"
#include "game/support/LibraryFixture.h"

namespace vestrel::test {

// Loads the fixture content tree into the asset library for each test, and unloads it afterwards.
class RecordsContent : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(LoadFixtureLibrary(MinimalContentRoot()));
    ASSERT_NE(SOLibrary::GetCardSO("Warrior"), nullptr) << "the records fixture content did not load";
  }
  void TearDown() override { SOLibrary::Reset(); }

  static const CardSO& Card(const std::string& name) {
    const CardSO* card = SOLibrary::GetCardSO(name);
    if (card == nullptr) {
      ADD_FAILURE() << "no fixture card " << name;
      card = SOLibrary::GetCardSO("Warrior");
    }
    return *card;
  }
};

}  // namespace vestrel::test
