#include <gtest/gtest.h>

#include <algorithm>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "game/app/LevelManager.h"
#include "game/combat/QuitBattleDisplay.h"
#include "game/scenes/ShellPopup.h"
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

#include "game/general/CampaignSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/RecordsStartUp.h"
#include "game/saving/data/SaveMaster.h"
#include "game/scenes/HomeDailyScreens.h"
#include "game/scenes/HomeScene.h"
#include "game/ui/GameModeSelector.h"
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

class ShellScenesTest : public ShellFixture {
protected:
  void SetUp() override { RegisterShellScenes(h.scenes(), services); }

  void Press(const std::string& name) {
    engine::GameObject* object = h.scene().Find(name);
    ASSERT_NE(object, nullptr) << name << " in " << h.scenes().activeSceneName();
    auto* button = object->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    engine::PointerEventData tap;
    button->OnSubmit(tap);
  }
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
    EXPECT_EQ(&KeyInputHandler::instance()->gameObject().scene(), &h.scene());
    EXPECT_NE(SfxPlayer::instance(), nullptr);
  }
}

TEST_F(ShellScenesTest, TheFlowCanBeWalkedAndThePopupClosesWithEscape) {
  RecordsStartUp::Install();
  ASSERT_TRUE(SOLibrary::Initialize(h.resources));
  ASSERT_TRUE(h.LoadSceneNow("Login"));
  Press(GoButtonName("Home"));
  ASSERT_TRUE(RunUntilScene("Home"));
  h.Frames(30);

  // The inventory opens from the map and the back key closes it.
  auto* inventory = h.scenes().FindObjectOfType<ShellPopup>(/*includeInactive=*/true);
  ASSERT_NE(inventory, nullptr);
  const int listeners = KeyInputHandler::instance()->escapeListenerCount();
  Press(INVENTORY_BUTTON);
  EXPECT_TRUE(inventory->isOpen());
  EXPECT_GT(KeyInputHandler::instance()->escapeListenerCount(), listeners);
  h.Frames(20);  // opened, backdrop dark
  Frame({engine::Key::Escape});
  EXPECT_TRUE(h.RunUntil([&] { return !inventory->isOpen(); }, 1.0));
  EXPECT_EQ(KeyInputHandler::instance()->escapeListenerCount(), listeners);

  // The village square opens the campaign tab, whose level 1 battle starts "Battlefield".
  Press("Campaign");
  EXPECT_EQ(GameModeSelector::lastTabNr(), GameModeSelector::CAMPAIGN_INDEX);
  Press(FIGHT_BUTTON);
  ASSERT_TRUE(RunUntilScene("Battlefield"));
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
  const int gold = SaveMaster::inventory().GetItemAmount(*SOLibrary::gold());
  ASSERT_NE(SOLibrary::campaignSettings(), nullptr);
  const std::vector<ItemData> levelReward = SOLibrary::campaignSettings()->GetLevelRewards(1, 1);
  ASSERT_EQ(levelReward.size(), 1u);
  Press(CLAIM_BUTTON);
  EXPECT_EQ(SaveMaster::inventory().GetItemAmount(*SOLibrary::gold()), gold + levelReward.front().amount());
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
  Press(LOGIN_REWARDS_CLOSE_BUTTON);
  EXPECT_TRUE(h.RunUntil([&] { return !login->gameObject().activeInHierarchy(); }, 1.0));
  struct Case {
    const char* open;
    const char* close;
    engine::GameObject* screen;
  };
  const Case cases[] = {
      {TASKS_BUTTON, TASKS_CLOSE_BUTTON, &tasks->gameObject()},
      {LOGIN_REWARDS_BUTTON, LOGIN_REWARDS_CLOSE_BUTTON, &login->gameObject()},
      {CARD_SALE_BUTTON, CARD_SALE_CLOSE_BUTTON, &sale->gameObject()},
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
    handler->UpdateUI(true);
    EXPECT_TRUE(mark->activeSelf());
    SaveMaster::settingsData().EnableActionAvailableMark(false);
    handler->UpdateUI(true);
    EXPECT_FALSE(mark->activeSelf());
    SaveMaster::settingsData().EnableActionAvailableMark(true);
  }

  // A campaign benefit's go button leads to the campaign tab.
  EXPECT_EQ(HOME_PLACES[static_cast<std::size_t>(HomePlaceOfTaskKind("ClearCampaignLevelNPBTaskSO"))].name,
            std::string("Campaign"));
  EXPECT_EQ(HomePlaceOfTaskKind("OpenCardDetailTaskSO"), -1);
  GameModeSelector::ResetStatics();
  SOLibrary::Reset();
}

// With the app's review flow the home screen asks a player who has come far for a rating, once;
// the other scenes never do.
class ShellReviewTest : public ShellFixture {
protected:
  void SetUp() override {
    services.reviewFlow = &flow;
    RegisterShellScenes(h.scenes(), services);
  }
  platform::DesktopReviewFlow flow{{}};
};

TEST_F(ShellReviewTest, HomeAsksOnceForARatingTheOtherScenesNever) {
  SaveMaster::statisticsData().SetCampaignLevelsCleared(6);
  ASSERT_TRUE(h.LoadSceneNow("Login"));
  h.Frames(5);
  EXPECT_EQ(flow.promptsShown(), 0);
  ASSERT_TRUE(h.LoadSceneNow("Home"));
  ASSERT_NE(h.scene().Find(SCENE_SYSTEMS)->GetComponent<AutoReviewPopup>(), nullptr);
  h.Frames(5);
  EXPECT_EQ(flow.promptsShown(), 1);
  EXPECT_TRUE(SaveMaster::appAndDeviceData().inAppReviewShown());
  ASSERT_TRUE(h.LoadSceneNow("Login"));
  ASSERT_TRUE(h.LoadSceneNow("Home"));
  h.Frames(5);
  EXPECT_EQ(flow.promptsShown(), 1);
}

}  // namespace
}  // namespace vestrel::test
