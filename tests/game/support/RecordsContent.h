#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/cards/CardSO.h"
#include "game/content/ContentReport.h"
#include "game/general/SOLibrary.h"

namespace vestrel::test {

// Loads the small card and item set under fixtures/records/content into the asset library for
// each test, and unloads it afterwards.
class RecordsContent : public testing::Test {
protected:
  void SetUp() override {
    ContentReport report;
    SOLibrary::LoadForTests(std::string(VESTREL_FIXTURES_DIR) + "/records/content", report);
    std::string errors;
    for (const auto& issue : report.errors()) {
      errors += issue.ToString() + "\n";
    }
    ASSERT_NE(SOLibrary::GetCardSO("Warrior"), nullptr) << "the records fixture content did not load:\n" << errors;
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
