/*
 * Plays a campaign level, a temple floor and a ruins challenge from the Home scene into
 * Battlefield and back, and claims chest rewards on the map without a battle. A test loads Home,
 * presses objects by name or calls a tab's components, compares CombatSettings with the choice
 * made, declares the win through LevelManager and then reads the save and the rebuilt tab. The
 * steps share static state in SaveMaster, CombatSettings, GameModeSelector and SOLibrary, so SetUp
 * has to run before a scene is loaded. Component pointers belong to one scene and are fetched
 * again after a return to Home.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "game/app/LevelManager.h"
#include "game/campaign/BattlePreview.h"
#include "game/campaign/CampaignChest.h"
#include "game/campaign/CampaignLevel.h"
#include "game/campaign/CampaignMapTab.h"
#include "game/campaign/ChestRewardsDisplay.h"
#include "game/campaign/RuinsTab.h"
#include "game/campaign/TempleStage.h"
#include "game/campaign/TempleTab.h"
#include "game/cards/CardData.h"
#include "game/cards/CardSO.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/battle/rules/GameMode.h"
#include "game/battle/view/QuitBattleDisplay.h"
#include "game/battle/view/TurnsLeftText.h"
#include "game/general/CampaignSettingsSO.h"
#include "game/general/GlobalSettingsSO.h"
#include "game/general/RuinsSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/general/TempleSettingsSO.h"
#include "game/saving/data/CampaignData.h"
#include "game/saving/data/EstablishmentData.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/RecordsStartUp.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/StatisticsData.h"
#include "game/scenes/ShellScenes.h"
#include "game/support/ShellFixture.h"
#include "game/ui/GameModeSelector.h"
#include "game/ui/ItemBox.h"

namespace vestrel::test {
namespace {

// The three modes as a player meets them: the home scene, a tab of the map, the preview, the real
// battle scene entered through the level manager, the victory, and the home scene again.
class ModeBattlesTest : public ShellFixture {
protected:
  void SetUp() override {
    // The scenes are loaded by name later on, so they have to be registered with the harness
    // before EnterHome runs.
    RegisterShellScenes(h.scenes(), services);
    // The last open tab is static and would otherwise carry over from an earlier test, letting
    // Home open on the wrong tab.
    GameModeSelector::ResetStatics();
    RecordsStartUp::Install();
    // A fresh library gives the fresh save its starting deck.
    SOLibrary::Reset();
    ASSERT_TRUE(SOLibrary::Initialize(h.resources));
    // Far enough in the campaign for every place of the map to open.
    SaveMaster::statisticsData().SetCampaignLevelsCleared(40);
  }
  // The selector and the library are static and outlive the fixture, so both are cleared for
  // whichever test runs next.
  void TearDown() override {
    GameModeSelector::ResetStatics();
    SOLibrary::Reset();
  }
  // A fatal assertion in a helper like this one ends only the helper, not the calling test. The
  // tests therefore check the component they fetch next before they use it.
  void EnterHome() {
    ASSERT_TRUE(h.LoadSceneNow("Home"));
    h.Frames(10);
  }
  // Looks the object up in the current scene and submits its button directly, with a default
  // event. No pointer position or hit test is involved, so layout cannot make a press miss;
  // whether a locked button reacts is left to the button itself.
  void Press(const std::string& name) {
    engine::GameObject* object = h.scene().Find(name);
    ASSERT_NE(object, nullptr) << name << " in " << h.scenes().activeSceneName();
    auto* button = object->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr) << name;
    engine::PointerEventData tap;
    button->OnSubmit(tap);
  }
  // A scene change takes some frames after the click. This steps the harness until the named scene
  // is active and gives false once the limit of 3.0 is used up, so a battle that does not start
  // fails the test instead of hanging it.
  bool RunUntilScene(const std::string& name) {
    return h.RunUntil([&] { return h.scenes().activeSceneName() == name; }, 3.0);
  }
  template <class T>
  T* Find() {
    // Inactive objects count too, so a pointer that is not null does not prove that the tab is on
    // screen. That is why the tests also check activeInHierarchy.
    return h.scenes().FindObjectOfType<T>(/*includeInactive=*/true);
  }
  // Wins the battle as the result manager would, leaves it and lets the home scene settle.
  void WinAndReturn() {
    // Needs the battle scene to be active. The scene gets ten frames to start up before the result
    // is forced, and the win is evaluated before Quit because leaving the scene starts the way
    // back to Home.
    h.Frames(10);
    LevelManager::EvaluateBattleResult(true);
    auto* quit = Find<QuitBattleDisplay>();
    ASSERT_NE(quit, nullptr);
    quit->Quit();
    ASSERT_TRUE(RunUntilScene("Home"));
    h.Frames(5);
  }
  // Adds up the stacks of one name, since a list may hold the same item in more than one stack.
  static int Pending(const std::string& item) {
    int amount = 0;
    for (const ItemData& stack : SaveMaster::inventory().battleRewards()) {
      if (stack.objectName() == item) amount += stack.amount();
    }
    return amount;
  }
  // For checks made back in Home: the sum covers both the battle's reward list and the unclaimed
  // list, so it holds whether or not the reward has moved from one to the other.
  static int PendingOrClaimable(const std::string& item) {
    int amount = Pending(item);
    for (const ItemData& stack : SaveMaster::inventory().unclaimedRewards()) {
      if (stack.objectName() == item) amount += stack.amount();
    }
    return amount;
  }
};

TEST_F(ModeBattlesTest, ACampaignLevelIsWonFromItsPreviewAndTheMapReopensWhereItWasLeft) {
  EnterHome();
  Press("Campaign");
  auto* map = Find<CampaignMapTab>();
  ASSERT_NE(map, nullptr);
  ASSERT_TRUE(map->gameObject().activeInHierarchy());
  // 150 is the last level on the map; a number past it gives null instead of a neighbouring level.
  ASSERT_NE(map->campaignLevel(150), nullptr);
  EXPECT_EQ(map->campaignLevel(151), nullptr);
  EXPECT_TRUE(map->campaignLevel(1)->interactable());
  // SetUp's 40 cleared levels are only a statistic. The locks follow the campaign data, where a
  // fresh save has just level 1 open.
  EXPECT_FALSE(map->campaignLevel(2)->interactable());
  // Chest 1 spans levels 1 to 10 with three stars each, hence 30.
  EXPECT_EQ(map->campaignChest(1)->gameObject().FindChild("Stars")->GetComponent<engine::Text>()->text(), "0/30");
  EXPECT_FALSE(map->campaignChest(1)->open());

  // A locked level opens nothing; level 1 opens its preview with its opponent and reward.
  BattlePreview* preview = map->battlePreview();
  ASSERT_NE(preview, nullptr);
  Press("Level 2");
  EXPECT_FALSE(preview->shown());
  Press("Level 1");
  ASSERT_TRUE(preview->shown());
  EXPECT_GT(preview->powerShown(), 0);
  const std::vector<ItemData> reward = SOLibrary::campaignSettings()->GetLevelRewards(1, 1);
  ASSERT_EQ(preview->rewardsShown().size(), reward.size());
  EXPECT_TRUE(preview->battleButtonInteractable()) << "the starting deck is valid";

  // An arbitrary position, set before the battle button is pressed. It has to reach the campaign
  // data on the way into the battle, because this map is gone when Home is loaded again and the
  // new one restores its scroll from there.
  map->SetScrollPosition(1234.0f);
  Press(BattlePreview::BATTLE_BUTTON);
  ASSERT_TRUE(RunUntilScene("Battlefield"));
  EXPECT_EQ(CombatSettings::gameMode(), GameMode::Campaign);
  EXPECT_EQ(CombatSettings::backgroundType(), CampaignMapTab::LevelBackground(1));
  // SetLevelCompleted takes no level number, so the bookkeeping after the battle depends on this
  // value being set when the battle starts.
  EXPECT_EQ(SaveMaster::campaignData().levelBeingChallenged(), 1);
  EXPECT_FLOAT_EQ(SaveMaster::campaignData().dragControllerYpos(), 1234.0f);
  WinAndReturn();
  // The battle's own bookkeeping of the stars (its result manager writes them after the action).
  SaveMaster::campaignData().SetLevelCompleted(true, true, false, SaveMaster::statisticsData());

  EXPECT_EQ(PendingOrClaimable(reward.front().objectName()), reward.front().amount());
  EXPECT_EQ(GameModeSelector::lastTabNr(), GameModeSelector::CAMPAIGN_INDEX) << "the map tab stays open";
  // Home was loaded anew, so the old map pointer must not be used any more.
  map = Find<CampaignMapTab>();
  ASSERT_NE(map, nullptr);
  EXPECT_TRUE(map->gameObject().activeInHierarchy());
  EXPECT_FLOAT_EQ(map->scrollPosition(), 1234.0f);
  // The map came up before SetLevelCompleted was called above, so it has to read the campaign data
  // again before its locks are checked.
  map->Refresh();
  EXPECT_TRUE(map->campaignLevel(2)->interactable());
  EXPECT_FALSE(map->campaignLevel(3)->interactable());
}

TEST_F(ModeBattlesTest, ChestRewardsOpenAtTenTwentyAndThirtyStarsAndArePaidOnce) {
  CampaignData& campaign = SaveMaster::campaignData();
  // Nine stars over chest 1's levels: three levels with all three.
  for (int level = 1; level <= 3; ++level) {
    // The level has to be chosen first, as SetLevelCompleted books its stars on the level being
    // challenged.
    campaign.SetLevelBeingChallenged(level);
    campaign.SetLevelCompleted(true, true, true, SaveMaster::statisticsData());
  }
  EnterHome();
  auto* map = Find<CampaignMapTab>();
  ASSERT_NE(map, nullptr);
  map->ShowChest(1);
  ChestRewardsDisplay* popup = map->chestRewardsDisplay();
  ASSERT_TRUE(popup->shown());
  EXPECT_NEAR(popup->fillShown(), 9.0f / 30.0f, 1e-6f);
  for (int r = 0; r < 3; ++r) EXPECT_FALSE(campaign.GetChestRewardAvailable(1, r)) << r;

  const std::vector<ItemData> rewards = SOLibrary::campaignSettings()->GetChestRewards(1);
  ASSERT_EQ(rewards.size(), 3u);
  const ItemSO* first = rewards[0].itemSO();
  ASSERT_NE(first, nullptr);
  const int before = SaveMaster::inventory().GetItemAmount(*first);
  // Calls the click handler directly, past any disabled button, so the handler itself has to
  // refuse a box whose stars are missing.
  popup->OnItemBoxClick(popup->itemBox(0));
  EXPECT_EQ(SaveMaster::inventory().GetItemAmount(*first), before) << "locked below 10 stars";

  // A win without the other two conditions is worth one star: 9 + 1 = 10, exactly the first box's
  // threshold.
  campaign.SetLevelBeingChallenged(4);
  campaign.SetLevelCompleted(true, false, false, SaveMaster::statisticsData());  // the tenth star
  // The stars changed behind the open popup, so it is told to read them again before the next
  // click.
  popup->SetUI();
  popup->OnItemBoxClick(popup->itemBox(0));
  EXPECT_EQ(SaveMaster::inventory().GetItemAmount(*first), before + rewards[0].amount()) << "straight into the inventory";
  EXPECT_TRUE(SaveMaster::inventory().battleRewards().empty());
  EXPECT_TRUE(campaign.GetChestRewardClaimed(1, 0));
  // Box 0 is already claimed and box 1 needs 20 stars while there are 10, so neither click may
  // pay. Box 1 can hold another item than the one counted here, which is why its claimed flag is
  // checked as well.
  popup->OnItemBoxClick(popup->itemBox(0));
  popup->OnItemBoxClick(popup->itemBox(1));
  EXPECT_EQ(SaveMaster::inventory().GetItemAmount(*first), before + rewards[0].amount()) << "paid once; box 1 still locked";
  EXPECT_FALSE(campaign.GetChestRewardClaimed(1, 1));
  EXPECT_FALSE(map->campaignChest(1)->open()) << "closed until all three are claimed";

  // Six levels with three stars each bring the chest from 10 to 28.
  for (int level = 5; level <= 10; ++level) {
    campaign.SetLevelBeingChallenged(level);
    campaign.SetLevelCompleted(true, true, true, SaveMaster::statisticsData());
  }
  // Winning level 4 again adds only its two missing stars: 28 + 2 = 30. The star it already had is
  // not counted twice.
  campaign.SetLevelBeingChallenged(4);
  campaign.SetLevelCompleted(true, true, true, SaveMaster::statisticsData());
  popup->SetUI();
  EXPECT_FLOAT_EQ(popup->fillShown(), 1.0f);
  popup->OnItemBoxClick(popup->itemBox(1));
  popup->OnItemBoxClick(popup->itemBox(2));
  EXPECT_TRUE(campaign.GetAllChestRewardsClaimed(1));
  // The map's chest opens with the third claim, without a refresh from the test.
  EXPECT_TRUE(map->campaignChest(1)->open());
}

TEST_F(ModeBattlesTest, ATempleFloorIsWonInTheBattleSceneAndTheTowerClimbsOnTheNextVisit) {
  EnterHome();
  Press("Temple");
  auto* temple = Find<TempleTab>();
  ASSERT_NE(temple, nullptr);
  ASSERT_TRUE(temple->gameObject().activeInHierarchy());
  EXPECT_EQ(temple->floorCount(), TempleSettingsSO::AMT_OF_FLOORS);
  EXPECT_TRUE(temple->templeStage(1)->shining());
  EXPECT_TRUE(temple->templeStage(1)->interactable());
  EXPECT_FALSE(temple->templeStage(2)->interactable());
  EXPECT_TRUE(temple->templeStage(2)->mirrored());
  EXPECT_FALSE(temple->moving()) << "a fresh save does not scroll";
  // Kept as a plain number because the tab it comes from does not survive the battle; the rebuilt
  // tower is measured against it.
  const float start = temple->moverPosition();

  // Floor 2 is still locked, so asking its stage for the preview directly must leave the preview
  // hidden.
  temple->templeStage(2)->ShowBattlePreview();
  EXPECT_FALSE(temple->battlePreview()->shown());
  temple->templeStage(1)->ShowBattlePreview();
  ASSERT_TRUE(temple->battlePreview()->shown());
  const std::vector<ItemData> reward = SOLibrary::templeSettings()->GetStageRewards(1);
  temple->battlePreview()->BattleButtonClicked();
  ASSERT_TRUE(RunUntilScene("Battlefield"));
  EXPECT_EQ(CombatSettings::gameMode(), GameMode::Temple);
  WinAndReturn();

  // The victory alone records the floor; unlike in the campaign test, no bookkeeping call is
  // needed after it.
  EXPECT_EQ(SaveMaster::statisticsData().templeFloorCleared(), 1);
  EXPECT_EQ(PendingOrClaimable(reward[1].objectName()), reward[1].amount());
  temple = Find<TempleTab>();
  ASSERT_TRUE(temple->gameObject().activeInHierarchy()) << "the temple tab stays open";
  EXPECT_TRUE(temple->templeStage(2)->shining());
  EXPECT_TRUE(temple->moving());
  // The glide started from the floor seen last, a few frames ago.
  EXPECT_LT(temple->moverPosition(), start);
  // The mover's position falls by one FLOOR_SPACING for a floor climbed. After the few frames in
  // WinAndReturn less than half of that way may be done, which tells a glide from a jump.
  EXPECT_GT(temple->moverPosition(), start - TempleTab::FLOOR_SPACING * 0.5f);
  // 80 frames of 1/60 second are about 1.33 seconds, enough for the glide to end.
  h.Frames(80, 1.0 / 60.0);
  EXPECT_FALSE(temple->moving());
  EXPECT_FLOAT_EQ(temple->moverPosition(), start - TempleTab::FLOOR_SPACING);
  // The stored floor is the one to fight next, so it is 2 while the statistic of cleared floors is
  // 1.
  EXPECT_EQ(SaveMaster::playerData().lastTempleFloor(), 2);
}

TEST_F(ModeBattlesTest, TheRuinsBattleTakesTheBuildingsLimitsAndAWinClosesTheDay) {
  SaveMaster::establishmentData().UpgradeRuins();
  SaveMaster::establishmentData().UpgradeRuins();
  SaveMaster::establishmentData().UpgradeRuins();  // building level 4: 6 turns, 2 energy, 3 mana
  EnterHome();
  Press("Ruins");
  auto* ruins = Find<RuinsTab>();
  ASSERT_NE(ruins, nullptr);
  ASSERT_TRUE(ruins->gameObject().activeInHierarchy());
  EXPECT_FALSE(ruins->previousShown());
  // Two steps from challenge level 1 lead to 3.
  Press("Next Level");
  Press("Next Level");
  EXPECT_EQ(ruins->ruinsManager().challengeLevel(), 3);
  ASSERT_TRUE(ruins->challengeInteractable());
  Press(RuinsTab::CHALLENGE_BUTTON);
  ASSERT_TRUE(RunUntilScene("Battlefield"));
  // The level is saved when the battle starts, not when it is won, and the tab built after the
  // battle begins from it.
  EXPECT_EQ(SaveMaster::establishmentData().lastRuinsChallengeLevel(), 3);
  EXPECT_EQ(CombatSettings::gameMode(), GameMode::Ruins);
  ASSERT_NE(CombatSettings::enemyCards(), nullptr);
  const std::vector<CardData>& boss = *CombatSettings::enemyCards();
  ASSERT_EQ(boss.size(), 1u);
  EXPECT_EQ(boss[0].objectName(), SOLibrary::ruinsSettings()->ulmecatlMelee()->objectName());
  EXPECT_EQ(boss[0].level(), 3);
  auto* turns = Find<TurnsLeftText>();
  ASSERT_NE(turns, nullptr);
  // The counter is read only after two more frames, which give the text time to take the limit.
  h.Frames(2);
  EXPECT_EQ(turns->turnsLeftCounter(), 6);
  // Challenge level 3 at building level 4 multiplies the base amounts by 1.3 × 1.3 = 1.69.
  const std::vector<ItemData> rewards = SOLibrary::ruinsSettings()->GetRewards(3, 4);
  WinAndReturn();

  ASSERT_FALSE(rewards.empty());
  EXPECT_EQ(PendingOrClaimable(rewards.front().objectName()), rewards.front().amount());
  EXPECT_EQ(SaveMaster::statisticsData().highestRuinsLevelCleared(), 3);
  ruins = Find<RuinsTab>();
  ASSERT_TRUE(ruins->gameObject().activeInHierarchy());
  EXPECT_EQ(ruins->ruinsManager().challengeLevel(), 3) << "the level fought last";
  EXPECT_FALSE(ruins->challengeInteractable()) << "closed until tomorrow";
}

}  // namespace
}  // namespace vestrel::test
