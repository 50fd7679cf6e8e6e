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
  ASSERT_TRUE(h.LoadSceneNow("Login"));
  Press(GoButtonName("Home"));
  ASSERT_TRUE(RunUntilScene("Home"));
  h.Frames(30);

  auto* popup = h.scenes().FindObjectOfType<ShellPopup>(/*includeInactive=*/true);
  ASSERT_NE(popup, nullptr);
  Press(OPEN_POPUP_BUTTON);
  EXPECT_TRUE(popup->isOpen());
  EXPECT_EQ(KeyInputHandler::instance()->escapeListenerCount(), 2);
  h.Frames(20);  // opened, backdrop dark
  Frame({engine::Key::Escape});
  EXPECT_TRUE(h.RunUntil([&] { return !popup->isOpen(); }, 1.0));
  EXPECT_EQ(KeyInputHandler::instance()->escapeListenerCount(), 1);

  Press(GoButtonName("Battlefield"));
  ASSERT_TRUE(RunUntilScene("Battlefield"));
  EXPECT_EQ(LevelManager::previousSceneName(), "Home");
  h.Frames(30);
  // The battle is left through its quit screen: a defeat, back to where it came from.
  int lost = 0;
  LevelManager::SetOnVictoryOnDefeat(nullptr, [&] { ++lost; });
  auto* quit = h.scenes().FindObjectOfType<QuitBattleDisplay>(/*includeInactive=*/true);
  ASSERT_NE(quit, nullptr);
  quit->Quit();
  ASSERT_TRUE(RunUntilScene("Home"));
  EXPECT_EQ(lost, 1);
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
