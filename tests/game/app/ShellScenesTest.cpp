#include <gtest/gtest.h>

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
#include "game/scenes/HomeScene.h"
#include "game/ui/GameModeSelector.h"
#include "game/ui/RewardsDisplayer.h"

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
