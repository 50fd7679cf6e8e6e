/*
 * Runs the task and login-reward screens on a headless engine, taps their rows and tiles by
 * calling the click handlers, and checks what is drawn against the save. Each test builds a screen
 * under the canvas made in SetUp, shows it, steps frames and then reads both the widgets and the
 * records behind them. The save singletons are the shared state: the tests move a counter or claim
 * a reward there and look for the effect on screen. Time comes from a settable store, so midnight
 * is crossed by setting a new date and raising the tick by hand.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/general/SOLibrary.h"
#include "game/login_rewards/LoginReward.h"
#include "game/login_rewards/LoginRewardsDisplay.h"
#include "game/saving/data/AchievementsData.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/StatisticsData.h"
#include "game/saving/data/TaskData.h"
#include "game/support/ProfileFixture.h"
#include "game/task_screens/NewPlayerBenefitsManager.h"
#include "game/task_screens/TaskDisplay.h"
#include "game/task_screens/TaskDisplayNPB.h"
#include "game/task_screens/TasksDisplay.h"
#include "game/task_screens/TasksScreen.h"
#include "game/action_available/ActionAvailableHandler.h"
#include "game/ui/ItemBox.h"
#include "game/ui/general/RefreshInText.h"
#include "game/ui/general/ScreenCanvas.h"
#include "game/utilities/MemoryTrustedTimeStore.h"
#include "game/utilities/TimeSystem.h"
#include "support/EngineHarness.h"

namespace vestrel {
namespace {

class TasksDisplayTest : public test::ProfileTest {
protected:
  // The base profile comes first, then the time statics are cleared, and only then is the clock
  // installed, so each test body starts on 3 June 2026.
  void SetUp() override {
    test::ProfileTest::SetUp();
    TimeSystem::ResetStatics();
    TimeSystem::SetTrustedTimeStore(&clock);
    root = MakeScreenCanvas(h.scene(), "Canvas", {1080.0f, 1920.0f});
  }
  // Counts active rows only: a screen can hold more row objects than the current tab has tasks,
  // and the tests compare this number with the list's size.
  int ShownRows(const TasksDisplay& screen) {
    int shown = 0;
    for (const auto& row : screen.taskDisplays()) shown += row->gameObject().activeSelf() ? 1 : 0;
    return shown;
  }
  // Matches only rows that are active and have a task, so a hidden row with an old task is not
  // taken for the current one. Returns null when no shown row has that task; the tests assert on
  // that before they use the pointer.
  TaskDisplay* RowOf(const TasksDisplay& screen, const std::string& task) {
    for (const auto& row : screen.taskDisplays()) {
      if (row->gameObject().activeSelf() && row->taskData() != nullptr && row->taskData()->taskObjectName() == task) {
        return row.get();
      }
    }
    return nullptr;
  }
  int Gold() { return SaveMaster::inventory().GetItemAmount(*SOLibrary::gold()); }

  // Declared before the harness, so it is destroyed after it and can still be read while the
  // engine is torn down.
  MemoryTrustedTimeStore clock{DateTime(2026, 6, 3, 23, 59, 58)};  // a Wednesday, just before midnight
  test::EngineHarness h;
  // Null until SetUp creates it in the harness's scene; the screens are built under it.
  engine::GameObject* root = nullptr;
};

TEST_F(TasksDisplayTest, TabsRowsCountdownClaimsAndMidnight) {
  TasksDisplay* screen = BuildTasksScreen(root);
  screen->Show();
  h.Frame();
  auto& achievements = SaveMaster::achievementsData();
  // The first opening rebuilds the lists for today.
  EXPECT_EQ(ShownRows(*screen), static_cast<int>(achievements.List(TaskGroup::DailyTask).size()));

  // The tab numbers are positions, not TaskGroup values: 0 shows the daily list, 1 the weekly list
  // and 2 the achievements.
  screen->ShowTab(2);
  EXPECT_EQ(ShownRows(*screen), static_cast<int>(achievements.List(TaskGroup::Achievements).size()));
  EXPECT_EQ(screen->lastTaskGroup(), TaskGroup::Achievements);
  screen->ShowTab(1);
  EXPECT_EQ(ShownRows(*screen), static_cast<int>(achievements.List(TaskGroup::WeeklyTask).size()));

  // Log in today: claimable at once; a tap pays its reward once.
  screen->ShowTab(0);
  TaskDisplay* login = RowOf(*screen, "LoginTodayDaily");
  ASSERT_NE(login, nullptr);
  EXPECT_EQ(login->progressText()->text(), "1/1");
  ASSERT_TRUE(login->rewardClaimable());
  // Both later checks compare with this one balance, so a second payment would show up as twice
  // the reward.
  const int gold = Gold();
  login->ItemBoxClicked();
  EXPECT_EQ(Gold(), gold + login->taskData()->itemReward().amount());
  EXPECT_TRUE(login->taskData()->rewardClaimed());
  EXPECT_FALSE(login->rewardClaimable());
  login->ItemBoxClicked();
  EXPECT_EQ(Gold(), gold + login->taskData()->itemReward().amount());

  // Midnight while the screen is open: the next tick rebuilds the daily list and redraws it.
  clock.SetLastSavedDateTime(DateTime(2026, 6, 4, 0, 0, 1));
  // The store has only changed its date; the screen learns of it through this event. Wednesday to
  // Thursday is a new day in the same week, so the daily list is the one that falls due.
  TimeSystem::TimeUpdated.Invoke();
  // Looked up again, because the rebuild replaced the daily tasks and the redraw may have put this
  // one in another row.
  login = RowOf(*screen, "LoginTodayDaily");
  ASSERT_NE(login, nullptr);
  EXPECT_FALSE(login->taskData()->rewardClaimed());
  EXPECT_TRUE(login->rewardClaimable());
}

TEST_F(TasksDisplayTest, AnAchievementStageDissolvesIntoTheNext) {
  TasksDisplay* screen = BuildTasksScreen(root);
  screen->ShowTab(2);
  screen->Show();
  h.Frame();
  // The counter ends at 12: enough to claim stage 1, but short of the 25 that stage 2 asks for, so
  // the next stage appears unfinished.
  for (int i = 0; i < 12; ++i) SaveMaster::statisticsData().SetCampaignLevelsCleared(i + 1);
  screen->UpdateUI();
  TaskDisplay* row = RowOf(*screen, "WinCampaignBattlesAchievement");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->taskData()->taskStage(), 1);
  row->ItemBoxClicked();
  EXPECT_FALSE(row->animating());  // the tile's own animation first
  // The row is sampled after 24, 48 and 72 frames. By the first the tile has finished and the
  // dissolve has begun, at the second it still runs, and by the third it is over. A change to
  // either animation's length can move these points.
  h.Frames(24);
  EXPECT_TRUE(row->animating());
  EXPECT_EQ(row->taskData()->taskStage(), 2);  // drawn under the burning copy
  EXPECT_EQ(row->progressText()->text(), "12/25");
  h.Frames(24);
  EXPECT_TRUE(row->animating());
  h.Frames(24);
  EXPECT_FALSE(row->animating());
}

TEST_F(TasksDisplayTest, TheLoginRewardsScreenShowsAndClaimsDays) {
  LoginRewardsDisplay* screen = LoginRewardsDisplay::Build(root);
  player().SetTutorialCompleted();
  EXPECT_TRUE(screen->AddAndShowLoginRewardIfNextDay());
  h.Frame();
  ASSERT_EQ(screen->loginRewards().size(), 13u);
  EXPECT_TRUE(screen->gameObject().activeSelf());
  const int gold = Gold();
  // Index 0 is day 1, so index 1 is day 2.
  screen->loginRewards()[1]->ItemBoxClicked();  // day 2 is not available yet
  EXPECT_EQ(Gold(), gold);
  screen->loginRewards()[0]->ItemBoxClicked();
  EXPECT_TRUE(player().loginRewardsClaimed()[0]);
  // The clock has not moved since the first call, so there is no next day to add.
  EXPECT_FALSE(screen->AddAndShowLoginRewardIfNextDay());  // same day
}

TEST_F(TasksDisplayTest, RewardTilesShowTheStackTheirStateAndAMarkForAUsableItem) {
  // Cleared here and again at the end, so marks registered by other tests and by this one do not
  // mix.
  ActionAvailableHandler::ResetRegistry();
  TasksDisplay* screen = BuildTasksScreen(root);
  screen->Show();
  h.Frame();
  TaskDisplay* login = RowOf(*screen, "LoginTodayDaily");
  ASSERT_NE(login, nullptr);
  ItemBox* tile = login->itemBox();
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->itemData().objectName(), login->taskData()->itemReward().objectName());
  EXPECT_EQ(tile->itemData().amount(), login->taskData()->itemReward().amount());
  EXPECT_EQ(tile->displayMode(), ItemBox::DisplayMode::Available);
  engine::GameObject* mark = tile->gameObject().FindChild("Action Mark");
  ASSERT_NE(mark, nullptr);
  // Compared with the item's own answer instead of a fixed value, so the check holds whichever
  // reward the content gives this task.
  EXPECT_EQ(mark->activeSelf(), login->taskData()->itemReward().IsNowUsableFromInventory());
  const int gold = Gold();
  tile->ItemBoxClicked();  // a tap on the tile claims through the row
  EXPECT_EQ(tile->displayMode(), ItemBox::DisplayMode::Claimed);
  EXPECT_TRUE(login->taskData()->rewardClaimed());
  EXPECT_EQ(Gold(), gold + login->taskData()->itemReward().amount());
  tile->ItemBoxClicked();
  EXPECT_EQ(Gold(), gold + login->taskData()->itemReward().amount()) << "a claimed tile pays nothing more";

  // A login day's tile: a card item marks itself, gold does not; only an available day claims.
  LoginRewardsDisplay* days = LoginRewardsDisplay::Build(root);
  player().SetTutorialCompleted();
  ASSERT_TRUE(days->AddAndShowLoginRewardIfNextDay());
  h.Frame();
  LoginReward* first = days->loginRewards()[0].get();
  LoginReward* second = days->loginRewards()[1].get();
  // The tiles are set by hand to get one available and one unavailable day with known items,
  // whatever the reward content says. The number passed is the day, one more than the index.
  first->SetUI(ItemData("CommonCard", 1), 1, true, false);
  second->SetUI(ItemData(*SOLibrary::gold(), 100), 2, false, false);
  h.Frame();
  EXPECT_TRUE(first->itemBox()->gameObject().FindChild("Action Mark")->activeSelf());
  EXPECT_FALSE(second->itemBox()->gameObject().FindChild("Action Mark")->activeSelf());
  EXPECT_EQ(second->itemBox()->displayMode(), ItemBox::DisplayMode::Basic);
  // The tap is ignored because the day is not available, so its claimed flag in the save must stay
  // false.
  second->itemBox()->ItemBoxClicked();
  EXPECT_FALSE(player().loginRewardsClaimed()[1]);
  first->itemBox()->ItemBoxClicked();
  EXPECT_TRUE(player().loginRewardsClaimed()[0]);
  EXPECT_EQ(first->itemBox()->displayMode(), ItemBox::DisplayMode::Claimed);
  ActionAvailableHandler::ResetRegistry();
}

TEST_F(TasksDisplayTest, ANewPlayerRowShowsGoBelowItsTargetAndTheRewardAtIt) {
  NewPlayerBenefitsManager* screen = NewPlayerBenefitsManager::Build(root);
  screen->Show();
  h.Frame();
  TaskDisplayNPB* campaign = nullptr;
  for (const auto& row : screen->taskDisplays()) {
    if (row->gameObject().activeSelf() && row->taskData()->taskObjectName() == "ClearCampaignLevelBenefit") {
      campaign = row.get();
    }
  }
  ASSERT_NE(campaign, nullptr);
  EXPECT_TRUE(campaign->goShown());
  EXPECT_FALSE(campaign->rewardShown());
  // Three cleared levels reach the benefit's target. The open screen is not expected to notice by
  // itself; hiding and showing it again redraws the row, and the row object found earlier stays in
  // use.
  SaveMaster::statisticsData().SetCampaignLevelsCleared(3);
  screen->Hide();
  screen->Show();
  EXPECT_FALSE(campaign->goShown());
  EXPECT_TRUE(campaign->rewardShown());
}

}  // namespace
}  // namespace vestrel
