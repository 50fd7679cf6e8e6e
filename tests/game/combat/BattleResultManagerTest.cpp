/*
 * Brings battles to their different ends and checks what the judge, a BattleResultManager, makes
 * of each. Build sets up a battle, wires the judge to its views, avatars and sides, and runs until
 * the player may act. A test then raises an ending through an avatar or side event, a call on the
 * judge or an applied action. The outcome is read from the popups, the reason keys, the fixture's
 * counters and SaveMaster. SaveMaster and LevelManager hold static state, so the fixture resets
 * both before and after a test. A test that plays several battles must drop the old one and empty
 * filledStars before it builds the next.
 */
#include <array>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/app/LevelManager.h"
#include "game/battle/view/BattleResultManager.h"
#include "game/battle/view/CardController.h"
#include "game/battle/rules/DamageType.h"
#include "game/battle/view/HeroAvatar.h"
#include "game/combat/SidesFixture.h"
#include "game/localisation/TextLocalizerUI.h"
#include "game/saving/data/CampaignData.h"
#include "game/saving/data/MictlanData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/SaveRequester.h"
#include "game/ui/general/InputBlocker.h"
#include "game/ui/general/PopupBackground.h"
#include "game/ui/general/StarIcon.h"

namespace vestrel::test {
namespace {

// Counts requests for a local save and ignores those for a full one, so the expectations on saving
// can be met by local saves alone. The count is not reset between battles; tests compare it with a
// value taken just before the ending.
struct CountingSaves : SaveRequester {
  void RequestLocalSave() override { ++local; }
  void RequestFullSave() override {}
  int local = 0;
};

// A battle with its judge and the judge's views: both popups with their reason lines, the stars'
// panel with three stars and the retry control; the mode's two actions count how often they ran.
class BattleResultTest : public SidesTest {
protected:
  // The settings file is rewritten before SidesTest::SetUp, so that whatever the base loads there
  // already carries the new thresholds. This needs scratch and its settings file to exist before
  // SetUp runs.
  void SetUp() override {
    // Thresholds that a short battle can meet exactly: 60 % of life, one turn.
    nlohmann::json campaign = nlohmann::json::parse(std::ifstream(scratch / "Settings/CampaignSettings.json"));
    campaign["secondStarMinHealthPct"] = 60;
    campaign["thirdStarMaxTurnCounter"] = 1;
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // base set-up starts.
    std::ofstream(scratch / "Settings/CampaignSettings.json") << campaign.dump();
    SidesTest::SetUp();
    SaveMaster::Reset();
    SaveMaster::SetSaveRequester(&saves);
    // The campaign test later reads its stars back from this same level 1.
    SaveMaster::campaignData().SetLevelBeingChallenged(1);
    LevelManager::ResetStatics();
  }
  // The battle goes first, while the save requester and the statics it may use are still in place.
  // The requester is unregistered because saves is a member and dies with the fixture.
  void TearDown() override {
    battle.reset();
    SaveMaster::SetSaveRequester(nullptr);
    SaveMaster::Reset();
    LevelManager::ResetStatics();
    SidesTest::TearDown();
  }

  // Without an enemy hero the opposing deck shrinks to a single card. A further call overwrites
  // the raw pointers below but appends to filledStars, so callers clear that list first or
  // FilledStars would read objects of a destroyed battle.
  void Build(GameMode mode = GameMode::Campaign, bool enemyHero = true) {
    SetBattle(Cards({"Sprout", "Sprout", "Sprout", "Sprout", "Sprout", "Sprout"}),
              Cards(enemyHero ? std::vector<std::string>{"Sprout", "Sprout", "Sprout", "Sprout"}
                              : std::vector<std::string>{"Sprout"}),
              true, mode, enemyHero);
    battle = std::make_unique<BattleHarness>(true);
    engine::Scene& scene = battle->engine.scene();
    // Returns the background and hands the reason line out through the reference parameter. The
    // popup starts inactive, so finding it active later means that the judge opened it.
    const auto popup = [&](const char* name, TextLocalizerUI*& reason) {
      engine::GameObject* object = scene.CreateGameObject(name);
      engine::GameObject* body = scene.CreateGameObject(std::string(name) + " Body");
      body->transform().SetParent(&object->transform());
      auto* background = object->AddComponent<PopupBackground>();
      background->Setup(nullptr, body, false);
      reason = body->AddComponent<TextLocalizerUI>();
      // This key marks a line nobody has written to. A case that expects it checks that the ending
      // left the scene's own text alone.
      reason->SetLocalisedString(LocalisedString("id_scene_reason"));
      object->SetActive(false);
      return background;
    };
    BattleResultManager::References r;
    r.victoryPopupBackground = victoryPopup = popup("Victory", victoryReason);
    r.defeatPopupBackground = defeatPopup = popup("Defeat", defeatReason);
    // The popup calls above fill victoryReason and defeatReason as a side effect, so these two
    // assignments have to follow them.
    r.reasonTextVictory = victoryReason;
    r.reasonTextDefeat = defeatReason;
    engine::GameObject* panel = scene.CreateGameObject("Conditions");
    r.conditionsCanvasGroup = conditions = panel->AddComponent<engine::CanvasGroup>();
    for (int i = 0; i < 3; ++i) {
      engine::GameObject* star = scene.CreateGameObject("Star");
      engine::GameObject* empty = scene.CreateGameObject("Empty");
      engine::GameObject* filled = scene.CreateGameObject("Filled");
      // Filled images start switched off, so FilledStars counts just those turned on after the
      // battle was built.
      filled->SetActive(false);
      auto* icon = star->AddComponent<StarIcon>();
      icon->Setup(empty, filled);
      r.starIcons.push_back(icon);
      filledStars.push_back(filled);
    }
    r.retryButton = retry = scene.CreateGameObject("Retry");
    r.playerHeroAvatar = battle->playerAvatar;
    r.enemyHeroAvatar = battle->enemyAvatar;
    r.playerCardController = battle->player;
    r.enemyCardController = battle->enemy;
    r.inputBlocker = battle->inputBlocker;
    // The result goes through the real LevelManager, which in turn runs the two actions registered
    // below. The victories and defeats counters therefore cover the whole path from the judge to
    // the mode.
    r.evaluateBattleResult = [](bool isVictory) { LevelManager::EvaluateBattleResult(isVictory); };
    r.loadPreviousScene = [this] { ++leftBattle; };
    judge = scene.CreateGameObject("Battle Result")->AddComponent<BattleResultManager>();
    judge->Setup(r);
    judge->BattleFinished = [this] { ++battleFinishedRaised; };
    judge->SurrenderSent = [this] { ++surrendersSent; };
    // Registering a pair replaces the one before; the test of the late hit relies on this to put
    // its own victory action in place.
    LevelManager::SetOnVictoryOnDefeat([this] { ++victories; }, [this] { ++defeats; });
    ASSERT_TRUE(battle->RunUntilPlayerMayAct()) << battle->Dump();
  }
  int FilledStars() const {
    int filled = 0;
    for (const engine::GameObject* star : filledStars) filled += star->activeSelf() ? 1 : 0;
    return filled;
  }

public:
  // Reached by the endings of the case table.
  CountingSaves saves;
  std::unique_ptr<BattleHarness> battle;
  // The pointers from here to retry lead into the scene of the current battle. They dangle once
  // battle is reset, until the next Build assigns them again.
  BattleResultManager* judge = nullptr;
  PopupBackground* victoryPopup = nullptr;
  PopupBackground* defeatPopup = nullptr;
  TextLocalizerUI* victoryReason = nullptr;
  TextLocalizerUI* defeatReason = nullptr;
  engine::CanvasGroup* conditions = nullptr;
  engine::GameObject* retry = nullptr;
  std::vector<engine::GameObject*> filledStars;
  int victories = 0;
  int defeats = 0;
  // Raised for victories; the case table expects 0 after a defeat even though battleFinished() is
  // then true.
  int battleFinishedRaised = 0;
  int surrendersSent = 0;
  int leftBattle = 0;
};

// Each row gets a battle of its own, raises one ending and checks its effects. A decided battle
// then receives seven more endings, which must leave the counters and both reason texts as they
// were.
TEST_F(BattleResultTest, EveryEndingDecidesOnceAndALaterOneChangesNothing) {
  enum class Result { None, Victory, Defeat };
  struct Case {
    // The name is more than a label: the expected number of surrenders sent is worked out from how
    // it begins.
    const char* name;
    GameMode mode;
    // Decides which event can win. With a hero to beat, the fall of the creatures alone is
    // ignored; without one, the hero's defeat event is ignored.
    bool enemyHero;
    // Endings take the base fixture by reference. C++ does not let a derived test reach protected
    // members through that type, which is why the fixture's state is public.
    std::function<void(BattleResultTest&)> ending;
    Result result;
    // Matters for defeats: quitting and surrendering lose the battle without opening the defeat
    // popup. The victory popup is checked against the result alone.
    bool popup;
    const char* reason;
  };
  // These invoke the events directly, with no damage dealt and no turns played, so a row tests the
  // judge's reaction and not the road to it. Three of them serve again as late endings further
  // down.
  const auto enemyHero = [](BattleResultTest& t) { t.battle->enemyAvatar->AvatarDefeated.Invoke(); };
  const auto playerHero = [](BattleResultTest& t) { t.battle->playerAvatar->AvatarDefeated.Invoke(); };
  const auto allCreatures = [](BattleResultTest& t) { t.battle->enemy->AllCreaturesDefeated.Invoke(); };
  const auto outOfTurns = [](BattleResultTest& t) { t.battle->player->OutOfTurnsRuins.Invoke(); };
  const std::vector<Case> cases = {
      {"enemy hero", GameMode::Campaign, true, enemyHero, Result::Victory, true, "id_scene_reason"},
      {"enemy hero without a hero to beat", GameMode::Temple, false, enemyHero, Result::None, false, ""},
      {"all creatures", GameMode::Temple, false, allCreatures, Result::Victory, true, "id_scene_reason"},
      {"all creatures with a hero to beat", GameMode::Campaign, true, allCreatures, Result::None, false, ""},
      {"player hero", GameMode::Campaign, true, playerHero, Result::Defeat, true, "id_scene_reason"},
      {"ruins turn limit", GameMode::Ruins, true, outOfTurns, Result::Defeat, true, "id_scene_reason"},
      {"ruins turn limit outside the ruins", GameMode::Campaign, true, outOfTurns, Result::None, false, ""},
      {"opponent surrendered", GameMode::Arena, true, [](auto& t) { t.judge->VictoryFromOpponentSurrender(); },
       Result::Victory, true, "id_opponent_surrendered"},
      {"opponent disconnected", GameMode::Arena, true, [](auto& t) { t.judge->VictoryFromOpponentDisconnect(); },
       Result::Victory, true, "id_opponent_disconnected"},
      {"opponent's clock", GameMode::Arena, true, [](auto& t) { t.judge->VictoryFromOpponentTimeLimitExceeded(); },
       Result::Victory, true, "id_opponent_time_limit_exceeded"},
      {"own connection", GameMode::Arena, true, [](auto& t) { t.judge->DefeatFromDisconnect(); }, Result::Defeat, true,
       "id_connection_failed"},
      {"own clock", GameMode::Arena, true, [](auto& t) { t.judge->DefeatFromTimeLimitExceeded(); }, Result::Defeat, true,
       "id_time_limit_exceeded"},
      {"quit", GameMode::Campaign, true, [](auto& t) { t.judge->DefeatFromQuit(); }, Result::Defeat, false,
       "id_scene_reason"},
      {"surrender", GameMode::Arena, true, [](auto& t) { t.judge->DefeatFromSurrender(); }, Result::Defeat, false,
       "id_scene_reason"},
      // The same endings as the battle's actions and the duel link's hook on a side.
      {"surrender as an action", GameMode::Arena, true,
       [](auto& t) { EXPECT_TRUE(t.battle->player->actions().Apply(BattleAction::Surrender(true))); }, Result::Defeat,
       false, "id_scene_reason"},
      {"the peer's surrender on a side", GameMode::Arena, true, [](auto& t) { t.battle->enemy->SetOpponentSurrendered(); },
       Result::Victory, true, "id_opponent_surrendered"},
      {"the peer's surrender as an action", GameMode::Arena, true,
       [](auto& t) { EXPECT_TRUE(t.battle->enemy->actions().Apply(BattleAction::Surrender(false))); }, Result::Victory,
       true, "id_opponent_surrendered"},
      {"own clock as an action", GameMode::Arena, true,
       [](auto& t) { EXPECT_TRUE(t.battle->player->actions().Apply(BattleAction::TimeLimit(true))); }, Result::Defeat,
       true, "id_time_limit_exceeded"},
      {"the peer's clock as an action", GameMode::Arena, true,
       [](auto& t) { EXPECT_TRUE(t.battle->player->actions().Apply(BattleAction::TimeLimit(false))); },
       Result::Victory, true, "id_opponent_time_limit_exceeded"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture lives through the whole table, so the counters of the previous row have to be
    // cleared by hand.
    victories = defeats = battleFinishedRaised = surrendersSent = 0;
    filledStars.clear();
    Build(c.mode, c.enemyHero);
    // Taken after Build, so that saves requested while the battle starts up are not credited to
    // the ending.
    const int savesBefore = saves.local;
    c.ending(*this);
    // Every result is saved when it is decided (statistics, the mode's own records), not at quit.
    EXPECT_EQ(saves.local > savesBefore, c.result != Result::None);
    const bool victory = c.result == Result::Victory;
    const bool defeat = c.result == Result::Defeat;
    EXPECT_EQ(judge->battleFinished(), c.result != Result::None);
    EXPECT_EQ(victories, victory ? 1 : 0);
    EXPECT_EQ(defeats, defeat ? 1 : 0);
    EXPECT_EQ(battleFinishedRaised, victory ? 1 : 0);
    EXPECT_EQ(victoryPopup->gameObject().activeSelf(), victory);
    EXPECT_EQ(defeatPopup->gameObject().activeSelf(), defeat && c.popup);
    // rfind with position 0 is a starts-with test. "surrender" and "surrender as an action" match
    // and expect 1; "opponent surrendered" and "the peer's surrender on a side" do not and expect
    // 0. Renaming a row can change what it expects.
    EXPECT_EQ(surrendersSent, std::string(c.name).rfind("surrender", 0) == 0 ? 1 : 0);
    // An undecided battle would rightly react to the later endings, so the rest does not apply.
    // The battle is dropped here because continue skips the reset at the end of the loop.
    if (c.result == Result::None) {
      battle.reset();
      continue;
    }
    EXPECT_EQ((victory ? victoryReason : defeatReason)->localisedString().key(), c.reason);
    // Both sides stopped; the board takes no input.
    EXPECT_TRUE(battle->player->battleFinished());
    EXPECT_TRUE(battle->enemy->battleFinished());
    EXPECT_FALSE(battle->player->turnActive());
    // Compared with the harness's baseline and not with zero, since the blocker may already hold
    // blocks that do not come from the judge.
    EXPECT_GT(battle->inputBlocker->blockingAmount(), battle->baseBlock);

    // Every other ending afterwards: nothing runs again and no text changes.
    const std::string victoryText = victoryReason->localisedString().key();
    const std::string defeatText = defeatReason->localisedString().key();
    playerHero(*this);
    enemyHero(*this);
    allCreatures(*this);
    judge->DefeatFromDisconnect();
    judge->VictoryFromOpponentDisconnect();
    judge->DefeatFromTimeLimitExceeded();
    judge->DefeatFromSurrender();
    // The sum catches both a repeated action and the opposite one. Had the late defeat counted
    // after a victory, it would be 2.
    EXPECT_EQ(victories + defeats, 1);
    EXPECT_EQ(battleFinishedRaised, victory ? 1 : 0);
    EXPECT_EQ(victoryReason->localisedString().key(), victoryText);
    EXPECT_EQ(defeatReason->localisedString().key(), defeatText);
    // DefeatFromSurrender was among the late endings. A row that began with a surrender must not
    // send a second one, and the others must not send their first.
    EXPECT_EQ(surrendersSent, std::string(c.name).rfind("surrender", 0) == 0 ? 1 : 0);
    battle.reset();
  }
}

// The result has to be on record before the mode's action runs. The enemy hero's event reaches the
// judge, then LevelManager, then the action below, which raises the player's defeat while the
// outer call is still on the stack. A judge that noted the result afterwards would count a defeat
// and open the second popup.
TEST_F(BattleResultTest, AnEndingRaisedWhileTheFirstIsProcessedFindsTheBattleDecided) {
  Build();
  // The mode's victory action itself raises a defeat (a late hit inside the same call chain).
  LevelManager::SetOnVictoryOnDefeat(
      [this] {
        ++victories;
        battle->playerAvatar->AvatarDefeated.Invoke();
      },
      [this] { ++defeats; });
  battle->enemyAvatar->AvatarDefeated.Invoke();
  EXPECT_EQ(victories, 1);
  EXPECT_EQ(defeats, 0);
  EXPECT_TRUE(judge->victory());
  EXPECT_FALSE(defeatPopup->gameObject().activeSelf());
}

TEST_F(BattleResultTest, TheRetryControlAndTheStarsPanelFollowTheMode) {
  struct Case {
    GameMode mode;
    bool retryShown;
  };
  for (const Case& c : {Case{GameMode::Campaign, true}, Case{GameMode::Temple, true}, Case{GameMode::Ruins, true},
                        Case{GameMode::Arena, false}, Case{GameMode::Mictlan, false}, Case{GameMode::BotFight, false}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    filledStars.clear();
    Build(c.mode);
    // The result is processed directly, so the mode's own conditions for winning or losing play no
    // part. Victory needs a second battle because the first is already decided.
    judge->ProcessDefeat(true);
    EXPECT_EQ(retry->activeSelf(), c.retryShown);
    battle.reset();
    filledStars.clear();
    Build(c.mode);
    judge->ProcessVictory();
    EXPECT_EQ(conditions->gameObject().activeSelf(), c.mode == GameMode::Campaign);
    battle.reset();
  }
}

// The flags stand for the victory itself, the health threshold and the turn limit. 40 % with an
// extra turn misses the last two; exactly 60 % on the first turn earns both, so the limits are
// inclusive. The third victory alone would earn one star, but the stored flags are kept and three
// are shown.
TEST_F(BattleResultTest, CampaignStarsAreEarnedAtTheirThresholdsKeptAndSaved) {
  struct Case {
    const char* name;
    int healthPct;  // the player's hero's health at the victory
    int extraTurns;
    std::array<bool, 3> flags;  // the level's flags after this victory
    int starsShown;
  };
  // One level won three times: the stars only ever add up.
  const std::vector<Case> cases = {
      {"health below, one turn too many", 40, 1, {true, false, false}, 1},
      {"both conditions exactly met", 60, 0, {true, true, true}, 3},
      {"a worse victory keeps the earlier stars", 20, 1, {true, true, true}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    filledStars.clear();
    // Named again before each battle, so that all three victories count for level 1 whatever the
    // previous one left here.
    SaveMaster::campaignData().SetLevelBeingChallenged(1);
    Build();
    const int maxLife = battle->playerAvatar->maxLifePoints();
    // Guards the integer division below: the percentage must be a whole number of life points.
    // With 15 life, 40 % is 6, so the damage is 9; 60 % is 9, so the damage is 6.
    ASSERT_EQ(maxLife * c.healthPct % 100, 0);
    int damage = maxLife - maxLife * c.healthPct / 100;
    battle->playerAvatar->TakeDamage(damage, DamageType::TrueDamage);
    ASSERT_EQ(battle->playerAvatar->healthPercentage(), c.healthPct);
    for (int i = 0; i < c.extraTurns; ++i) {
      ASSERT_TRUE(battle->EndTurn()) << battle->Dump();
    }
    // Read after the damage and the extra turns, so only saves from the victory onwards count.
    const int savesBefore = saves.local;
    battle->enemyAvatar->AvatarDefeated.Invoke();
    EXPECT_EQ(SaveMaster::campaignData().GetConditionsCompleted(1), c.flags);
    EXPECT_EQ(SaveMaster::campaignData().highestLevelUnlocked(), 2);
    // Progress is saved at once, not left for a later save.
    EXPECT_GT(saves.local, savesBefore);
    EXPECT_EQ(FilledStars(), c.starsShown);
    // The panel fades in after the popup has appeared.
    EXPECT_FLOAT_EQ(conditions->alpha(), 0.0f);
    // The stars are already filled while the panel is still transparent; 120 frames are enough for
    // the fade to finish.
    battle->engine.Frames(120);
    EXPECT_FLOAT_EQ(conditions->alpha(), 1.0f);
    battle.reset();
  }
}

TEST_F(BattleResultTest, AMazeVictoryKeepsTheHerosStateForTheNextBattleAndSavesIt) {
  // Starts from the opposite of the expected value, so the false below can only come from the
  // victory.
  SaveMaster::mictlanData().SetGameOver(true);
  Build(GameMode::Mictlan);
  int damage = 3;
  battle->playerAvatar->TakeDamage(damage, DamageType::TrueDamage);
  const int savesBefore = saves.local;
  battle->enemyAvatar->AvatarDefeated.Invoke();
  const MictlanData& maze = SaveMaster::mictlanData();
  EXPECT_FALSE(maze.gameOver());
  EXPECT_EQ(maze.currentLifePoints(), battle->playerAvatar->currentLifePoints());
  EXPECT_EQ(maze.currentEnergy(), battle->playerAvatar->energy());
  EXPECT_EQ(maze.currentMana(), battle->playerAvatar->mana());
  // Pins the stored life to the wounded value. The comparison with the avatar above would also
  // hold if the damage had never been dealt.
  EXPECT_EQ(maze.currentLifePoints(), battle->playerAvatar->maxLifePoints() - 3);
  EXPECT_GT(saves.local, savesBefore);
  // The popup's control leads out of the battle.
  judge->LeaveBattle();
  // Build put a counter in place of the scene change, so one call here means the judge asked to
  // leave exactly once.
  EXPECT_EQ(leftBattle, 1);
}

}  // namespace
}  // namespace vestrel::test
