/*
 * Checks what happens when a signed-in player has a save on the device and another in the cloud:
 * the local one stays, the cloud one replaces it, or the player is asked. Saves are written as
 * JSON from a few counters, the local one set in SaveMaster and the cloud one put in the memory
 * store, before the accounts component syncs them over engine frames. The table covers the
 * decision, the two tests after it cover how the wait for an answer ends, and the last covers
 * which copy the popup recommends.
 */
#include <fmt/format.h>

#include "game/accounts/AccountsFixture.h"
#include "game/saving/data/SaveObject.h"

namespace vestrel::test {
namespace {

// The cases fill this by position: tutorial, player, cards played, gold spent, cards unlocked. The
// hero level comes last because it plays no part in the cases and only marks which copy was
// loaded.
struct Progress {
  int tutorial = 1;
  const char* player = "player-1";
  int cardsPlayed = 0;
  int goldSpent = 0;
  int cardsUnlocked = 0;
  int heroLevel = 1;
};

std::string SaveText(const Progress& p) {
  // Doubled braces are fmt's escape for a literal brace; the single pairs take the arguments in
  // order, hero level second.
  return fmt::format(R"({{"playerData":{{"_tutorialPartsCompleted":{},"_heroLevel":{}}},)"
                     R"("statisticsData":{{"_cardsPlayed":{},"_goldSpent":{},"_amountOfCardsUnlocked":{}}},)"
                     R"("appAndDeviceData":{{"_playerID":"{}"}}}})",
                     p.tutorial, p.heroLevel, p.cardsPlayed, p.goldSpent, p.cardsUnlocked, p.player);
}

enum class Outcome { KeepLocal, TakeCloud, Ask };

struct ConflictCase {
  const char* name;
  std::optional<Progress> cloud;
  Progress local;
  Outcome expected;
};

// GoogleTest finds this by its name and argument type, and so names the case in a failure instead
// of dumping its bytes.
void PrintTo(const ConflictCase& c, std::ostream* os) { *os << c.name; }

class CloudConflictRule : public AccountsFixture, public ::testing::WithParamInterface<ConflictCase> {};

TEST_P(CloudConflictRule, DecidesBetweenTheCopies) {
  const ConflictCase& c = GetParam();
  // The connection check handed over in Make reads this flag, so it must be cleared before the
  // components start.
  online = false;
  Make();
  // The cloud copy is marked by its hero level 9, the local save by 2.
  Progress local = c.local;
  local.heroLevel = 2;
  SaveMaster::SetLocalSaveObject(SaveMaster::ParseSaveObject(SaveText(local)));
  if (c.cloud) {
    Progress cloudProgress = *c.cloud;
    cloudProgress.heroLevel = 9;
    cloud.PutStored(std::string(SaveMaster::CLOUD_SAVE_KEY), SaveText(cloudProgress));
  }
  ASSERT_TRUE(Run(accounts->TryCatchAuthenticationAction(accounts->TryToInitializeTask())));
  // Signed in on the platform only: the rule itself is what runs here.
  auth.SignInAnonymously();
  // The fake answers through the queue that frames pump, so the sign-in counts only after one.
  harness.Frame();
  ASSERT_TRUE(accounts->IsSignedIn());
  int offered = 0;
  AuthenticationManager::CloudDataFound = [&](SaveObject& copy) {
    ++offered;
    EXPECT_EQ(copy.playerData.heroLevel(), 9);
  };
  // The sync routine ends even when the player must be asked. It leaves the local save in place
  // and the waiting flag set; the wait itself belongs to the full sign-in, tested further down.
  ASSERT_TRUE(Run(accounts->LoadAndSyncCloudData()));
  const int heroLevel = SaveMaster::playerData().heroLevel();
  switch (c.expected) {
    case Outcome::KeepLocal:
      EXPECT_EQ(heroLevel, 2);
      EXPECT_EQ(offered, 0);
      EXPECT_FALSE(accounts->awaitingCloudLoadChoice());
      break;
    case Outcome::TakeCloud:
      EXPECT_EQ(heroLevel, 9);
      EXPECT_EQ(offered, 0);
      EXPECT_FALSE(accounts->awaitingCloudLoadChoice());
      break;
    case Outcome::Ask:
      EXPECT_EQ(heroLevel, 2);
      EXPECT_EQ(offered, 1);
      EXPECT_TRUE(accounts->awaitingCloudLoadChoice());
      break;
  }
}

// One counter ahead is enough to ask: 1000 gold against 900 does it although fewer cards were
// played. More unlocked cards alone, 30 against 10, do not. Tutorial progress of 0 settles the
// matter first, keeping the local save when the cloud has none and taking the cloud when the
// device has none. Another player's copy leads to the question even with empty counters.
INSTANTIATE_TEST_SUITE_P(
    Table, CloudConflictRule,
    ::testing::Values(
        ConflictCase{"no cloud copy", std::nullopt, {}, Outcome::KeepLocal},
        ConflictCase{"cloud copy without tutorial progress", Progress{0, "player-1", 90, 9000}, {}, Outcome::KeepLocal},
        ConflictCase{"fresh local game", Progress{3, "player-1"}, Progress{0, "player-1"}, Outcome::TakeCloud},
        ConflictCase{"cloud spent more gold", Progress{1, "player-1", 40, 1000}, Progress{1, "player-1", 50, 900}, Outcome::Ask},
        ConflictCase{"cloud played more cards", Progress{1, "player-1", 60, 900}, Progress{1, "player-1", 50, 900}, Outcome::Ask},
        ConflictCase{"local ahead though the cloud has more cards", Progress{1, "player-1", 40, 800, 30},
                     Progress{1, "player-1", 50, 900, 10}, Outcome::KeepLocal},
        ConflictCase{"equal counters", Progress{1, "player-1", 50, 900}, Progress{1, "player-1", 50, 900}, Outcome::KeepLocal},
        ConflictCase{"another player's copy", Progress{1, "player-2", 0, 0}, Progress{1, "player-1", 50, 900}, Outcome::Ask}));

class CloudChoice : public AccountsFixture {};

TEST_F(CloudChoice, AChoiceNobodyIsShownKeepsTheLocalSaveAfterItsTimeOut) {
  online = false;
  Make();
  SaveMaster::SetLocalSaveObject(SaveMaster::ParseSaveObject(SaveText(Progress{1, "player-1", 1, 1})));
  cloud.PutStored(std::string(SaveMaster::CLOUD_SAVE_KEY), SaveText(Progress{1, "player-2", 5, 5}));
  ASSERT_TRUE(Run(accounts->TryCatchAuthenticationAction(accounts->TryToInitializeTask())));
  // No listener and no popup on this scene: the sign-in goes on to the database login in time.
  driver->Run(accounts->SignInAnonymouslyAsync());
  ASSERT_TRUE(harness.RunUntil([&] { return accounts->awaitingCloudLoadChoice(); }, 5.0));
  // Twenty frames of one second each are not enough to end the wait, and the next check allows up
  // to twenty more. The database login must not happen before then.
  harness.Frames(20, 1.0);
  EXPECT_TRUE(accounts->awaitingCloudLoadChoice());
  EXPECT_FALSE(DatabaseLoginManager::user().has_value());
  ASSERT_TRUE(harness.RunUntil([&] { return driver->done; }, 20.0, 1.0));
  EXPECT_FALSE(accounts->awaitingCloudLoadChoice());
  EXPECT_TRUE(DatabaseLoginManager::user().has_value());
  EXPECT_EQ(SaveMaster::appAndDeviceData().playerID(), "player-1");
}

TEST_F(CloudChoice, APopupOnThisSceneIsOfferedTheChoiceAndItsButtonEndsTheWait) {
  online = false;
  Make();
  auto* display = CloudLoadDisplay::Build(harness.scene(), {});
  harness.Frame();
  SaveMaster::SetLocalSaveObject(SaveMaster::ParseSaveObject(SaveText(Progress{1, "player-1", 10, 10, 3})));
  cloud.PutStored(std::string(SaveMaster::CLOUD_SAVE_KEY), SaveText(Progress{1, "player-1", 20, 20, 3}));
  ASSERT_TRUE(Run(accounts->TryCatchAuthenticationAction(accounts->TryToInitializeTask())));
  driver->Run(accounts->SignInAnonymouslyAsync());
  ASSERT_TRUE(harness.RunUntil([&] { return display->isShown(); }, 5.0));
  EXPECT_TRUE(display->overwriteRecommended());
  EXPECT_FALSE(display->cancelRecommended());
  // Shown to the player: no time-out takes the choice away.
  harness.Frames(60, 1.0);
  EXPECT_TRUE(accounts->awaitingCloudLoadChoice());
  display->Cancel();
  ASSERT_TRUE(harness.RunUntil([&] { return driver->done; }, 5.0));
  EXPECT_FALSE(display->isShown());
  // Cancel keeps the local save with its 10 cards played; the cloud copy has 20.
  EXPECT_EQ(SaveMaster::statisticsData().cardsPlayed(), 10);
}

TEST(CloudLoadDisplayTest, RecommendsTheCopyThatIsFurtherOn) {
  auto make = [](int gold, int cards, int items, int unlocked, int heroes, int levels) {
    return SaveMaster::ParseSaveObject(fmt::format(
        R"({{"statisticsData":{{"_goldSpent":{},"_cardsPlayed":{},"_itemsPurchased":{},"_amountOfCardsUnlocked":{},)"
        R"("_amountOfHeroesUnlocked":{},"_campaignLevelsCleared":{}}}}})",
        gold, cards, items, unlocked, heroes, levels));
  };
  struct Case {
    const char* name;
    std::unique_ptr<SaveObject> a, b;
    bool aFurther;
  } cases[] = {
      {"more gold", make(10, 0, 0, 1, 1, 0), make(5, 0, 0, 1, 1, 0), true},
      {"more items", make(0, 0, 3, 1, 1, 0), make(0, 0, 2, 1, 1, 0), true},
      {"equal", make(5, 5, 5, 5, 1, 5), make(5, 5, 5, 5, 1, 5), false},
      {"more gold but fewer cards unlocked", make(10, 0, 0, 1, 1, 0), make(5, 0, 0, 2, 1, 0), false},
      {"more played but fewer levels", make(0, 9, 0, 1, 1, 0), make(0, 1, 0, 1, 1, 1), false},
  };
  // A copy counts as further on when it leads in some counter and trails in none, so equal copies
  // give false and so does more gold with fewer cards unlocked.
  for (const auto& c : cases) EXPECT_EQ(CloudLoadDisplay::IsSaveObject1MostRecent(*c.a, *c.b), c.aFurther) << c.name;
}

}  // namespace
}  // namespace vestrel::test
