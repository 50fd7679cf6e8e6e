/*
 * Walks the game's scenes by submitting their buttons by name and running frames until the
 * expected scene or screen shows. The long flow test follows a player from login through a
 * campaign battle, its rewards, a maze run and back home, so each step there builds on the state
 * left by the step before. Shorter tests cover the shell parts of the listed scenes, the daily
 * screens of the home map and the review prompt. Progress sits in SaveMaster and content in
 * SOLibrary, so both are prepared before the scene that shows them is loaded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "game/app/LevelManager.h"
#include "game/battle/view/QuitBattleDisplay.h"
#include "game/scenes/ShellPopup.h"
#include "game/scenes/LoginScene.h"
#include "game/scenes/ShellScenes.h"
#include "game/ui/general/FadePanel.h"
#include "game/ui/general/InputBlocker.h"
#include "game/ui/general/KeyInputHandler.h"
#include "game/support/ShellFixture.h"
#include "game/saving/data/AppAndDeviceData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/StatisticsData.h"
#include "game/ui/general/AutoReviewPopup.h"
#include "platform/review/DesktopReviewFlow.h"
#include "platform/storage/PreferenceStore.h"

#include "game/general/CampaignSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/RecordsStartUp.h"
#include "game/saving/data/SaveMaster.h"
#include "game/scenes/HomeDailyScreens.h"
#include "game/scenes/HomeScene.h"
#include "game/scenes/MictlanScene.h"
#include "game/battle/view/BattleResultManager.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/general/GlobalSettingsSO.h"
#include "game/mictlan/MazeGenerator.h"
#include "game/mictlan/MazeTile.h"
#include "game/mictlan/MictlanTab.h"
#include "game/mictlan/Pawn.h"
#include "game/saving/data/EnemyData.h"
#include "game/saving/data/MictlanData.h"
#include "game/ui/GameModeSelector.h"
#include "game/ui/DeckSelectionDisplay.h"
#include "game/ui/DeckSelector.h"
#include "game/ui/RewardsDisplayer.h"
#include "game/action_available/ActionAvailableHandler.h"
#include "game/action_available/ActionAvailableMark.h"
#include "game/card_sale/CardSaleDisplayer.h"
#include "game/login_rewards/LoginRewardsDisplay.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/SettingsData.h"
#include "game/task_screens/NewPlayerBenefitsManager.h"
#include "game/task_screens/TasksDisplay.h"

namespace vestrel::test {
namespace {

// The scenes are registered before each test body runs, so a test can load one by name right away.
// Nothing is loaded yet at that point.
class ShellScenesTest : public ShellFixture {
protected:
  void SetUp() override { RegisterShellScenes(h.scenes(), services); }

  // Submits the button directly instead of aiming a pointer at it, so where it lies on screen
  // plays no part. A failed ASSERT ends only this helper; the calling test goes on to its next
  // line.
  void Press(const std::string& name) {
    engine::GameObject* object = h.scene().Find(name);
    ASSERT_NE(object, nullptr) << name << " in " << h.scenes().activeSceneName();
    auto* button = object->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    engine::PointerEventData tap;
    button->OnSubmit(tap);
  }
  // A scene change takes some frames, so the name is polled up to a limit. Callers wrap the result
  // in ASSERT_TRUE, because everything after it looks up objects of the new scene.
  bool RunUntilScene(const std::string& name) {
    return h.RunUntil([&] { return h.scenes().activeSceneName() == name; }, 3.0);
  }
};

TEST_F(ShellScenesTest, EverySceneHasItsShellParts) {
  for (const std::string& name : ShellSceneNames()) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(h.LoadSceneNow(name));
    auto* level = h.scenes().FindObjectOfType<LevelManager>();
    ASSERT_NE(level, nullptr);
    EXPECT_NE(level->fadePanel(), nullptr);
    EXPECT_NE(h.scenes().FindObjectOfType<InputBlocker>(), nullptr);
    ASSERT_NE(KeyInputHandler::instance(), nullptr);
    // The handler is reached through a static instance, so this also proves that the instance
    // belongs to the scene just loaded and not to the one from the previous turn of the loop.
    EXPECT_EQ(&KeyInputHandler::instance()->gameObject().scene(), &h.scene());
    EXPECT_NE(SfxPlayer::instance(), nullptr);
  }
}

TEST_F(ShellScenesTest, TheFlowCanBeWalkedAndThePopupClosesWithEscape) {
  // Order matters here: the level requirement below is read from the global settings, which exist
  // only once the library is initialized, and the progress has to be in the save before the home
  // map is used.
  RecordsStartUp::Install();
  ASSERT_TRUE(SOLibrary::Initialize(h.resources));
  // Far enough in the campaign for the maze place to open.
  SaveMaster::statisticsData().SetCampaignLevelsCleared(
      SOLibrary::globalSettings()->GetCampaignLevelRequirement(EstablishmentType::Mictlan));
  ASSERT_TRUE(h.LoadSceneNow("Login"));
  // No accounts here: offline play is the way in.
  Press(LOGIN_PLAY_OFFLINE_BUTTON);
  Press(GoButtonName("Home"));
  ASSERT_TRUE(RunUntilScene("Home"));
  h.Frames(30);

  // The inventory opens from the map and the back key closes it.
  auto* inventory = h.scenes().FindObjectOfType<ShellPopup>(/*includeInactive=*/true);
  ASSERT_NE(inventory, nullptr);
  // Taken before the popup opens, so the later checks compare against the listeners the scene
  // already had: more while it is open, exactly this many once it has closed.
  const int listeners = KeyInputHandler::instance()->escapeListenerCount();
  Press(INVENTORY_BUTTON);
  EXPECT_TRUE(inventory->isOpen());
  EXPECT_GT(KeyInputHandler::instance()->escapeListenerCount(), listeners);
  h.Frames(20);  // opened, backdrop dark
  Frame({engine::Key::Escape});
  EXPECT_TRUE(h.RunUntil([&] { return !inventory->isOpen(); }, 1.0));
  EXPECT_EQ(KeyInputHandler::instance()->escapeListenerCount(), listeners);

  // The village square opens the campaign map, whose level 1 preview starts "Battlefield".
  Press("Campaign");
  // The tab number is static, so it outlives the home scene. That is how the scene can come back
  // on the campaign tab after the battle further down.
  EXPECT_EQ(GameModeSelector::lastTabNr(), GameModeSelector::CAMPAIGN_INDEX);
  Press("Level 1");
  // The preview's deck picker opens the home scene's deck list, and the deck chosen there comes back.
  {
    // This search leaves out inactive objects, unlike the ones that pass includeInactive, so a
    // picker on a hidden screen is not counted.
    const std::vector<DeckSelector*> shown = h.scene().FindObjectsOfType<DeckSelector>();
    ASSERT_EQ(shown.size(), 1u) << "only the preview's picker is on screen";
    auto* decks = h.scenes().FindObjectOfType<DeckSelectionDisplay>(/*includeInactive=*/true);
    ASSERT_NE(decks, nullptr);
    ASSERT_FALSE(decks->isOpen());
    engine::PointerEventData tap;
    shown.front()->gameObject().GetComponent<engine::Button>()->OnSubmit(tap);
    h.Frames(30);
    EXPECT_TRUE(decks->isOpen());
    // Deck 2 shows that the choice travels from the list back to the picker. Choosing 1 afterwards
    // puts the picker on deck 1 before the fight starts.
    decks->DeckSelected(2);
    h.Frames(30);
    EXPECT_EQ(shown.front()->deckNrSelected(), 2);
    decks->DeckSelected(1);
    h.Frames(30);
  }
  Press(FIGHT_BUTTON);
  ASSERT_TRUE(RunUntilScene("Battlefield"));
  // The scene the battle was started from is remembered here, and quitting the battle leads back
  // to it.
  EXPECT_EQ(LevelManager::previousSceneName(), "Home");
  EXPECT_TRUE(LevelManager::hasVictoryAction());
  h.Frames(30);
  // A won battle parks its gold; back home the rewards popup shows it.
  LevelManager::EvaluateBattleResult(true);
  EXPECT_TRUE(SaveMaster::inventory().hasBattleRewards());
  auto* quit = h.scenes().FindObjectOfType<QuitBattleDisplay>(/*includeInactive=*/true);
  ASSERT_NE(quit, nullptr);
  quit->Quit();
  ASSERT_TRUE(RunUntilScene("Home"));
  h.Frames(5);
  auto* rewards = h.scenes().FindObjectOfType<RewardsDisplayer>(/*includeInactive=*/true);
  ASSERT_NE(rewards, nullptr);
  EXPECT_TRUE(rewards->isOpen());
  EXPECT_EQ(SaveMaster::inventory().unclaimedRewards().size(), 1u);
  EXPECT_EQ(GameModeSelector::lastTabNr(), GameModeSelector::CAMPAIGN_INDEX) << "back to the tab it left";
  // Read while the reward is still unclaimed, so it does not contain it yet. With 50 gold held and
  // a reward of 20, the claim has to end at exactly 70; adding the reward twice would give 90.
  const int gold = SaveMaster::inventory().GetItemAmount(*SOLibrary::gold());
  ASSERT_NE(SOLibrary::campaignSettings(), nullptr);
  const std::vector<ItemData> levelReward = SOLibrary::campaignSettings()->GetLevelRewards(1, 1);
  // The comparison after the claim uses only the first entry, so the level must have a single
  // reward. It also matches the one unclaimed reward counted above.
  ASSERT_EQ(levelReward.size(), 1u);
  Press(CLAIM_BUTTON);
  EXPECT_EQ(SaveMaster::inventory().GetItemAmount(*SOLibrary::gold()), gold + levelReward.front().amount());

  // The maze place of the map opens the entrance in its tab, and a run starts from it.
  h.scenes().FindObjectOfType<GameModeSelector>()->ShowHomeTab();
  Press("Mictlan");
  auto* entrance = h.scenes().FindObjectOfType<MictlanTab>(/*includeInactive=*/true);
  ASSERT_NE(entrance, nullptr);
  EXPECT_TRUE(h.scene().Find("Mictlan Entrance")->activeInHierarchy());
  EXPECT_FALSE(h.scene().Find("Home Map")->activeSelf());
  // Its deck button opens the home scene's deck list, and the choice is kept under the maze's key.
  auto* deckList = h.scenes().FindObjectOfType<DeckSelectionDisplay>(/*includeInactive=*/true);
  ASSERT_NE(deckList, nullptr);
  ASSERT_FALSE(deckList->isOpen());
  Press("Next Deck");
  h.Frames(30);
  EXPECT_TRUE(deckList->isOpen());
  deckList->DeckSelected(1);
  h.Frames(30);
  // The default of 0 differs from the chosen deck, so reading 1 proves that the key was really
  // written.
  EXPECT_EQ(SaveMaster::preferences().GetInt(MictlanTab::DECK_SELECTOR_KEY, 0), 1);
  EXPECT_EQ(entrance->deckNrSelected(), 1);
  ASSERT_TRUE(entrance->enterInteractable());
  Press("Enter Mictlan");
  ASSERT_TRUE(RunUntilScene("Mictlan"));
  EXPECT_GE(SaveMaster::mictlanData().currentFloor(), 1);
  auto* pawn = h.scenes().FindObjectOfType<Pawn>();
  ASSERT_NE(pawn, nullptr);
  // The pawn does not accept movement as soon as the scene is there. A request made earlier could
  // not be relied on to start the walk.
  ASSERT_TRUE(h.RunUntil([&] { return pawn->movementAllowed(); }, 5.0));

  // An enemy beside the pawn: the maze battle, won, leads back into the maze.
  MazeTile& here = *pawn->currentMazeTile();
  MazeGenerator& maze = *pawn->mazeGenerator();
  // Any open side but the floor's exit, which would take the pawn down a floor first.
  MovementDirection direction = MovementDirection::None;
  MazeTile* next = nullptr;
  // Each row holds the wall flag of one side, the direction to request and the step to the
  // neighbour. Up raises y, so from tile (2, 3) it leads to (2, 4) and Right to (3, 3).
  const std::array<std::tuple<bool, MovementDirection, int, int>, 4> sides{{
      {here.rightWallPresent(), MovementDirection::Right, 1, 0},
      {here.leftWallPresent(), MovementDirection::Left, -1, 0},
      {here.topWallPresent(), MovementDirection::Up, 0, 1},
      {here.bottomWallPresent(), MovementDirection::Down, 0, -1},
  }};
  for (const auto& [wall, side, dx, dy] : sides) {
    // A walled side yields no tile, and so may a position the maze does not have; both are passed
    // over. The maze is generated, so the first usable side can differ from run to run.
    MazeTile* tile = wall ? nullptr : maze.At(here.x() + dx, here.y() + dy);
    if (tile != nullptr && !tile->isEndingTile()) {
      direction = side;
      next = tile;
      break;
    }
  }
  ASSERT_NE(next, nullptr);
  next->mazeTileData().SetItem(ItemData());  // an item or chest there would come first
  next->mazeTileData().SetChest(std::nullopt);
  next->mazeTileData().SetEnemy(EnemyData(2, 0.0f, 10));
  pawn->RequestMovement(direction);
  // The request is withdrawn straight after it was made. The step already begun is still finished,
  // which isWalking confirms, but no further one is asked for.
  pawn->StopMovementRequest();
  ASSERT_TRUE(pawn->isWalking());
  ASSERT_TRUE(RunUntilScene("Battlefield")) << "floor " << SaveMaster::mictlanData().currentFloor()
                                            << ", arrived " << (pawn->currentMazeTile() == next);
  EXPECT_EQ(CombatSettings::gameMode(), GameMode::Mictlan);
  EXPECT_EQ(LevelManager::previousSceneName(), "Mictlan");
  h.Frames(30);
  auto* judge = h.scenes().FindObjectOfType<BattleResultManager>();
  ASSERT_NE(judge, nullptr);
  // The victory is processed first so that its rewards are stored by the time the maze scene loads
  // and shows them.
  judge->ProcessVictory();
  judge->LeaveBattle();
  ASSERT_TRUE(RunUntilScene("Mictlan"));
  h.Frames(30);
  EXPECT_GE(SaveMaster::mictlanData().currentFloor(), 1) << "the run goes on";
  // The battle's rewards wait in the rewards popup and join the items once claimed.
  auto* popup = h.scenes().FindObjectOfType<RewardsDisplayer>(/*includeInactive=*/true);
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->isOpen());
  ASSERT_FALSE(popup->shownRewards().empty());
  // A copy, because the popup's list is not to be relied on after the claim, while the item and
  // amount are needed for the last comparison.
  const ItemData firstReward = popup->shownRewards().front();
  const int heldBefore = SaveMaster::inventory().GetItemAmount(*firstReward.itemSO());
  EXPECT_EQ(SaveMaster::inventory().unclaimedRewards().size(), popup->shownRewards().size());
  Press(CLAIM_BUTTON);
  h.Frames(40);
  EXPECT_FALSE(popup->isOpen());
  EXPECT_EQ(SaveMaster::inventory().GetItemAmount(*firstReward.itemSO()), heldBefore + firstReward.amount());
  EXPECT_TRUE(SaveMaster::inventory().unclaimedRewards().empty());

  // Leaving the maze keeps the run; home shows the entrance with it to continue.
  Press(MICTLAN_LEAVE_BUTTON);
  ASSERT_TRUE(RunUntilScene("Home"));
  h.Frames(5);
  // Looked up again because the home scene was loaded anew. The earlier pointer belongs to the
  // home scene that was left when the run started.
  entrance = h.scenes().FindObjectOfType<MictlanTab>(/*includeInactive=*/true);
  ASSERT_NE(entrance, nullptr);
  EXPECT_TRUE(entrance->runInProgress());
  // The selector's tab and the library are static and would otherwise carry over into the next
  // test of the same process.
  GameModeSelector::ResetStatics();
  SOLibrary::Reset();
}

TEST_F(ShellScenesTest, TheDailyScreensOpenFromTheMapAndCloseAgain) {
  RecordsStartUp::Install();
  ASSERT_TRUE(SOLibrary::Initialize(h.resources));
  // Past the tutorial: the benefits button shows and a new day opens the login rewards by itself.
  SaveMaster::playerData().SetTutorialCompleted();
  ASSERT_TRUE(h.LoadSceneNow("Home"));
  h.Frames(30);

  auto* tasks = h.scenes().FindObjectOfType<TasksDisplay>(/*includeInactive=*/true);
  auto* login = h.scenes().FindObjectOfType<LoginRewardsDisplay>(/*includeInactive=*/true);
  auto* sale = h.scenes().FindObjectOfType<CardSaleDisplayer>(/*includeInactive=*/true);
  auto* benefits = h.scenes().FindObjectOfType<NewPlayerBenefitsManager>(/*includeInactive=*/true);
  ASSERT_NE(tasks, nullptr);
  ASSERT_NE(login, nullptr);
  ASSERT_NE(sale, nullptr);
  ASSERT_NE(benefits, nullptr);
  EXPECT_TRUE(login->gameObject().activeInHierarchy()) << "the first day's reward shows itself";
  // The login rewards opened by themselves and must be closed first, since the loop below requires
  // every screen to start hidden.
  Press(LOGIN_REWARDS_CLOSE_BUTTON);
  EXPECT_TRUE(h.RunUntil([&] { return !login->gameObject().activeInHierarchy(); }, 1.0));
  // Pairs a map button with its screen and that screen's close button. The screen pointers stay
  // valid through the loop because the home scene is not reloaded.
  struct Case {
    const char* open;
    const char* close;
    engine::GameObject* screen;
  };
  const Case cases[] = {
      {TASKS_BUTTON, TASKS_CLOSE_BUTTON, &tasks->gameObject()},
      {LOGIN_REWARDS_BUTTON, LOGIN_REWARDS_CLOSE_BUTTON, &login->gameObject()},
      {CARD_SALE_BUTTON, CARD_SALE_CLOSE_BUTTON, &sale->gameObject()},
      {CARD_PACKS_BUTTON, CARD_PACKS_CLOSE_BUTTON, h.scene().Find("Card Packs Screen")},
      {"New Player Benefits", BENEFITS_CLOSE_BUTTON, &benefits->gameObject()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.open);
    ASSERT_FALSE(c.screen->activeInHierarchy());
    Press(c.open);
    h.Frames(20);
    EXPECT_TRUE(c.screen->activeInHierarchy());
    Press(c.close);
    EXPECT_TRUE(h.RunUntil([&] { return !c.screen->activeInHierarchy(); }, 1.0));
  }

  // Each marked button's handler is live and owns its dot; the marks setting switches them all off.
  for (const char* name : {TASKS_BUTTON, CARD_SALE_BUTTON, "New Player Benefits"}) {
    SCOPED_TRACE(name);
    engine::GameObject* button = h.scene().Find(name);
    ASSERT_NE(button, nullptr);
    auto* handler = button->GetComponent<ActionAvailableHandler>();
    ASSERT_NE(handler, nullptr);
    engine::GameObject* mark = button->FindChild(ACTION_MARK);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(&handler->mark()->gameObject(), mark);
    const auto& live = ActionAvailableHandler::handlers();
    EXPECT_NE(std::find(live.begin(), live.end(), handler), live.end());
    // The action is reported as available both times, so only the setting differs: with marks
    // enabled the dot shows, with marks disabled it stays hidden.
    handler->UpdateUI(true);
    EXPECT_TRUE(mark->activeSelf());
    SaveMaster::settingsData().EnableActionAvailableMark(false);
    handler->UpdateUI(true);
    EXPECT_FALSE(mark->activeSelf());
    // Switched on again for the next button of the loop, whose first check expects a visible dot.
    SaveMaster::settingsData().EnableActionAvailableMark(true);
  }

  // A campaign benefit's go button leads to the campaign tab.
  EXPECT_EQ(HOME_PLACES[static_cast<std::size_t>(HomePlaceOfTaskKind("ClearCampaignLevelNPBTaskSO"))].name,
            std::string("Campaign"));
  // A task kind without a place on the map gives -1, so a caller has to test for it before using
  // the result as an index.
  EXPECT_EQ(HomePlaceOfTaskKind("OpenCardDetailTaskSO"), -1);
  GameModeSelector::ResetStatics();
  SOLibrary::Reset();
}

// With the app's review flow the home screen asks a player who has come far for a rating, once;
// the other scenes never do.
class ShellReviewTest : public ShellFixture {
protected:
  void SetUp() override {
    // The flow goes into the services before the scenes are registered with them, so the home
    // scene can be built with its review popup.
    services.reviewFlow = &flow;
    RegisterShellScenes(h.scenes(), services);
  }
  platform::DesktopReviewFlow flow{{}};
};

TEST_F(ShellReviewTest, HomeAsksOnceForARatingTheOtherScenesNever) {
  // Six cleared levels are enough for the prompt. They are set before the login scene loads, so
  // its count of zero shows that this scene does not ask even when the player qualifies.
  SaveMaster::statisticsData().SetCampaignLevelsCleared(6);
  ASSERT_TRUE(h.LoadSceneNow("Login"));
  h.Frames(5);
  EXPECT_EQ(flow.promptsShown(), 0);
  ASSERT_TRUE(h.LoadSceneNow("Home"));
  ASSERT_NE(h.scene().Find(SCENE_SYSTEMS)->GetComponent<AutoReviewPopup>(), nullptr);
  h.Frames(5);
  EXPECT_EQ(flow.promptsShown(), 1);
  EXPECT_TRUE(SaveMaster::appAndDeviceData().inAppReviewShown());
  // Going through another scene builds the home scene and its popup afresh, so what prevents a
  // second prompt cannot be a member of the old popup; the flag checked above is kept in the save.
  ASSERT_TRUE(h.LoadSceneNow("Login"));
  ASSERT_TRUE(h.LoadSceneNow("Home"));
  h.Frames(5);
  EXPECT_EQ(flow.promptsShown(), 1);
}

}  // namespace
}  // namespace vestrel::test
