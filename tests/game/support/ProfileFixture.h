/*
 * Gives record tests a complete player: an empty save, installed start-up steps and the small
 * content library, all rebuilt for each test because they live in static state. The lookup helpers
 * report a missing name as a test failure at once, so a typo in a test does not pass unnoticed.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/cards/CardSO.h"
#include "game/cards/HeroSO.h"
#include "game/general/SOLibrary.h"
#include "game/saving/data/CardProgressData.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/RecordsStartUp.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/SaveRequester.h"
#include "game/support/LibraryFixture.h"
#include "game/utilities/TimeSystem.h"

namespace vestrel::test {

// Counts the save requests the records send.
class CountingSaveRequester : public SaveRequester {
public:
  void RequestLocalSave() override { ++localSaves; }
  void RequestFullSave() override { ++fullSaves; }
  int localSaves = 0;
  int fullSaves = 0;
};

// A fresh save, the records' start-up steps installed, and the minimal content loaded: the player
// as the game has them right after the library started. Everything is undone afterwards.
class ProfileTest : public testing::Test {
protected:
  void SetUp() override {
    SaveMaster::Reset();
    CardProgressData::NewCardUnlocked.Clear();
    RecordsStartUp::Install();
    ASSERT_TRUE(test::LoadFixtureLibrary(MinimalContentRoot()));
    // Set last, so the counts begin at zero for the test and leave out anything requested during
    // set-up.
    SaveMaster::SetSaveRequester(&saves);
  }
  void TearDown() override {
    TimeSystem::ResetStatics();
    // The requester is a member of this fixture, so the static hub has to let go of it before the
    // fixture is destroyed.
    SaveMaster::SetSaveRequester(nullptr);
    RecordsStartUp::Uninstall();
    SOLibrary::Reset();
    CardProgressData::NewCardUnlocked.Clear();
    SaveMaster::Reset();
  }

  static PlayerData& player() { return SaveMaster::playerData(); }
  static const CardSO& Card(const std::string& name) {
    const CardSO* card = SOLibrary::GetCardSO(name);
    if (card == nullptr) {
      ADD_FAILURE() << "no fixture card " << name;
      // A reference has to be returned, so after recording the failure the test goes on with
      // another card instead of a null one.
      card = SOLibrary::GetAllPlayableCardSOs().front();
    }
    return *card;
  }
  static const HeroSO* Hero(const std::string& name) {
    const HeroSO* hero = SOLibrary::GetHeroSO(name);
    // This failure does not end the test, so the caller can still receive null.
    EXPECT_NE(hero, nullptr) << "no fixture hero " << name;
    return hero;
  }
  static CardProgressData& Progress(const std::string& name) {
    CardProgressData* progress = player().GetCardProgressData(name);
    if (progress == nullptr) {
      ADD_FAILURE() << "no progress record of " << name;
      static CardProgressData none;
      return none;
    }
    return *progress;
  }

  CountingSaveRequester saves;
};

}  // namespace vestrel::test
