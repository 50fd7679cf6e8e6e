/*
 * Checks the parts of the home scene: daily changes, the rewards popup and its battle hand-over,
 * deck and tab memory, locked places, item boxes, the merchant ship, the card row and the
 * inventory. Each test builds just the objects it needs and reads the results from them and from
 * SaveMaster. Rewards follow one rule throughout: they are parked as unclaimed, shown, and added
 * to the inventory once. Several tests imitate a restart by resetting SaveMaster and pointing it
 * at the same scratch folder, so what survives must have come from disk.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/view/VestrelCard.h"
#include "game/general/SOLibrary.h"
#include "game/items/ItemSO.h"
#include "game/localisation/TextLocalizerUI.h"
#include "game/saving/data/ArenaData.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/MictlanData.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/RecordsStartUp.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/StatisticsData.h"
#include "game/ui/BattleRewardsManager.h"
#include "game/ui/DailyChangesHandler.h"
#include "game/ui/DeckSelector.h"
#include "game/ui/EventButtons.h"
#include "game/ui/GameModeSelector.h"
#include "game/ui/HorizontalCardsDisplay.h"
#include "game/ui/HomeMapButton.h"
#include "game/ui/InventoryDisplay.h"
#include "game/ui/ItemBox.h"
#include "game/ui/ItemButton.h"
#include "game/ui/ItemRequirement.h"
#include "game/ui/RewardsDisplayer.h"
#include "game/ui/general/TextButton.h"
#include "game/utilities/ColorPalette.h"
#include "game/utilities/MemoryTrustedTimeStore.h"
#include "game/utilities/TimeSystem.h"
#include "game/support/ProfileFixture.h"
#include "platform/support/ScratchFolder.h"
#include "support/EngineHarness.h"

namespace vestrel {
namespace {

using engine::GameObject;

// Gives the tests a scratch data folder and small builders for the scene's objects. The builders
// make new objects at every call, so a test can stand a second scene beside the first.
class HomeHubTest : public test::ProfileTest {
protected:
  // The last tab lives in a static, so it is cleared here and again in TearDown. Otherwise one
  // test's tab would open in the next.
  void SetUp() override {
    test::ProfileTest::SetUp();
    GameModeSelector::ResetStatics();
    SaveMaster::SetDataFolder(folder.path());
  }
  void TearDown() override {
    GameModeSelector::ResetStatics();
    test::ProfileTest::TearDown();
  }

  static ItemData Stack(const ItemSO* item, int amount) { return ItemData(*item, amount); }
  static int Held(const ItemSO* item) { return SaveMaster::inventory().GetItemAmount(*item); }

  GameObject* Object(const char* name) { return h.scene().CreateGameObject(name); }
  // As the scene builds it: set up while asleep, the daily changes run as it wakes.
  DailyChangesHandler* MakeDaily(RewardsDisplayer* rewards, GameObject* tutorial, GameObject* ship,
                                 const std::function<void(DailyChangesHandler&)>& hooks = {}) {
    GameObject* object = Object("Daily");
    // Asleep while parts and hooks are set, since waking it runs the daily changes at once. A hook
    // installed after the wake would miss them.
    object->SetActive(false);
    auto* daily = object->AddComponent<DailyChangesHandler>();
    daily->Setup(nullptr, rewards, tutorial, ship, nullptr);
    // Hooks are optional, and an empty function must not be called.
    if (hooks) hooks(*daily);
    object->SetActive(true);
    return daily;
  }
  // The canvas goes off after Setup, so the popup starts closed and an open one means that
  // something was shown.
  RewardsDisplayer* MakeRewards() {
    GameObject* canvas = Object("Rewards");
    auto* displayer = canvas->AddComponent<RewardsDisplayer>();
    displayer->Setup(canvas, nullptr);
    canvas->SetActive(false);
    return displayer;
  }
  ItemBox* MakeBox() {
    GameObject* object = h.scene().CreateUIObject("Box");
    auto* background = object->AddComponent<engine::Image>();
    GameObject* icon = h.scene().CreateUIObject("Icon", object);
    // The box has to remember this height: it centres the icon when there is no number and brings
    // it back to 20 when there is one.
    icon->transform().SetLocalPosition({0.0f, 20.0f, 0.0f});
    auto* iconImage = icon->AddComponent<engine::Image>();
    GameObject* amount = h.scene().CreateUIObject("Amount", object);
    auto* text = amount->AddComponent<engine::Text>();
    GameObject* tick = h.scene().CreateUIObject("Tick", object);
    auto* group = object->AddComponent<engine::CanvasGroup>();
    auto* box = object->AddComponent<ItemBox>();
    box->Setup({nullptr, background, iconImage, tick, text, group});
    return box;
  }

  // Declared before the harness, so the scene is destroyed before the folder is.
  test::ScratchFolder folder;
  test::EngineHarness h;
};

TEST_F(HomeHubTest, ANewSaveGetsTheCompensationFlagWithoutAnyReward) {
  std::vector<std::string> steps;
  // A lost run waiting to be cleaned up. The login hook below uses the floor to tell whether that
  // has already happened.
  SaveMaster::mictlanData().SetStartingFloor(3);
  SaveMaster::mictlanData().SetGameOver(true);
  // Tutorial and ship start in the opposite state of the one expected, so both checks at the end
  // prove a switch.
  GameObject* tutorial = Object("Tutorial");
  tutorial->SetActive(false);
  GameObject* ship = Object("Ship");
  RewardsDisplayer* rewards = MakeRewards();
  DailyChangesHandler* daily = MakeDaily(rewards, tutorial, ship, [&](DailyChangesHandler& d) {
    // The screens' steps run third to fifth, after the lost maze run is gone.
    d.hooks.addAndShowLoginRewardIfNextDay = [&] {
      steps.push_back(SaveMaster::mictlanData().currentFloor() == 0 ? "login after maze" : "login before maze");
    };
    d.hooks.refreshSaleIfNextDay = [&] { steps.push_back("sale"); };
    d.hooks.refreshTasksIfNextDay = [&] { steps.push_back("tasks"); };
  });
  // Waking has already run the changes, so this second call must add no further step to the list.
  daily->RunDailyChanges();  // once per load

  EXPECT_EQ(steps, (std::vector<std::string>{"login after maze", "sale", "tasks"}));
  EXPECT_FALSE(SaveMaster::mictlanData().gameOver());
  // The flag is set without a reward, so a new player does not become entitled to the compensation
  // at a later load.
  EXPECT_TRUE(SaveMaster::arenaData().arenaBugCompensationReceived());
  EXPECT_TRUE(tutorial->activeSelf());
  EXPECT_FALSE(SaveMaster::inventory().hasUnclaimedRewards());
  EXPECT_FALSE(rewards->isOpen());
  // A new player has cleared no campaign level: no merchant ship.
  EXPECT_FALSE(ship->activeSelf());
}

TEST_F(HomeHubTest, AnOldSaveGetsTheCompensationOnceIntoTheRewardsPopup) {
  // The completed tutorial is what makes this an old save here. It is set before the handler
  // wakes.
  player().SetTutorialCompleted();
  const int jadeBefore = Held(SOLibrary::jade());
  RewardsDisplayer* rewards = MakeRewards();
  // The handler works without a tutorial or a ship object, so null is allowed for both.
  MakeDaily(rewards, nullptr, nullptr);
  ASSERT_TRUE(rewards->isOpen());
  EXPECT_EQ(SaveMaster::inventory().unclaimedRewards(),
            (std::vector<ItemData>{Stack(SOLibrary::jade(), 1000), Stack(SOLibrary::arenaToken(), 3000)}));
  EXPECT_TRUE(SaveMaster::arenaData().IsArenaRefreshed());
  EXPECT_EQ(Held(SOLibrary::jade()), jadeBefore) << "not the player's until claimed";

  rewards->ClaimRewards();
  // A second claim right after the first must not pay again: the jade rises by 1000, not by 2000.
  rewards->ClaimRewards();
  EXPECT_EQ(Held(SOLibrary::jade()), jadeBefore + 1000);
  EXPECT_EQ(Held(SOLibrary::arenaToken()), 3000);

  // The next load: nothing more.
  MakeDaily(rewards, nullptr, nullptr);
  // The popup received nothing on the second load, because the save remembers that the
  // compensation was given.
  EXPECT_FALSE(SaveMaster::inventory().hasUnclaimedRewards());
  EXPECT_EQ(Held(SOLibrary::jade()), jadeBefore + 1000);
}

// Follows battle rewards from pending to parked to owned, with a restart in between. At no point
// may they be in two of these places, or they would be paid twice.
TEST_F(HomeHubTest, BattleRewardsArePresentedOverOlderUnclaimedOnesAndSurviveACrashUnclaimed) {
  // Loading comes first, and the empty folder proves that the data loaded after the restart was
  // written by this test.
  ASSERT_EQ(SaveMaster::LoadData(), SaveMaster::LoadOutcome::NothingStored);
  const ItemData older = Stack(SOLibrary::feathers(), 7);
  const ItemData won = Stack(SOLibrary::gold(), 40);
  // The save holds both kinds before the check: 7 feathers left unclaimed and 40 gold just won.
  SaveMaster::inventory().SetUnclaimedRewards(std::vector<ItemData>{older});
  SaveMaster::inventory().AddBattleRewards(std::vector<ItemData>{won});
  const int goldBefore = Held(SOLibrary::gold());

  RewardsDisplayer* rewards = MakeRewards();
  auto* manager = Object("Manager")->AddComponent<BattleRewardsManager>();
  manager->Setup(rewards);
  // Hands over the older feathers, parks the gold as unclaimed, clears the pending battle rewards
  // and opens the popup. The reload below shows that this state also reached the disk.
  manager->CheckBattleAndUnclaimedRewards();
  EXPECT_EQ(Held(SOLibrary::feathers()), 7) << "older rewards go straight into the inventory";
  EXPECT_EQ(rewards->shownRewards(), std::vector<ItemData>{won});
  EXPECT_FALSE(SaveMaster::inventory().hasBattleRewards());

  // The app dies with the popup open: the next start finds the rewards parked, once.
  SaveMaster::Reset();
  // The reset drops what was in memory, so the folder has to be set again before loading.
  SaveMaster::SetDataFolder(folder.path());
  ASSERT_EQ(SaveMaster::LoadData(), SaveMaster::LoadOutcome::Loaded);
  EXPECT_EQ(SaveMaster::inventory().unclaimedRewards(), std::vector<ItemData>{won});
  EXPECT_FALSE(SaveMaster::inventory().hasBattleRewards()) << "pending and parked at once would pay twice";
  EXPECT_EQ(Held(SOLibrary::feathers()), 7);

  // The first popup is still alive, so this one gets its own canvas and manager, as in a freshly
  // loaded scene.
  RewardsDisplayer* again = MakeRewards();
  auto* nextManager = Object("Next manager")->AddComponent<BattleRewardsManager>();
  nextManager->Setup(again);
  nextManager->CheckBattleAndUnclaimedRewards();
  EXPECT_EQ(again->shownRewards(), std::vector<ItemData>{won});
  again->ClaimRewards();
  again->ClaimRewards();
  rewards->ClaimRewards();  // the old scene's popup, claimed late, finds nothing left
  // Three claims on two popups add 40 gold once.
  EXPECT_EQ(Held(SOLibrary::gold()), goldBefore + won.amount());
}

TEST_F(HomeHubTest, ShowingNewRewardsHandsOverTheOnesStillWaiting) {
  RewardsDisplayer* rewards = MakeRewards();
  const int feathers = Held(SOLibrary::feathers());
  // Left unclaimed on purpose. The next showing must hand these 5 feathers over instead of
  // dropping them or mixing them with its own.
  rewards->ShowAndAdd(std::vector<ItemData>{Stack(SOLibrary::feathers(), 5)});
  rewards->ShowAndAdd(std::vector<ItemData>{Stack(SOLibrary::jade(), 9), ItemData()});
  EXPECT_EQ(Held(SOLibrary::feathers()), feathers + 5);
  EXPECT_EQ(rewards->shownRewards(), std::vector<ItemData>{Stack(SOLibrary::jade(), 9)}) << "empty stacks show no box";
  // Read while the popup still shows the 9 jade, so the claim has to account for all of the
  // difference.
  const int jade = Held(SOLibrary::jade());
  rewards->ClaimRewards();
  EXPECT_EQ(Held(SOLibrary::jade()), jade + 9);

  // Nothing waiting: an empty showing that changes nothing.
  rewards->ShowUnclaimedRewards();
  EXPECT_TRUE(rewards->shownRewards().empty());
  // Claiming an empty showing is allowed and adds nothing.
  rewards->ClaimRewards();
  EXPECT_EQ(Held(SOLibrary::jade()), jade + 9);
}

TEST_F(HomeHubTest, ADeckPickersChoiceSurvivesARestartUnderItsOwnKey) {
  // Two pickers with different keys, so a choice written under a shared key would show up in the
  // other one.
  auto* picker = Object("Picker")->AddComponent<DeckSelector>();
  picker->Setup(nullptr, "deckSelector_test", nullptr);
  auto* other = Object("Other")->AddComponent<DeckSelector>();
  other->Setup(nullptr, "deckSelector_other", nullptr);
  EXPECT_EQ(picker->deckNrSelected(), 1) << "never used: deck 1";
  int told = 0;
  picker->SelectedDeckUpdated = [&] { ++told; };
  picker->SetSelectedDeckNr(4);
  EXPECT_EQ(told, 1);
  EXPECT_EQ(other->deckNrSelected(), 1);

  // The picker follows edits of its deck: emptying it tells the owner; another deck's edit does not.
  const int before = told;
  // A null deck empties the slot. Deck 4 is the one this picker follows, so of the two edits just
  // the first one reaches the owner.
  SaveMaster::playerData().UpdateDeck(nullptr, 4);
  SaveMaster::playerData().UpdateDeck(nullptr, 5);
  EXPECT_EQ(told, before + 1);
  EXPECT_FALSE(picker->deckIsValid());

  // The next run: a fresh preference store on the same disk.
  SaveMaster::Reset();
  // The picker objects live on through the reset, so the 4 read below has to come from the stored
  // preference.
  SaveMaster::SetDataFolder(folder.path());
  EXPECT_EQ(picker->deckNrSelected(), 4);
  EXPECT_EQ(other->deckNrSelected(), 1);
}

TEST_F(HomeHubTest, ALockedPlaceShowsItsBubbleForTwoPointFourSecondsAndIgnoresTapsMeanwhile) {
  // Fourteen levels cleared, one short of the 15 that the bubble names.
  for (int i = 0; i < 14; ++i) SaveMaster::statisticsData().SetCampaignLevelsCleared(i + 1);
  GameObject* place = Object("Temple");
  GameObject* invisible = Object("Locked");
  GameObject* mark = Object("Mark");
  GameObject* bubble = Object("Bubble");
  auto* bubbleText = bubble->AddComponent<engine::Text>();
  auto* localizer = bubble->AddComponent<TextLocalizerUI>();
  localizer->SetTextField(bubbleText);
  bubble->SetActive(false);
  auto* button = place->AddComponent<HomeMapButton>();
  button->Setup({nullptr, invisible, mark, bubble, localizer}, EstablishmentType::Temple);
  int opened = 0;
  // Configured after Setup with a tab number and the action for an open place. The action must not
  // run while the place is locked.
  button->Configure(8, [&](int) { ++opened; });
  EXPECT_FALSE(button->unlocked());
  EXPECT_FALSE(mark->activeSelf());
  EXPECT_TRUE(invisible->activeSelf());

  // The tap on the locked place lands on the invisible button, which shows the bubble instead of
  // opening anything.
  button->InvisibleButtonClicked();
  EXPECT_TRUE(bubble->activeSelf());
  EXPECT_EQ(localizer->localisedString().key(), "id_clear_campaign_level");
  EXPECT_FLOAT_EQ(localizer->localisedString().amount(), 15.0f);
  h.Frames(15);  // 0.25 s: in
  EXPECT_NEAR(bubble->transform().localScale().x, 1.0f, 1e-4);
  // Had this tap started the bubble again at 0.25 s, it would end near 2.65 s and miss the 2.4 s
  // checked below.
  button->InvisibleButtonClicked();  // ignored while it shows
  h.RunUntil([&] { return !button->isAnimating(); }, 5.0);
  EXPECT_NEAR(h.time().time(), 2.4, 0.05);
  EXPECT_NEAR(bubble->transform().localScale().x, 0.0f, 1e-4);
  EXPECT_TRUE(bubble->activeSelf()) << "it stays, at scale 0";
  EXPECT_EQ(opened, 0);

  // A place without a requirement of its own is always open.
  auto* forest = Object("Forest")->AddComponent<HomeMapButton>();
  // Set up without any parts, which the button has to tolerate.
  forest->Setup({}, EstablishmentType::Forest);
  // The action receives the configured tab number, so opened becomes 2 and not a count of taps.
  forest->Configure(2, [&](int tab) { opened = tab; });
  EXPECT_TRUE(forest->unlocked());
  forest->ButtonClicked();
  EXPECT_EQ(opened, 2);
}

// The last tab is kept outside the selector object, and that is what lets a selector in a new
// scene pick it up.
TEST_F(HomeHubTest, TheLastTabSurvivesTheNextLoadAndHomeAlwaysGoesBackToTheMap) {
  std::vector<GameObject*> tabs;
  for (const char* name : {"Map", "Campaign", "Forest"}) tabs.push_back(Object(name));
  auto* selector = Object("Selector")->AddComponent<GameModeSelector>();
  // The order of the list gives the tab numbers: 0 is the map, 1 the campaign.
  selector->Setup(nullptr, tabs, {});
  h.Frame();
  EXPECT_TRUE(tabs[0]->activeSelf());
  EXPECT_FALSE(tabs[1]->activeSelf());
  selector->ShowCampaignGameMode();
  EXPECT_EQ(GameModeSelector::lastTabNr(), 1);

  // The scene after a battle: a new selector opens the campaign again.
  std::vector<GameObject*> again;
  for (const char* name : {"Map 2", "Campaign 2", "Forest 2"}) again.push_back(Object(name));
  // Knows nothing of the first selector and is never told to show the campaign, so tab 1 has to
  // come from the static number.
  auto* next = Object("Selector 2")->AddComponent<GameModeSelector>();
  next->Setup(nullptr, again, {});
  h.Frame();
  EXPECT_TRUE(again[1]->activeSelf());
  EXPECT_FALSE(again[0]->activeSelf());
  next->ShowGameMode(2);
  // Home means tab 0, whatever was open before. Here tab 2 has to close.
  next->ShowHomeTab();
  EXPECT_TRUE(again[0]->activeSelf());
  EXPECT_FALSE(again[2]->activeSelf());
}

TEST_F(HomeHubTest, ItemBoxesShowAmountsClaimOnTapAndRequirementsAndCountersRead) {
  ItemBox* box = MakeBox();
  // An amount of 0 keeps the item and hides the number, unlike the empty stack further down, which
  // hides the whole box.
  box->SetItem(Stack(SOLibrary::gold(), 0));
  EXPECT_EQ(box->amountText()->text(), "");
  EXPECT_FLOAT_EQ(box->itemIcon()->transform().localPosition().y, 0.0f) << "no number: the icon takes the middle";
  EXPECT_FALSE(box->hasClickAction());
  box->SetItem(Stack(SOLibrary::gold(), 30));
  EXPECT_EQ(box->amountText()->text(), "30");
  // The icon returns to its height from the layout, so the earlier centring must not have
  // overwritten it.
  EXPECT_FLOAT_EQ(box->itemIcon()->transform().localPosition().y, 20.0f);
  box->SetItem(ItemData());
  EXPECT_FALSE(box->gameObject().activeSelf());

  int clicks = 0;
  // Passing an action makes the box react to taps. Without one, hasClickAction was false above.
  box->SetItem(Stack(SOLibrary::jade(), 5), [&](ItemBox*) { ++clicks; });
  box->SetAvailability(true, false);
  // The tap marks the box as claimed and calls the action once.
  box->ItemBoxClicked();
  EXPECT_EQ(box->displayMode(), ItemBox::DisplayMode::Claimed);
  EXPECT_EQ(clicks, 1);

  GameObject* requirementObject = Object("Requirement");
  auto* text = requirementObject->AddComponent<engine::Text>();
  auto* requirement = requirementObject->AddComponent<ItemRequirement>();
  requirement->Setup(nullptr, text, nullptr);
  // The need is the first argument and the holding the second, while the text puts the holding
  // first: 5 needed and 7 held reads 7 / 5.
  EXPECT_TRUE(requirement->SetUI(5, 7));
  EXPECT_EQ(text->text(), "7 / 5");
  EXPECT_EQ(text->color(), ColorPalette::emeraldColor());
  EXPECT_FALSE(requirement->SetUI(9, 7));
  EXPECT_EQ(text->color(), ColorPalette::alizarinColor());
  // A need of 0 is no requirement: the text is cleared and the answer is false, although 7 are
  // held.
  EXPECT_FALSE(requirement->SetUI(0, 7));
  EXPECT_EQ(text->text(), "");

  GameObject* counterObject = Object("Counter");
  auto* amount = counterObject->AddComponent<engine::Text>();
  auto* counter = counterObject->AddComponent<ItemButton>();
  counter->Setup(nullptr, nullptr, amount, nullptr, SOLibrary::obsidian());
  SaveMaster::inventory().AddItem(Stack(SOLibrary::obsidian(), 12000));
  // The counter follows the inventory without being told to, and stops at four digits: 12000 held
  // still reads 9999.
  EXPECT_EQ(amount->text(), "9999");
}

// The ship needs two things at once, the right weekday and the cleared campaign level. The test
// takes away one at a time.
TEST_F(HomeHubTest, TheMerchantShipShowsOnItsDaysOnceItsLevelIsClearedAndTheEventButtonsStack) {
  MemoryTrustedTimeStore clock(DateTime(2025, 1, 8, 10, 0, 0));  // a Wednesday
  TimeSystem::SetTrustedTimeStore(&clock);
  player().SetTutorialCompleted();
  // Enough levels for the ship, so the day alone keeps it hidden at first.
  for (int i = 1; i <= 20; ++i) SaveMaster::statisticsData().SetCampaignLevelsCleared(i);
  GameObject* button = Object("Ship button");
  GameObject* picture = Object("Ship picture");
  auto* daily = Object("Daily")->AddComponent<DailyChangesHandler>();
  // The tutorial and rewards are not needed, because the ship's method is called directly.
  daily->Setup(nullptr, nullptr, nullptr, button, picture);
  daily->ShowOrHideMerchantShip();
  EXPECT_FALSE(button->activeSelf());
  EXPECT_FALSE(picture->activeSelf());
  clock.SetLastSavedDateTime(DateTime(2025, 1, 9, 10, 0, 0));  // Thursday
  daily->ShowOrHideMerchantShip();
  EXPECT_TRUE(button->activeSelf());
  EXPECT_TRUE(picture->activeSelf());
  // The day stays a Thursday while the levels go back to 0, so the level alone hides the button
  // now.
  SaveMaster::statisticsData().SetCampaignLevelsCleared(0);
  daily->ShowOrHideMerchantShip();
  EXPECT_FALSE(button->activeSelf()) << "below the ship's campaign level";

  GameObject* benefits = Object("Benefits");
  GameObject* community = Object("Community");
  auto* events = Object("Events")->AddComponent<EventButtons>();
  events->Setup(benefits, community);
  events->UpdateUI();
  EXPECT_TRUE(benefits->activeSelf());
  EXPECT_FALSE(community->activeSelf()) << "the clock is offline";
  // With the benefits button shown, the community button sits one offset below it.
  EXPECT_FLOAT_EQ(community->transform().localPosition().y, -EventButtons::BUTTON_Y_OFFSET);
  // Fifteen days logged in are one more than the two weeks in which the benefits are offered.
  for (int i = 0; i < 15; ++i) SaveMaster::statisticsData().AddDaysLoggedIn();
  events->UpdateUI();
  EXPECT_FALSE(benefits->activeSelf()) << "past the first two weeks";
  // The gap closes: with the benefits gone, the community button takes the first place.
  EXPECT_FLOAT_EQ(community->transform().localPosition().y, 0.0f);
  // TimeSystem still points at the local clock, so it is reset before that clock goes out of
  // scope.
  TimeSystem::ResetStatics();
}

// Selecting a card moves the cards after it aside to make room for the buttons. Every tap that is
// meant to count waits until the animation before it has ended.
TEST_F(HomeHubTest, TheCardRowOpensAGapAfterTheSelectionAndGuardsCopiesAndDeckSize) {
  GameObject* rowObject = h.scene().CreateUIObject("Row");
  GameObject* parent = h.scene().CreateUIObject("Cards", rowObject);
  GameObject* mover = h.scene().CreateUIObject("Mover", rowObject);
  GameObject* buttons = h.scene().CreateUIObject("Buttons", rowObject);
  GameObject* addObject = h.scene().CreateUIObject("Add", buttons);
  auto* add = addObject->AddComponent<engine::Button>();
  HorizontalCardsDisplay::Parts parts;
  parts.cardsParent = parent;
  parts.cardsMover = mover;
  parts.buttons = buttons;
  parts.addButton = add;
  // Twenty card objects, as many as a full deck holds. The row reuses them and hides the ones
  // without a card.
  for (int i = 0; i < 20; ++i) parts.vestrelCards.push_back(h.scene().CreateUIObject("Card", parent)->AddComponent<VestrelCard>());
  auto* row = rowObject->AddComponent<HorizontalCardsDisplay>();
  row->Setup(parts);
  int modified = 0;
  row->CardsModified = [&] { ++modified; };

  // Three copies of one card and a single other one, so the add button can be seen both blocked
  // and free.
  const std::vector<CardData> cards{{"JaguarWarrior", 1, -1}, {"JaguarWarrior", 1, -1}, {"JaguarWarrior", 1, -1},
                                    {"EagleArcher", 1, -1}};
  row->SetUI(cards);
  h.Frames(30);
  EXPECT_EQ(row->selectedCard(), nullptr);
  EXPECT_FALSE(parts.vestrelCards[4]->gameObject().activeSelf());

  // The second tap comes while the first one still animates and is dropped, so card 1 stays
  // selected and card 3 is not.
  row->SetCardPositions(parts.vestrelCards[1]);
  row->SetCardPositions(parts.vestrelCards[3]);  // ignored while the gap opens
  h.RunUntil([&] { return !row->animationBusy(); }, 2.0);
  EXPECT_EQ(row->selectedCard(), parts.vestrelCards[1]);
  EXPECT_NEAR(row->moverX(), 300.0f, 1.0f);
  EXPECT_TRUE(buttons->activeSelf());
  EXPECT_TRUE(parts.vestrelCards[1]->isHighlighted());
  // The later cards become children of the mover, so moving that one object shifts them together.
  EXPECT_EQ(parts.vestrelCards[2]->gameObject().parent(), mover) << "the cards after the selection move";
  EXPECT_FALSE(add->interactable()) << "three copies already";

  row->SetCardPositions(parts.vestrelCards[3]);
  h.RunUntil([&] { return !row->animationBusy(); }, 2.0);
  // The selected card is in the row once, so a further copy is allowed.
  EXPECT_TRUE(add->interactable());
  // Adds a second copy of the selected card: four cards become five and the owner is told once.
  row->AddSelectedCard();
  EXPECT_EQ(row->cardsShown().size(), 5u);
  EXPECT_EQ(modified, 1);

  // A second tap on the selection closes the gap.
  row->SetCardPositions(parts.vestrelCards[3]);
  h.RunUntil([&] { return !row->animationBusy(); }, 2.0);
  EXPECT_EQ(row->selectedCard(), nullptr);
  EXPECT_NEAR(row->moverX(), 0.0f, 1e-3);
  EXPECT_FALSE(buttons->activeSelf());

  // Removing the selection takes the first entry of its card out of the row.
  row->SetCardPositions(parts.vestrelCards[0]);
  h.RunUntil([&] { return !row->animationBusy(); }, 2.0);
  // The selected entry is also the first of its card, so five cards become four, two of them
  // copies of the selected card. The gap closes along with the removal.
  row->RemoveSelectedCard();
  EXPECT_EQ(row->cardsShown().size(), 4u);
  EXPECT_EQ(modified, 2);
  EXPECT_FALSE(parts.vestrelCards[0]->gameObject().activeSelf());
  // The closing takes time, so the mover is measured after the animation has ended.
  h.RunUntil([&] { return !row->animationBusy(); }, 2.0);
  EXPECT_NEAR(row->moverX(), 0.0f, 1e-3);

  // A full deck never takes another card.
  row->SetUI(std::vector<CardData>(20, CardData("EagleArcher", 1, -1)));
  // The last of twenty cards is selected, so no card follows it and the add button is the point of
  // interest.
  row->SetCardPositions(parts.vestrelCards[19]);
  h.RunUntil([&] { return !row->animationBusy(); }, 2.0);
  EXPECT_FALSE(add->interactable());
}

TEST_F(HomeHubTest, TheInventoryTabsListTheirStacksWithoutGaps) {
  std::vector<ItemBox*> boxes;
  for (int i = 0; i < 6; ++i) boxes.push_back(MakeBox());
  auto* inventory = Object("Inventory")->AddComponent<InventoryDisplay>();
  inventory->Setup(nullptr, boxes, nullptr);
  // One stack that belongs to the cards tab and one that does not, so filtering shows as a single
  // filled box.
  SaveMaster::inventory().AddItem(Stack(SOLibrary::GetItemSO("CommonCard"), 2));
  SaveMaster::inventory().AddItem(Stack(SOLibrary::torch(), 1));
  inventory->UpdateDisplay(InventoryDisplay::CARDS_TAB);
  EXPECT_EQ(boxes[0]->itemData().objectName(), "CommonCard");
  // The next box being hidden proves that the torch was left out and that nothing from another tab
  // remained.
  EXPECT_FALSE(boxes[1]->gameObject().activeSelf());
  inventory->UpdateDisplay(InventoryDisplay::ALL_TAB);
  int shown = 0;
  for (ItemBox* box : boxes) {
    // Boxes are filled from the front, so the first hidden one ends the list.
    if (!box->gameObject().activeSelf()) break;
    const ItemSO* definition = box->itemData().itemSO();
    // Asserted because the definition is used right below, and an active box without an item would
    // already be an error.
    ASSERT_NE(definition, nullptr);
    EXPECT_TRUE(definition->displayInInventory());
    ++shown;
  }
  EXPECT_GT(shown, 0);
  inventory->UpdateDisplay(7);  // no such tab: nothing new
  // The number is stored even for an unknown tab, so activeTabNr may name a tab that has no list.
  EXPECT_EQ(inventory->activeTabNr(), 7);
}

}  // namespace
}  // namespace vestrel
