/*
 * Drives the arena tab through a real scene against an in-process database and reads the results
 * off the objects on screen. Each test first writes a week's bucket of players, then loads the
 * scene and pumps frames until the database work has settled, and from there clicks rows or shows
 * the result screen. The fixture controls the clock, the user id and the online state, which the
 * tab reaches through the time system and callbacks. Saved data, the week and the version check
 * live in statics, so they are reset around every test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/arena/DatabaseVersionValidator.h"
#include "game/arena_screens/ArenaPlayerDisplay.h"
#include "game/arena_screens/ArenaTab.h"
#include "game/arena_screens/BattleFinishedScreen.h"
#include "game/arena_screens/DetailedArenaPlayerDisplay.h"
#include "game/arena_screens/RankChangeDisplay.h"
#include "game/general/GlobalSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/items/ItemSO.h"
#include "game/saving/data/ArenaData.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/RecordFacts.h"
#include "game/saving/data/SaveMaster.h"
#include "game/support/LibraryFixture.h"
#include "game/ui/DeckSelector.h"
#include "game/ui/ItemRequirement.h"
#include "game/ui/general/ScreenCanvas.h"
#include "game/utilities/ColorPalette.h"
#include "game/utilities/MemoryTrustedTimeStore.h"
#include "game/utilities/TextColor.h"
#include "game/utilities/TimeSystem.h"
#include "platform/online/FakeRealtimeDb.h"
#include "support/EngineHarness.h"

namespace vestrel {
namespace {

using nlohmann::json;

// Searches depth first and returns the first object with exactly this name, or null; the parent
// itself is not considered. Inactive objects are found too, so callers can check activeSelf on
// them. Where a name occurs more than once, start from a narrower parent.
const engine::GameObject* Find(const engine::GameObject& parent, std::string_view name) {
  for (const auto& child : parent.children()) {
    if (child->name() == name) return child.get();
    if (const engine::GameObject* found = Find(*child, name)) return found;
  }
  return nullptr;
}

std::string Green(int change) {
  return ColorPalette::GetTextColor(TextColor::Green_Nephritis) + " (+" + std::to_string(change) + ")" +
         ColorPalette::colorEnd();
}
// Takes the size of the drop without its sign, since the minus is part of the text: a change of
// -10 is expected as Red(10).
std::string Red(int change) {
  return ColorPalette::GetTextColor(TextColor::Red_Pomegranate) + " (-" + std::to_string(change) + ")" +
         ColorPalette::colorEnd();
}

// The sign alone picks the colour, and a change of 0 adds nothing to the number. For a rank, a
// positive change means a climb, so the caller has to pass the old rank minus the new one.
TEST(RankChangeDisplay, ChangesInGreenUpAndRedDown) {
  struct Case {
    int value, change;
    std::string expected;
  };
  for (const Case& c : std::vector<Case>{{9, 3, "9" + Green(3)}, {1005, -10, "1005" + Red(10)}, {12, 0, "12"},
                                         {40, -7, "40" + Red(7)}}) {
    EXPECT_EQ(RankChangeDisplay::GetRankValueString(c.value, c.change), c.expected);
    EXPECT_EQ(RankChangeDisplay::GetArenaScoreString(c.value, c.change), c.expected);
  }
  // Rank 0 stands for having no rank and is shown as a dash.
  EXPECT_EQ(ArenaPlayerDisplay::RankText(0), "-");
  EXPECT_EQ(ArenaPlayerDisplay::RankText(7), "7");
}

// The arena tab on the in-process database, in a scene of its own: a Wednesday of 00_2026_2.
class ArenaTabTest : public test::MinimalLibraryTest {
protected:
  MemoryTrustedTimeStore clock;
  platform::FakeRealtimeDb db;
  std::string uid = "uidA";
  bool online = true;
  // Members are destroyed in reverse order, so the harness goes before the database, the user id
  // and the online flag that its scene refers to. Keep it declared after them.
  test::EngineHarness h;
  // Not owned: the scene builder sets it when the scene is loaded, so it is null until Open has
  // run.
  ArenaTab* tab = nullptr;

  void SetUp() override {
    test::MinimalLibraryTest::SetUp();
    SaveMaster::Reset();
    TimeSystem::ResetStatics();
    TimeSystem::SetTrustedTimeStore(&clock);
    // 14 January 2026 lies in the week of Monday the 12th, the second Monday of the year. The
    // database's current week below and the path in MakeBucket spell out the same key, so the
    // three must change together.
    clock.SetLastSavedDateTime(DateTime(2026, 1, 14, 12));
    DatabaseVersionValidator::ResetStatics();
    db.callerUid = uid;
    db.currentWeek = "00_2026_2";
    db.Write("minVersion", 1300);
    h.scenes().RegisterScene("Arena", [this](engine::Scene& scene) {
      engine::GameObject* root = MakeScreenCanvas(scene, "Home", engine::Vector2{1080.0f, 1920.0f}, 0);
      ArenaTab::Services services;
      services.db = &db;
      services.server = &db;
      // Callbacks rather than copies: a test can change the user or go offline after the tab has
      // been built, and the tab sees it at its next query.
      services.userId = [this] { return uid; };
      services.isOnline = [this] { return online; };
      tab = ArenaTab::BuildTab(scene, root, services)->GetComponent<ArenaTab>();
    });
  }
  void TearDown() override {
    tab = nullptr;
    DatabaseVersionValidator::ResetStatics();
    TimeSystem::ResetStatics();
    SaveMaster::Reset();
    test::MinimalLibraryTest::TearDown();
  }
  // One frame may start database work whose answer leads to more, so frames and pending work take
  // turns until a round runs nothing and the manager is idle. RunPending stands first in the
  // condition because it must run every time. The limit of 50 rounds keeps work that never settles
  // from hanging the test. It needs a loaded tab.
  void Pump() {
    for (int i = 0; i < 50; ++i) {
      h.Frame();
      if (db.RunPending() == 0 && !tab->manager()->readWriteBusy()) break;
    }
  }
  void Open() {
    ASSERT_TRUE(h.LoadSceneNow("Arena"));
    ASSERT_NE(tab, nullptr);
    Pump();
  }
  // Seven others around the player (position 3 of 8), highest score first.
  void MakeBucket(int size, int own) {
    // The player's defence as an earlier sync of the week saved it.
    const GlobalSettingsSO& global = *SOLibrary::globalSettings();
    SaveMaster::arenaData().SetLastSavedCardSONames(global.GetStartingDeckCardSONames(), global.startingHero(), 0);
    for (int p = 0; p < size; ++p) {
      // The player takes the place numbered `own`, counted from 0. MakeBucket(8, 3) gives the
      // player 2000 - 30 = 1970 points and so rank 4. The others are named p0, p1 and so on by
      // position, and the tests look them up by these ids.
      const std::string who = p == own ? uid : "p" + std::to_string(p);
      json record{{"_arenaScore", 2000 - 10 * p},
                  {"_displayName", "Player " + std::to_string(p)},
                  {"_heroName", "Itzel"},
                  {"_heroLevel", 2}};
      db.Write("arenaServers/00_2026_2/server_1/" + who, record);
    }
  }
  void PutDefence(const std::string& who) {
    // Exactly twenty cards, because a record built from any other number has an empty user id. The
    // defence is stored as one JSON text, not as a tree of children.
    const std::vector<std::string> names(20, "Warrior");
    const auto cards = RecordFacts::CardNamesToCardData(&names, SaveMaster::playerData());
    db.Write("arenaDefenceSetups/" + who,
             ArenaUserData(cards, SOLibrary::GetHeroSO("Itzel"), 0, ArenaOwnFacts{who, who, 1, 1000}).ToJsonText());
  }
  // A missing object or text component gives a marker instead of an empty string, so a renamed
  // child fails visibly in a comparison.
  static std::string Text(const engine::GameObject& row, const char* child) {
    const engine::GameObject* object = Find(row, child);
    const auto* text = object != nullptr ? object->GetComponent<engine::Text>() : nullptr;
    return text != nullptr ? text->text() : std::string("<none>");
  }
};

TEST_F(ArenaTabTest, RowsFollowTheBucketAndTheOwnRowGlows) {
  MakeBucket(8, 3);
  Open();
  ASSERT_FALSE(tab->errorHasOccurred());
  EXPECT_TRUE(tab->onlineShown());
  std::vector<std::string> names;
  for (ArenaPlayerDisplay* row : tab->topPlayersDisplays()) {
    // The tab may hold more row objects than there are players; the unused ones are inactive and
    // must not be counted.
    if (!row->gameObject().activeSelf()) continue;
    names.push_back(Text(row->gameObject(), "Rank") + ":" + Text(row->gameObject(), "Score"));
    EXPECT_FALSE(row->allowBattleOption()) << "rankings rows never offer a battle";
    const engine::GameObject* glow = Find(row->gameObject(), "Glow");
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->activeSelf(), row->arenaUserData().userId() == uid);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"1:2000", "2:1990", "3:1980", "4:1970", "5:1960", "6:1950", "7:1940",
                                             "8:1930"}));
  EXPECT_TRUE(tab->thisPlayerDisplay()->gameObject().activeSelf());
  EXPECT_TRUE(tab->thisPlayerDisplay()->allowBattleOption());
  EXPECT_EQ(Text(tab->thisPlayerDisplay()->gameObject(), "Rank"), "4");
  int opponents = 0;
  for (ArenaPlayerDisplay* row : tab->playersToBattleDisplays()) {
    if (!row->gameObject().activeSelf()) continue;
    ++opponents;
    EXPECT_TRUE(row->allowBattleOption());
    EXPECT_NE(row->arenaUserData().userId(), uid);
  }
  // Seven others are in the bucket, but only five are offered for battle.
  EXPECT_EQ(opponents, 5);
  EXPECT_FLOAT_EQ(tab->rankingsScrollOffset(), 2 * 140.0f) << "eight rows: two below the sixth";
}

TEST_F(ArenaTabTest, ThePopupOffersABattleOnlyWhereItMay) {
  MakeBucket(4, 1);
  PutDefence("p0");
  Open();
  Inventory& inventory = SaveMaster::inventory();
  const ItemSO* entry = tab->entryCostItem();
  ASSERT_NE(entry, nullptr) << "the settings name the entry item";
  DetailedArenaPlayerDisplay* popup = tab->detailedArenaPlayerDisplay();

  // The own row: a test battle, no entry cost shown, usable without entry items.
  tab->thisPlayerDisplay()->BackgroundClick();
  Pump();
  ASSERT_TRUE(popup->gameObject().activeSelf());
  EXPECT_TRUE(popup->isThisPlayer());
  EXPECT_TRUE(Find(popup->gameObject(), "Test Battle")->activeSelf());
  EXPECT_FALSE(popup->itemRequirement()->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(Find(popup->gameObject(), "Body")->rectTransform()->sizeDelta().y,
                  DetailedArenaPlayerDisplay::BASE_HEIGHT);
  EXPECT_EQ(inventory.GetItemAmount(*entry), 0);
  // The player owns no entry items at this point, so the button may depend on the deck alone. The
  // check compares the two and does not assume that the selected deck is valid.
  EXPECT_EQ(popup->battleButtonInteractable(), popup->deckSelector()->deckIsValid());
  // Hidden again before the next click, so that the popup being active afterwards shows that this
  // click opened it.
  popup->Hide();

  // A rankings row: the deck only, the short popup.
  ArenaPlayerDisplay* top = tab->topPlayersDisplays()[0];
  ASSERT_EQ(top->arenaUserData().userId(), "p0");
  top->BackgroundClick();
  Pump();
  ASSERT_TRUE(popup->gameObject().activeSelf());
  EXPECT_FALSE(Find(popup->gameObject(), "Battle")->activeSelf());
  EXPECT_FALSE(popup->itemRequirement()->gameObject().activeSelf());
  EXPECT_FALSE(Find(popup->gameObject(), "Test Battle")->activeSelf());
  EXPECT_FLOAT_EQ(Find(popup->gameObject(), "Body")->rectTransform()->sizeDelta().y,
                  DetailedArenaPlayerDisplay::REDUCED_HEIGHT);
  popup->Hide();

  // An opponent without a stored defence: the error panel, no popup.
  ArenaPlayerDisplay* missing = nullptr;
  for (ArenaPlayerDisplay* row : tab->playersToBattleDisplays()) {
    // Only p0 was given a defence above, so p2 is an opponent whose lookup finds nothing. The row
    // is searched by id because the order of the opponents is not taken for granted.
    if (row->gameObject().activeSelf() && row->arenaUserData().userId() == "p2") missing = row;
  }
  ASSERT_NE(missing, nullptr);
  missing->BackgroundClick();
  Pump();
  EXPECT_FALSE(popup->gameObject().activeSelf());
  EXPECT_TRUE(tab->errorHasOccurred());
  EXPECT_FALSE(tab->onlineShown());
  EXPECT_FALSE(tab->offlineShown());
  online = false;
  tab->SetOnlineOfflineUI();
  EXPECT_FALSE(tab->offlineShown()) << "the error panel stands over both";
  // Clearing the error brings up the panel for the current state without another refresh: the
  // offline one, since `online` is still false.
  tab->SetErrorUI(false);
  EXPECT_TRUE(tab->offlineShown());
}

// The ranks before the battle are 12 and 8, and 9 and 10 after it, so the player climbs 12 - 9 = 3
// and the enemy drops 10 - 8 = 2. The score changes match the stored increases, 1000 + 15 and 1000
// - 10.
TEST_F(ArenaTabTest, TheResultScreenShowsBothLinesAndPaysTheTokens) {
  MakeBucket(3, 1);
  Open();
  ArenaData& arena = SaveMaster::arenaData();
  ArenaUserData playerBefore("uidA", "Me", "Itzel", 1, 1000, 0, {});
  playerBefore.SetOfflineRank(12);
  ArenaUserData enemyBefore("p0", "Them", "Itzel", 1, 1000, 0, {});
  enemyBefore.SetOfflineRank(8);
  arena.SetDataBeforeBattle(playerBefore, enemyBefore);
  arena.SetPlayerScoreIncrease(15);
  arena.SetEnemyScoreIncrease(-10);
  const ItemSO* token = SOLibrary::arenaToken();
  ASSERT_NE(token, nullptr);
  // 174 is what the default settings pay for a gain of 15.
  const ItemData tokens(*token, 174);
  arena.SetBattleRewards(std::span<const ItemData>(&tokens, 1));
  // Taken before the screen is shown, so the difference measured below is what showing it paid
  // out.
  const int owned = SaveMaster::inventory().GetItemAmount(*token);

  ArenaUserData playerNow("uidA", "Me", "Itzel", 1, 1015, 0, {});
  playerNow.SetOfflineRank(9);
  ArenaUserData enemyNow("p0", "Them", "Itzel", 1, 990, 0, {});
  enemyNow.SetOfflineRank(10);
  BattleFinishedScreen* screen = tab->battleFinishedScreen();
  screen->Show(playerNow, enemyNow);
  ASSERT_TRUE(screen->shown());
  const engine::GameObject& root = screen->gameObject();
  EXPECT_TRUE(Find(root, "Victory")->activeSelf());
  EXPECT_FALSE(Find(root, "Defeat")->activeSelf());
  // Both lines have children called Rank and Score, so each line is found first and searched by
  // itself; from the root, the first match would answer for both.
  const engine::GameObject& player = *Find(root, "Player");
  const engine::GameObject& enemy = *Find(root, "Opponent");
  EXPECT_EQ(Text(player, "Rank"), "9" + Green(3));
  EXPECT_EQ(Text(player, "Score"), "1015" + Green(15));
  EXPECT_EQ(Text(enemy, "Rank"), "10" + Red(2));
  EXPECT_EQ(Text(enemy, "Score"), "990" + Red(10));
  EXPECT_EQ(SaveMaster::inventory().GetItemAmount(*token), owned + 174);
  // Paying empties the stored rewards, so nothing is left there to be paid a second time.
  EXPECT_TRUE(arena.arenaRewardItems().empty()) << "paid once";
}

}  // namespace
}  // namespace vestrel
