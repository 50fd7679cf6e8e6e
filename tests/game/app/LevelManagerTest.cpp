/*
 * Drives the scene changes of LevelManager frame by frame and checks what a player would see and
 * what is carried from one scene to the next. A test enters a scene through the fixture, asks the
 * level manager for a change, then steps the clock until the new scene is active. The way back,
 * the battle settings and the victory and defeat actions are static state that outlives a scene,
 * so the tests read them on both sides of a change. The fade panel and the level manager are
 * looked up in the active scene and have to be fetched again after a change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "game/app/LevelManager.h"
#include "game/cards/CardData.h"
#include "game/cards/HeroSO.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/general/CardBacksideSO.h"
#include "game/general/SOLibrary.h"
#include "game/general/VestrelCardSettingsSO.h"
#include "game/saving/data/DeckData.h"
#include "game/saving/data/EnemyData.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/RecordsStartUp.h"
#include "game/support/LibraryFixture.h"
#include "game/scenes/ShellScenes.h"
#include "game/ui/general/FadePanel.h"
#include "game/support/ShellFixture.h"

namespace vestrel::test {
namespace {

// Frames of 1/32 s: exact in binary and shorter than the fade's per-frame cap.
constexpr double STEP = 1.0 / 32.0;

class LevelManagerTest : public ShellFixture {
protected:
  void SetUp() override { RegisterShellScenes(h.scenes(), services); }

  // Looked up on each call because a scene change can replace the object. It can be null while no
  // scene holds one, which the wait after a restart allows for.
  LevelManager* level() { return h.scenes().FindObjectOfType<LevelManager>(); }
  std::string active() { return h.scenes().activeSceneName(); }

  // Loads a scene as the game does on start and lets its brightening finish.
  void Enter(const std::string& name) {
    // A fatal assertion in a helper leaves only the helper, so the calling test goes on after a
    // failed load.
    ASSERT_TRUE(h.LoadSceneNow(name));
    SettleFade();
  }
  void SettleFade() {
    // The panel is fetched once and read on each step, so call this only when no scene change is
    // pending.
    FadePanel* panel = level()->fadePanel();
    ASSERT_TRUE(h.RunUntil([&] { return !panel->animationBusy(); }, 2.0, STEP));
  }
  // Steps until the named scene is active; false after maxSeconds.
  bool RunUntilScene(const std::string& name, double maxSeconds = 3.0) {
    return h.RunUntil([&] { return active() == name; }, maxSeconds, STEP);
  }
  // Enters a battle with no heroes and no card lists, which is enough for tests that look only at
  // the scene flow and the two actions.
  void BattleEntry(LevelManager::Action victory, LevelManager::Action defeat, GameMode mode = GameMode::Campaign) {
    level()->LoadBattleScene(1, mode, nullptr, nullptr, CombatSettings::Opponent{}, BackgroundType::Sea, 0, 0,
                             std::move(victory), std::move(defeat));
  }
};

TEST_F(LevelManagerTest, ASceneChangeDarkensOverItsFadeFramesAndAppearsAfterTheFadeTime) {
  Enter("Home");
  FadePanel* panel = level()->fadePanel();
  engine::Image* image = panel->image();
  EXPECT_FALSE(image->enabled());  // brightened and hidden

  bool completedBeforeActivation = false;
  int completed = 0;
  const double start = h.time().time();
  // The action records which scene is active when it runs: it has to come at the end of the dark
  // phase, while Home is still there.
  level()->LoadScene("Mictlan", [&] {
    ++completed;
    completedBeforeActivation = active() == "Home";
  });
  std::vector<float> alphas;
  // The image belongs to Home's panel, so it is read only while Home is active. The two-second
  // limit turns a change that hangs into a failed assertion below instead of an endless loop.
  while (active() == "Home" && h.time().time() - start < 2.0) {
    alphas.push_back(image->color().a);
    h.Frame(STEP);
  }
  ASSERT_EQ(active(), "Mictlan");
  // The new scene appeared once 0.4 s of game time had passed, not before.
  EXPECT_GE(h.time().time() - start, LevelManager::FADE_TIME - 1e-9);
  // With frames of 0.03125 s, 0.4 s takes 12.8 frames, so the 13th, at 0.40625 s, is the first
  // that can switch. The bound of 0.4625 s leaves room for one frame more.
  EXPECT_LT(h.time().time() - start, LevelManager::FADE_TIME + 2 * STEP + 1e-9);
  // The darkening ran frame by frame, always getting darker.
  ASSERT_GE(alphas.size(), 12u);
  for (std::size_t i = 1; i < alphas.size(); ++i) EXPECT_GE(alphas[i], alphas[i - 1]) << i;
  // The first sample is taken before any frame has run, so LoadScene itself must already leave the
  // image slightly dark.
  EXPECT_GT(alphas.front(), 0.0f);
  EXPECT_LT(alphas.front(), 0.2f);
  EXPECT_GT(alphas.back(), 0.8f);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(completedBeforeActivation);

  // The new scene comes out of the dark.
  engine::Image* next = level()->fadePanel()->image();
  EXPECT_TRUE(next->enabled());
  EXPECT_GT(next->color().a, 0.8f);
  SettleFade();
  EXPECT_FALSE(next->enabled());
  EXPECT_EQ(LevelManager::previousSceneName(), "Home");
}

TEST_F(LevelManagerTest, OneChangePerSceneLaterRequestsAndTheirActionsAreDropped) {
  Enter("Home");
  int dropped = 0;
  level()->LoadScene("Mictlan");
  level()->LoadScene("Login", [&] { ++dropped; });
  EXPECT_TRUE(level()->loadingBusy());
  ASSERT_TRUE(RunUntilScene("Mictlan"));
  // Thirty frames are about 0.94 s, more than two fade times, so a Login request that had been
  // queued instead of dropped would show by now.
  h.Frames(30, STEP);
  EXPECT_EQ(active(), "Mictlan");
  EXPECT_EQ(dropped, 0);
}

TEST_F(LevelManagerTest, LeavingABattleReturnsToTheSceneItWasEnteredFrom) {
  for (const char* from : {"Home", "Mictlan"}) {
    SCOPED_TRACE(from);
    Enter(from);
    BattleEntry(nullptr, nullptr, std::string(from) == "Mictlan" ? GameMode::Mictlan : GameMode::Campaign);
    ASSERT_TRUE(RunUntilScene("Battlefield"));
    SettleFade();
    EXPECT_EQ(LevelManager::previousSceneName(), from);
    // A restart keeps the way back.
    level()->ReloadCurrentScene();
    // A restart ends in the scene it began in, so waiting for the name would prove nothing; the
    // wait is for the busy state to clear.
    ASSERT_TRUE(h.RunUntil([&] { return !level() || !level()->loadingBusy(); }, 3.0, STEP));
    SettleFade();
    EXPECT_EQ(active(), "Battlefield");
    EXPECT_EQ(LevelManager::previousSceneName(), from);
    level()->LoadPreviousScene();
    ASSERT_TRUE(RunUntilScene(from));
    EXPECT_EQ(LevelManager::previousSceneName(), "Battlefield");
  }
  // The name is static and would carry over into later tests; resetting it gives Home.
  LevelManager::ResetPreviousSceneName();
  EXPECT_EQ(LevelManager::previousSceneName(), "Home");
}

TEST_F(LevelManagerTest, AResultRunsItsActionOnceAndEmptiesBoth) {
  Enter("Home");
  int victories = 0;
  int defeats = 0;
  BattleEntry([&] { ++victories; }, [&] { ++defeats; });
  EXPECT_EQ(CombatSettings::backgroundType(), BackgroundType::Sea);
  EXPECT_EQ(CombatSettings::winCondition(), WinCondition::DefeatAllCreatures);  // no opponent hero
  ASSERT_TRUE(RunUntilScene("Battlefield"));
  LevelManager::EvaluateBattleResult(true);
  LevelManager::EvaluateBattleResult(true);
  EXPECT_EQ(victories, 1);
  // A later defeat of the same battle (a duel's lost connection after the win) changes nothing.
  EXPECT_FALSE(LevelManager::hasDefeatAction());
  LevelManager::EvaluateBattleResult(false);
  EXPECT_EQ(defeats, 0);
  SettleFade();
  level()->LoadPreviousScene();
  EXPECT_FALSE(LevelManager::hasVictoryAction());

  // An action that asks for the result again cannot run twice.
  LevelManager::SetOnVictoryOnDefeat([&] {
    // The action must be emptied before it is called. Otherwise this inner call would run it again
    // without end; as it is, the count goes from 1 to 2.
    ++victories;
    LevelManager::EvaluateBattleResult(true);
  }, nullptr);
  LevelManager::EvaluateBattleResult(true);
  EXPECT_EQ(victories, 2);
}

TEST_F(LevelManagerTest, ABattleEntryByDeckNumberTakesThatDeckAndTheEnemyRecord) {
  // A new player after the library's start-up: deck 1 is the starting deck.
  RecordsStartUp::Install();
  ASSERT_TRUE(test::LoadFixtureLibrary(MinimalContentRoot()));
  PlayerData& player = SaveMaster::playerData();
  DeckData* deck = player.GetDeckDataForChange(1);
  ASSERT_NE(deck, nullptr);
  ASSERT_TRUE(deck->isValid());
  // The player gets back 1 and the enemy back 2, so a mix-up of the two sides shows in the sprite
  // checks.
  ASSERT_TRUE(deck->SetCardBacksideIndex(1));
  const HeroSO* enemyHero = SOLibrary::GetHeroSO("Xolotl");
  ASSERT_NE(enemyHero, nullptr);
  EnemyData enemy("Xolotl", 4, {CardData("JaguarWarrior", 2, -1), CardData("IceShard", 1, -1)}, /*backsideIndex=*/2);

  Enter("Home");
  int victories = 0;
  level()->LoadBattleScene(GameMode::Arena, 1, enemy, BackgroundType::Sea, [&] { ++victories; }, nullptr);
  // These checks come before any frame has run: the settings are filled within the LoadBattleScene
  // call, not when the battlefield appears.
  EXPECT_EQ(CombatSettings::gameMode(), GameMode::Arena);
  EXPECT_EQ(CombatSettings::backgroundType(), BackgroundType::Sea);
  EXPECT_EQ(CombatSettings::playerHero(), deck->GetActiveHero());
  EXPECT_EQ(CombatSettings::maxPlayerHeroLifePoints(), GlobalSettingsSO::GetMaxHeroLifePoints(player.heroLevel()));
  ASSERT_NE(CombatSettings::playerCards(), nullptr);
  std::vector<CardData> cards = deck->GetCards();
  ASSERT_EQ(CombatSettings::playerCards()->size(), cards.size());
  for (std::size_t i = 0; i < cards.size(); ++i) {
    EXPECT_EQ((*CombatSettings::playerCards())[i].objectName(), cards[i].objectName()) << i;
  }
  EXPECT_EQ(CombatSettings::enemyHero(), enemyHero);
  EXPECT_EQ(CombatSettings::maxEnemyHeroLifePoints(), GlobalSettingsSO::GetMaxHeroLifePoints(4));
  ASSERT_EQ(CombatSettings::enemyCards()->size(), 2u);
  EXPECT_EQ((*CombatSettings::enemyCards())[1].objectName(), "IceShard");
  const VestrelCardSettingsSO* backs = SOLibrary::vestrelCardSettings();
  ASSERT_NE(backs, nullptr);
  ASSERT_NE(backs->GetCardBackside(1), nullptr);
  ASSERT_NE(backs->GetCardBackside(2), nullptr);
  EXPECT_EQ(CombatSettings::playerBacksideSprite(), backs->GetCardBackside(1)->sprite());
  EXPECT_EQ(CombatSettings::enemyBacksideSprite(), backs->GetCardBackside(2)->sprite());

  EXPECT_TRUE(RunUntilScene("Battlefield"));
  EXPECT_EQ(LevelManager::previousSceneName(), "Home");
  // The stored action refers to a local of this test, and running the result also empties it
  // before that local goes away.
  LevelManager::EvaluateBattleResult(true);
  EXPECT_EQ(victories, 1);
  SOLibrary::Reset();
}

TEST_F(LevelManagerTest, TimeScaleAndFrameRateAreSetPerScene) {
  struct Case {
    const char* scene;
    GameMode mode;
    float combatSpeed;
    float expected;
  };
  // A battle runs at the chosen combat speed, except a realtime duel, which runs at 1.5 even when
  // 0.5 is chosen. Outside the battlefield the scale is 1, even if the mode left in the settings
  // is a realtime duel.
  const std::vector<Case> cases{
      {"Home", GameMode::Campaign, 0.5f, 1.0f},
      {"Battlefield", GameMode::Campaign, 0.5f, 0.5f},
      {"Battlefield", GameMode::Arena, 1.5f, 1.5f},
      {"Battlefield", GameMode::RealtimeDuel, 0.5f, 1.5f},
      {"Mictlan", GameMode::RealtimeDuel, 0.5f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    settings().SetCombatSpeed(c.combatSpeed);
    CombatSettings::Set(c.mode, nullptr, 1, nullptr, CombatSettings::Opponent{}, BackgroundType::Jungle, 0, 0);
    h.time().SetTimeScale(0.25f);  // whatever another part left
    ASSERT_TRUE(h.LoadSceneNow(c.scene));
    EXPECT_FLOAT_EQ(h.time().timeScale(), c.expected);
  }

  struct Fps {
    bool enable60;
    int testFps;
    int expected;
  };
  // A test rate of 0 leaves the choice to the setting, giving 60 or -1; another value wins over
  // it, so 30 holds with 60 FPS enabled and 90 with it disabled.
  for (const Fps& f : std::vector<Fps>{{true, 0, 60}, {false, 0, -1}, {true, 30, 30}, {false, 90, 90}}) {
    settings().Enable60FPS(f.enable60);
    level()->Setup(level()->fadePanel(), f.testFps);
    level()->SetFrameRate();
    EXPECT_EQ(h.time().targetFrameRate, f.expected);
  }
}

TEST_F(LevelManagerTest, TheFadeWaitEndsOnRealTimeWhileTheGameIsFrozen) {
  Enter("Home");
  h.time().SetTimeScale(0.0f);  // the tutorial's freeze
  level()->LoadScene("Login");
  // Scaled time stands still at scale 0, so a wait measured on it would not end within this limit.
  EXPECT_TRUE(RunUntilScene("Login", 1.0));
  EXPECT_FLOAT_EQ(h.time().timeScale(), 1.0f);
}

TEST_F(LevelManagerTest, AFailedLoadIsLoggedFreesTheSceneAndBrightensTheScreen) {
  Enter("Home");
  level()->LoadScene("Nowhere");
  EXPECT_TRUE(capture.Contains("scene 'Nowhere' could not be loaded", spdlog::level::err));
  // A scene left busy would drop later requests, and the change to Mictlan at the end would not
  // happen.
  EXPECT_FALSE(level()->loadingBusy());
  EXPECT_EQ(LevelManager::previousSceneName(), "Home");
  SettleFade();
  EXPECT_FALSE(level()->fadePanel()->image()->enabled());
  level()->LoadScene("Mictlan");
  EXPECT_TRUE(RunUntilScene("Mictlan"));
}

TEST_F(LevelManagerTest, ARequestWhileTheSceneStillBrightensDoesNotDarken) {
  // Loaded directly, since Enter would wait until the brightening is over.
  ASSERT_TRUE(h.LoadSceneNow("Home"));
  FadePanel* panel = level()->fadePanel();
  const float before = panel->image()->color().a;
  level()->LoadScene("Mictlan");
  h.Frame(STEP);
  // A darkening would have raised the alpha in this frame. The request itself is still accepted,
  // and the scene changes.
  EXPECT_LT(panel->image()->color().a, before);  // still brightening
  EXPECT_TRUE(RunUntilScene("Mictlan"));
}

}  // namespace
}  // namespace vestrel::test
