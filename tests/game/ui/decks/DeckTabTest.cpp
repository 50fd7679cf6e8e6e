/*
 * Checks the deck tab from its rules up to its popups. The collection tests feed card records
 * straight into the filter and sort function; the others build the whole tab and drive its parts
 * as a player would: the filter, the card grid, the row of deck cards, the function buttons and
 * the popups. A card added to the row goes through the player's deck check before it is stored,
 * and a refused change makes the row show the stored deck again. The tests therefore compare what
 * is on screen with the player's data, and in places with the number of local saves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/log/LogCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/cards/CardSO.h"
#include "game/cards/CardType.h"
#include "game/cards/CreatureCardSO.h"
#include "game/battle/view/VestrelCard.h"
#include "game/battle/view/VestrelCardFace.h"
#include "game/general/GlobalSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/saving/data/CardProgressData.h"
#include "game/saving/data/DeckData.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/support/ProfileFixture.h"
#include "game/ui/general/HeroSelectButton.h"
#include "game/ui/HorizontalCardsDisplay.h"
#include "game/ui/decks/CardBacksideSelectionDisplay.h"
#include "game/ui/decks/CardCollectionDisplay.h"
#include "game/ui/decks/DeckDisplay.h"
#include "game/ui/decks/DeckTab.h"
#include "game/ui/decks/ExpandedDeckDisplay.h"
#include "game/ui/decks/FilterAndSortDisplay.h"
#include "game/ui/general/ScreenCanvas.h"
#include "game/utilities/GameLimits.h"
#include "platform/support/ScratchFolder.h"
#include "support/EngineHarness.h"

namespace vestrel {
namespace {

using Selection = FilterAndSortDisplay::Selection;
using Names = std::vector<std::string>;

// Keeps the order of the cards, so comparing names also checks the sorting.
Names NamesOf(const std::vector<CardData>& cards) {
  Names names;
  for (const CardData& card : cards) names.push_back(card.objectName());
  return names;
}

Names NamesOf(const std::vector<const CardSO*>& cards) {
  Names names;
  // A null card becomes a visible placeholder, so a gap in a list shows up in the failure message
  // instead of crashing the helper.
  for (const CardSO* card : cards) names.push_back(card != nullptr ? card->objectName() : "<none>");
  return names;
}

// The fixture's playable cards: four creatures, two spells and one counter are unlocked by default.
class CollectionRulesTest : public test::ProfileTest {
protected:
  // Makes one record per library card of that kind, locked ones included, in the library's order.
  static std::vector<CardData> Records(CardType kind) {
    std::vector<CardData> records;
    for (const CardSO* card : SOLibrary::GetAllCardSOs(kind)) records.emplace_back(*card);
    return records;
  }
  static Names Shown(CardType kind, const Selection& selection) {
    std::vector<CardData> records = Records(kind);
    return NamesOf(FilterAndSortDisplay::FilterAndSort(records, selection));
  }
};

TEST_F(CollectionRulesTest, EachFilterAloneAndCombinedKeepsTheCardsItShowsUnlockedFirst) {
  const Names unlockedCreatures{"EagleArcher", "EagleScout", "FlyingSerpent", "JaguarWarrior"};
  struct Case {
    const char* what;
    // The boxes stand in the order common, rare, legendary, melee, ranged, locked, with the sort
    // type last. True means that such cards are shown, so {true, false, false, true, false, false}
    // leaves owned common melee cards.
    Selection selection;
    CardType kind;
    Names expected;
  };
  // Two cases are easy to get wrong. With both style boxes off the style filter drops out and all
  // fifteen creatures stay, while with the three rarity boxes off nothing is left. Spells have no
  // fighting style, so an unticked melee box must not remove them.
  const Case cases[] = {
      {"everything", {}, CardType::Creature,
       {"EagleArcher", "EagleScout", "FlyingSerpent", "JaguarWarrior", "Bat", "Hexed", "Leech", "Lich", "Mage",
        "Sapling", "Slayer", "Sprout", "StoneGolem", "SunSerpent", "Warrior"}},
      {"no commons", {false, true, true, true, true, true}, CardType::Creature,
       {"Lich", "Mage", "Slayer", "StoneGolem", "SunSerpent"}},
      {"no rares", {true, false, true, true, true, true}, CardType::Creature,
       {"EagleArcher", "EagleScout", "FlyingSerpent", "JaguarWarrior", "Bat", "Hexed", "Leech", "Lich", "Sapling",
        "Sprout", "SunSerpent", "Warrior"}},
      {"no legendaries", {true, true, false, true, true, true}, CardType::Creature,
       {"EagleArcher", "EagleScout", "FlyingSerpent", "JaguarWarrior", "Bat", "Hexed", "Leech", "Mage", "Sapling",
        "Slayer", "Sprout", "StoneGolem", "Warrior"}},
      {"only rares", {false, true, false, true, true, true}, CardType::Creature, {"Mage", "Slayer", "StoneGolem"}},
      {"only rare spells", {false, true, false, true, true, true}, CardType::Spell, {"Fireball", "LuckyDraw"}},
      {"only rare counters", {false, true, false, true, true, true}, CardType::Counter, {"MirrorVeil", "Snare"}},
      {"no melee: ranged only", {true, true, true, false, true, true}, CardType::Creature,
       {"EagleArcher", "EagleScout", "Bat", "Mage", "SunSerpent"}},
      {"no ranged: melee only", {true, true, true, true, false, true}, CardType::Creature,
       {"FlyingSerpent", "JaguarWarrior", "Hexed", "Leech", "Lich", "Sapling", "Slayer", "Sprout", "StoneGolem",
        "Warrior"}},
      {"neither style: all creatures stay", {true, true, true, false, false, true}, CardType::Creature,
       {"EagleArcher", "EagleScout", "FlyingSerpent", "JaguarWarrior", "Bat", "Hexed", "Leech", "Lich", "Mage",
        "Sapling", "Slayer", "Sprout", "StoneGolem", "SunSerpent", "Warrior"}},
      {"no melee leaves spells alone", {true, true, true, false, true, true}, CardType::Spell,
       {"Firebolt", "IceShard", "Conjure", "Dud", "Fireball", "JadeBlessing", "LuckyDraw"}},
      {"no locked", {true, true, true, true, true, false}, CardType::Creature, unlockedCreatures},
      {"owned common melee", {true, false, false, true, false, false}, CardType::Creature,
       {"FlyingSerpent", "JaguarWarrior"}},
      {"nothing at all", {false, false, false, false, false, false}, CardType::Counter, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Shown(c.kind, c.selection), c.expected);
  }
}

TEST_F(CollectionRulesTest, EachSortIsStableWithUnlockedCardsFirst) {
  // Upgradeable: one unlocked card holds the copies its next level needs.
  Progress("FlyingSerpent").AddCopiesOwned(GameLimits::CopiesNeededToLevelUp(1));
  // The upgrade case below would prove nothing if the added copies did not make the card
  // upgradeable, so the test stops here in that event.
  ASSERT_TRUE(Card("FlyingSerpent").IsUpgradeable());
  const int top = CreatureCardSO::MAX_LEVEL;
  // Two locked cards lead the input, equal keys sit side by side, the levels differ.
  const std::vector<CardData> byLevel{{"Mage", 4, -1},          {"Bat", 5, -1},        {"EagleArcher", 1, -1},
                                      {"EagleScout", 3, -1},    {"FlyingSerpent", 3, -1}, {"JaguarWarrior", 2, -1}};
  // One shared level takes level differences out of the health and attack comparisons.
  const std::vector<CardData> sameLevel{{"Mage", top, -1},          {"Bat", top, -1},          {"EagleArcher", top, -1},
                                        {"EagleScout", top, -1},    {"FlyingSerpent", top, -1}, {"JaguarWarrior", top, -1}};
  struct Case {
    SortType sort;
    // Points to one of the two lists above, so that several cases can share it.
    const std::vector<CardData>* records;
    Names expected;
  };
  // Higher values come first, but only within the unlocked and the locked group: by level Bat at 5
  // still stands behind EagleArcher at 1. Equal keys keep their input order, as EagleScout and
  // FlyingSerpent do at level 3. The name case expects Mage before Bat, which is their input
  // order: that sort moves unlocked cards forward and otherwise leaves the list as it came.
  const Case cases[] = {
      {SortType::Name, &byLevel, {"EagleArcher", "EagleScout", "FlyingSerpent", "JaguarWarrior", "Mage", "Bat"}},
      {SortType::Level, &byLevel, {"EagleScout", "FlyingSerpent", "JaguarWarrior", "EagleArcher", "Bat", "Mage"}},
      {SortType::Rarity, &byLevel, {"EagleArcher", "EagleScout", "FlyingSerpent", "JaguarWarrior", "Mage", "Bat"}},
      // Health 10, 8, 10, 12 owned; 10 and 10 locked.
      {SortType::MaxHealth, &sameLevel, {"JaguarWarrior", "EagleArcher", "FlyingSerpent", "EagleScout", "Mage", "Bat"}},
      // Attack 4, 3, 4, 4 owned; 1 and 1 locked.
      {SortType::AttackPower, &sameLevel,
       {"EagleArcher", "FlyingSerpent", "JaguarWarrior", "EagleScout", "Mage", "Bat"}},
      {SortType::UpgradeAvailable, &byLevel,
       {"FlyingSerpent", "EagleArcher", "EagleScout", "JaguarWarrior", "Mage", "Bat"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.sort));
    // A fresh copy for each case, since the lists are shared and must stay in their input order.
    std::vector<CardData> records = *c.records;
    Selection selection;
    selection.sortType = c.sort;
    EXPECT_EQ(NamesOf(FilterAndSortDisplay::FilterAndSort(records, selection)), c.expected);
  }
}

// The deck tab as the home scene builds it, on the fixture library.
class DeckTabTest : public test::ProfileTest {
protected:
  void SetUp() override {
    test::ProfileTest::SetUp();
    // Points saving at the scratch folder before the tab exists, so that whatever a test saves
    // lands there.
    SaveMaster::SetDataFolder(folder.path());
    engine::GameObject* root = MakeScreenCanvas(h.scene(), "Home", engine::Vector2{1080.0f, 1920.0f});
    built = DeckTab::Build(root, nullptr, nullptr);
    // The parts are taken from the built deck display, so the tests act on the very objects the
    // tab has wired together.
    deck = built.deckDisplay;
    collection = deck->cardCollectionDisplay();
    filter = deck->filterAndSortDisplay();
    row = deck->horizontalCardsDisplay();
    // Gives the new tab a few frames before a test reads it.
    h.Frames(3);
  }

  // The grid view showing that card, if any.
  VestrelCardFace* GridCard(const std::string& name) {
    for (VestrelCardFace* face : h.scene().FindObjectsOfType<VestrelCardFace>(true)) {
      const engine::GameObject& object = face->gameObject();
      // A match at position 0 means the name starts with that prefix, which keeps out the faces in
      // the deck row. Inactive grid views and those without a card are skipped as well.
      if (object.name().rfind("Collection Card", 0) == 0 && object.activeSelf() && face->cardSO() != nullptr &&
          face->cardSO()->objectName() == name) {
        return face;
      }
    }
    // Records the failure with the card's name before giving back null, so the log tells which
    // card was wanted.
    ADD_FAILURE() << "no grid card " << name;
    return nullptr;
  }
  // Looked up anew at each check, so it is read as the latest click left it.
  engine::Button* GridAddButton() {
    engine::GameObject* buttons = h.scene().Find("Card Buttons");
    return buttons != nullptr ? buttons->FindChild("Add")->GetComponent<engine::Button>() : nullptr;
  }
  // Returns a copy, so a list taken before a change still holds the old deck afterwards.
  static Names Deck(int deckNr) { return player().GetDeckData(deckNr).cardSONames(); }

  // Members are destroyed in reverse order, so the folder outlives the harness and the tab in its
  // scene.
  test::ScratchFolder folder;
  test::EngineHarness h;
  DeckTab::Built built;
  DeckDisplay* deck = nullptr;
  CardCollectionDisplay* collection = nullptr;
  FilterAndSortDisplay* filter = nullptr;
  HorizontalCardsDisplay* row = nullptr;
};

TEST_F(DeckTabTest, TheTabOpensOnDeckOneWithTheCreaturesAndMarksTheDecksCopies) {
  EXPECT_EQ(deck->currentDeckNr(), 1);
  EXPECT_EQ(collection->currentTabNr(), 0) << "creatures first";
  EXPECT_EQ(row->cardsShown().size(), 20u) << "the starting deck";
  EXPECT_EQ(NamesOf(collection->cardsShown()).front(), "EagleArcher") << "unlocked cards lead";
  // The starting deck holds three jaguar warriors: the grid says so, and its add button stops there.
  VestrelCardFace* jaguar = GridCard("JaguarWarrior");
  ASSERT_NE(jaguar, nullptr);
  EXPECT_EQ(jaguar->amountSelected(), 3);
  collection->CardClicked(*jaguar);
  // At the copy limit the button stays visible but does not react; for a locked card it is hidden
  // altogether.
  EXPECT_FALSE(GridAddButton()->interactable());
  EXPECT_TRUE(GridAddButton()->gameObject().activeSelf());
  // A locked card has no add button; its view opens the enlarged card, not the editor.
  std::string editorOpened;
  bool enlarged = false;
  // Both ways of opening a card are replaced by recorders, so the test sees which one the tab
  // chooses. They refer to local variables and hold only within this test.
  collection->openCardEditor = [&](const std::string& name) { editorOpened = name; };
  collection->openSimpleCardDisplay = [&](VestrelCardFace&) { enlarged = true; };
  collection->CardClicked(*GridCard("Bat"));
  EXPECT_FALSE(GridAddButton()->gameObject().activeSelf());
  collection->ViewSelectedCard();
  EXPECT_TRUE(enlarged);
  EXPECT_TRUE(editorOpened.empty());
  // Tapping the selection again lets it go.
  collection->CardClicked(*collection->selectedCard());
  EXPECT_EQ(collection->selectedCard(), nullptr);
}

TEST_F(DeckTabTest, ApplyTakesTheChoicesAndResetTouchesOnlyTheTabOnScreenButAppliesBoth) {
  engine::Text* collected = h.scene().Find("Collected")->FindChild("Label")->GetComponent<engine::Text>();
  // Four unlocked creatures out of the fifteen that pass the filter.
  EXPECT_EQ(collected->text(), "4/15");
  // Ticked but not applied: the collection keeps the applied state.
  filter->Choose({true, true, true, true, true, false, SortType::Level});
  EXPECT_EQ(filter->applied(), Selection{});
  // Selects a card so that the check after Apply can see the selection dropped.
  collection->CardClicked(*GridCard("Bat"));
  filter->Apply();
  // Apply takes over the boxes and the sort type together.
  EXPECT_EQ(filter->applied(), (Selection{true, true, true, true, true, false, SortType::Level}));
  EXPECT_EQ(collection->cardsShown().size(), 4u);
  EXPECT_EQ(collected->text(), "4/4") << "locked cards filtered out: equal numbers";
  EXPECT_EQ(collection->selectedCard(), nullptr) << "applying reloads as a new tab";

  // On the sort tab a reset brings back the name sort, and applies the filter tab's unapplied boxes.
  filter->ShowTab(1);
  // Changes the boxes and the sort without applying them. The reset that follows must put back the
  // sort alone, yet apply the boxes as they are ticked.
  filter->Choose({false, true, true, true, true, false, SortType::Rarity});
  filter->Reset();
  EXPECT_EQ(filter->applied(), (Selection{false, true, true, true, true, false, SortType::Name}));
  // The four unlocked creatures are all common, so hiding both commons and locked cards leaves
  // none.
  EXPECT_TRUE(collection->cardsShown().empty()) << "no owned rare or legendary creature";
  // On the filter tab it ticks every box and leaves the sort on screen.
  filter->ShowTab(0);
  // Chosen but not applied; the reset on the filter tab has to apply it along with the ticked
  // boxes.
  filter->SetNewSortType(SortType::AttackPower);
  filter->Reset();
  EXPECT_EQ(filter->applied(), (Selection{true, true, true, true, true, true, SortType::AttackPower}));
  EXPECT_EQ(collection->cardsShown().size(), 15u);
}

TEST_F(DeckTabTest, TheGridScrollsAsFarAsItsCardsGoAndNoFurther) {
  // Fifteen creatures in rows of three: two rows below the first nine, plus the base room.
  const float row = 360.0f;  // the tab's grid row height
  // Fifteen cards make five rows and three of them fit, so the grid may scroll by two rows, 720,
  // plus the fixed room.
  EXPECT_FLOAT_EQ(collection->maxLocYposOffset(), 2 * row + CardCollectionDisplay::DRAG_CONTROLLER_OFFSET);
  collection->HeaderClicked(1);  // seven spells fit
  EXPECT_FLOAT_EQ(collection->maxLocYposOffset(), CardCollectionDisplay::DRAG_CONTROLLER_OFFSET);
  collection->HeaderClicked(0);
  // One row is far less than fits. The range must stop at the fixed room and not shrink by the
  // unused rows.
  filter->Choose({false, true, false, true, true, true, SortType::Name});  // three rare creatures
  filter->Apply();
  EXPECT_FLOAT_EQ(collection->maxLocYposOffset(), CardCollectionDisplay::DRAG_CONTROLLER_OFFSET);
}

TEST_F(DeckTabTest, OnlyDecksThatKeepTheRulesAreStored) {
  const Names before = Deck(2);
  std::vector<int> updated;
  // Collects the number of each deck reported as updated, so that a refusal can be shown to stay
  // silent.
  player().DeckUpdated.Add([&](int n) { updated.push_back(n); });
  const CardSO* scout = &Card("EagleScout");
  const CardSO* jaguar = &Card("JaguarWarrior");
  const CardSO* bat = &Card("Bat");  // locked
  // Within the copy limit and unlocked, so the one rule this list breaks is the maximum of twenty
  // cards.
  std::vector<const CardSO*> owned;  // seven unlocked cards, three copies each: 21
  for (const char* name : {"EagleArcher", "EagleScout", "FlyingSerpent", "JaguarWarrior", "Firebolt", "IceShard", "SpikeTrap"}) {
    for (int i = 0; i < 3; ++i) owned.push_back(&Card(name));
  }
  struct Case {
    const char* what;
    std::vector<const CardSO*> cards;
    DeckRule rule;
  };
  // Each list breaks just one rule, so the expected answer does not depend on the order in which
  // the rules are checked.
  const Case cases[] = {
      {"21 cards", owned, DeckRule::TooManyCards},
      {"four copies", {scout, scout, scout, scout}, DeckRule::TooManyCopies},
      {"a locked card", {scout, bat}, DeckRule::CardLocked},
      {"a missing card", {jaguar, nullptr}, DeckRule::CardMissing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new capture for each case, so that the message of an earlier refusal cannot satisfy this
    // one.
    engine::LogCapture capture;
    EXPECT_EQ(player().CheckDeck(c.cards), c.rule);
    EXPECT_FALSE(player().UpdateDeck(c.cards, 2));
    EXPECT_TRUE(capture.Contains("deck 2 is not stored", spdlog::level::err));
    EXPECT_EQ(Deck(2), before);
  }
  EXPECT_TRUE(updated.empty()) << "a refused deck raises nothing";
  // Taking off one card leaves 20, the largest deck that is accepted.
  owned.pop_back();
  EXPECT_EQ(player().CheckDeck(owned), DeckRule::Kept);
  EXPECT_TRUE(player().UpdateDeck(owned, 2));
  EXPECT_EQ(Deck(2).size(), 20u);

  // The editor goes through the same door: a locked card added to the row is not stored, and the
  // row shows the stored deck again.
  deck->NewDeckSelected(3);
  row->AddCard(*scout);
  // A deck of one card is stored too: the check limits the size upwards, not downwards.
  EXPECT_EQ(Deck(3), Names{"EagleScout"});
  row->AddCard(*bat);
  EXPECT_EQ(Deck(3), Names{"EagleScout"});
  EXPECT_EQ(NamesOf(row->cardsShown()), Names{"EagleScout"});
}

TEST_F(DeckTabTest, ADamagedSaveLoadsWithTheBreakingCardsRemovedAndAWarning) {
  SaveMaster::LoadData();
  // Breaks the rules in several ways at once: a fourth copy, a locked card, a name the library
  // does not have and, with the loop below, nine copies each of two spells, 24 names in all.
  Names damaged{"JaguarWarrior", "JaguarWarrior", "JaguarWarrior", "JaguarWarrior", "Bat", "NewerCard"};
  for (int i = 0; i < 18; ++i) damaged.push_back(i % 2 == 0 ? "Firebolt" : "IceShard");
  // Writes into the deck data directly, because UpdateDeck would refuse such a list.
  player().GetDeckDataForChange(4)->SetCardSONames(damaged);
  player().GetDeckDataForChange(5)->SetCardSONames({"EagleScout", "Firebolt"});
  ASSERT_TRUE(SaveMaster::SaveData());

  // The next start: the save is read, then the library builds the card progress and checks the decks.
  SOLibrary::Reset();
  // Library and save data are both dropped, so what is checked below can only come from the file.
  // The folder is set again before loading, so that the same save is read.
  SaveMaster::Reset();
  SaveMaster::SetDataFolder(folder.path());
  SaveMaster::LoadData();
  // Starts after the save has been read, so the warnings it catches come from loading the library,
  // where the decks are checked.
  engine::LogCapture capture;
  ASSERT_TRUE(test::LoadFixtureLibrary(test::MinimalContentRoot()));
  const Names deck4 = Deck(4);
  // Of the 24 names 10 remain: three jaguar warriors, the unknown card and three of each spell.
  EXPECT_EQ(std::count(deck4.begin(), deck4.end(), "JaguarWarrior"), 3) << "the fourth copy goes";
  EXPECT_EQ(std::count(deck4.begin(), deck4.end(), "Bat"), 0) << "not unlocked";
  EXPECT_EQ(std::count(deck4.begin(), deck4.end(), "NewerCard"), 1) << "a name this version does not know stays";
  EXPECT_EQ(std::count(deck4.begin(), deck4.end(), "Firebolt"), 3);
  EXPECT_EQ(std::count(deck4.begin(), deck4.end(), "IceShard"), 3);
  // Two cards are too few for a full deck, but that breaks none of the checked rules.
  EXPECT_EQ(Deck(5), (Names{"EagleScout", "Firebolt"})) << "a sound deck is left alone";
  EXPECT_TRUE(capture.Contains("deck 4 (\"DECK 4\") held the card \"Bat\"", spdlog::level::warn));
  EXPECT_TRUE(capture.Contains("the deck already holds 3 copies", spdlog::level::warn));
}

TEST_F(DeckTabTest, ClearingCanBeUndoneOnThatDeckUntilItHoldsCardsAgain) {
  // A copy of the full starting deck, to compare with after the undo.
  const Names starting = Deck(1);
  deck->RemoveAll();
  EXPECT_TRUE(Deck(1).empty());
  engine::GameObject* undo = h.scene().Find("Undo");
  engine::GameObject* clear = h.scene().Find("Delete");
  // The two buttons take turns: undo while the deck is empty and its old list is kept, clear while
  // there are cards to remove.
  EXPECT_TRUE(undo->activeSelf());
  EXPECT_FALSE(clear->activeSelf());
  // Another deck shows its clear button; back on the empty deck, undo is there again.
  deck->NewDeckSelected(2);
  EXPECT_FALSE(undo->activeSelf());
  EXPECT_TRUE(clear->activeSelf());
  deck->NewDeckSelected(1);
  EXPECT_TRUE(undo->activeSelf());
  // The undo list has to survive the visit to deck 2 for this to restore anything.
  deck->Undo();
  EXPECT_EQ(Deck(1), starting);
  EXPECT_FALSE(undo->activeSelf());
  // This is the first save of the test: clearing the deck made none, since a deck that is not full
  // does not cause one.
  EXPECT_EQ(saves.localSaves, 1) << "the restored deck is full";

  // Adding a card after a clear drops the undo list for good.
  deck->RemoveAll();
  row->AddCard(Card("EagleScout"));
  // Leaves the deck and comes back, because an undo list that had merely been hidden could show up
  // again on return.
  deck->NewDeckSelected(2);
  deck->NewDeckSelected(1);
  EXPECT_FALSE(deck->hasUndoList());
  EXPECT_FALSE(undo->activeSelf());
}

TEST_F(DeckTabTest, RandomiseKeepsTheDeckAndFillsItToTwentyWithUnlockedCards) {
  // One copy unlocks a card. With the seven unlocked by default that makes 13 cards and up to 39
  // copies to draw from, more than enough to fill a deck.
  for (const char* name : {"Bat", "Mage", "Warrior", "Slayer", "Fireball", "Ambush"}) Progress(name).AddCopiesOwned(1);
  // Twelve cards leave eight to be drawn. JaguarWarrior is already at three copies, so the draw
  // has to pass it over.
  const std::vector<const CardSO*> twelve{&Card("EagleScout"), &Card("EagleScout"), &Card("JaguarWarrior"),
                                          &Card("JaguarWarrior"), &Card("JaguarWarrior"), &Card("Firebolt"),
                                          &Card("Firebolt"), &Card("IceShard"), &Card("SpikeTrap"),
                                          &Card("SpikeTrap"), &Card("Bat"), &Card("Mage")};
  // The fill is random, so one lucky draw proves little; each round starts again from the same
  // twelve cards.
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(player().UpdateDeck(twelve, 2));
    // The deck was stored behind the tab's back; selecting it makes the tab take up the new list
    // before it fills it.
    deck->NewDeckSelected(2);
    // Counted after the deck is put back, so that only the save made by Randomize is measured.
    const int savesBefore = saves.localSaves;
    deck->Randomize();
    const Names result = Deck(2);
    ASSERT_EQ(result.size(), 20u);
    std::map<std::string, int> copies;
    for (const std::string& name : result) {
      EXPECT_TRUE(player().CardIsUnlocked(name)) << name;
      // Counts and checks in one step: a fourth copy fails at the moment it is met.
      EXPECT_LE(++copies[name], GameLimits::MAX_DUPLICATES) << name;
    }
    // A name that is gone counts as 0 in the map and fails here. This looks for the presence of
    // each kept card, not for its number of copies.
    for (const CardSO* kept : twelve) EXPECT_GE(copies[kept->objectName()], 1) << kept->objectName();
    EXPECT_EQ(saves.localSaves, savesBefore + 1) << "a full deck is saved at once";
  }
  // An incomplete deck is stored without a save of its own.
  const int savesBefore = saves.localSaves;
  // Deck 2 is still full from the last round. Emptying it and adding one card changes it twice,
  // and neither change may save.
  deck->RemoveAll();
  row->AddCard(Card("EagleScout"));
  EXPECT_EQ(Deck(2).size(), 1u);
  EXPECT_EQ(saves.localSaves, savesBefore);
}

TEST_F(DeckTabTest, CopyPasteAndTheFunctionButtonsFollowTheDeckSize) {
  engine::Button* paste = h.scene().Find("Paste")->GetComponent<engine::Button>();
  engine::Button* randomize = h.scene().Find("Randomize")->GetComponent<engine::Button>();
  engine::Button* copy = h.scene().Find("Copy")->GetComponent<engine::Button>();
  EXPECT_FALSE(randomize->interactable()) << "deck 1 is full";
  deck->Copy();
  // Deck 6 starts empty, which turns the buttons around: nothing to copy, but room to randomise or
  // paste.
  deck->NewDeckSelected(6);
  EXPECT_TRUE(Deck(6).empty());
  EXPECT_FALSE(copy->interactable());
  EXPECT_TRUE(randomize->interactable());
  EXPECT_TRUE(paste->interactable());
  deck->Paste();
  Names sorted = Deck(1);
  EXPECT_EQ(Deck(6), sorted);
  // The pasted deck has twenty cards, so the button that was offered on the empty deck goes off
  // again.
  EXPECT_FALSE(paste->interactable());
  // Renaming: an emptied field keeps the old name.
  deck->ValidateNewDeckName("Jungle");
  deck->ValidateNewDeckName("");
  // Had the empty text been taken, Jungle would be gone.
  EXPECT_EQ(player().GetDeckData(6).deckName(), "Jungle");
}

TEST_F(DeckTabTest, TheExpandedDeckShowsEveryCardWhileTheTabsCardsHide) {
  deck->NewDeckSelected(2);
  // Stores the deck through the player and not through the row, so the expanded view has to show
  // the two stored cards.
  ASSERT_TRUE(player().UpdateDeck(std::vector<const CardSO*>{&Card("EagleScout"), &Card("Firebolt")}, 2));
  deck->ShowExpandedDeckDisplay();
  auto* expanded = h.scene().Find("Expanded Deck")->GetComponent<ExpandedDeckDisplay>();
  engine::GameObject* cards = h.scene().Find("Cards Canvas");
  EXPECT_FALSE(cards->activeSelf());
  int shown = 0;
  for (VestrelCardFace* face : h.scene().FindObjectsOfType<VestrelCardFace>(true)) {
    // The prefix at position 0 leaves out the grid's Collection Card views. The whole hierarchy is
    // asked because hiding the cards canvas leaves the flags of the objects beneath it unchanged.
    if (face->gameObject().name().rfind("Card ", 0) == 0 && face->gameObject().activeInHierarchy()) ++shown;
  }
  EXPECT_EQ(shown, 2);
  expanded->EscapeKeyPressed();
  EXPECT_TRUE(cards->activeSelf()) << "the back key brings the tab's cards back";
  EXPECT_FALSE(h.scene().Find("Expanded Deck")->activeSelf());
}

TEST_F(DeckTabTest, TheCardBackPopupGivesAnOwnedBackAtTheFirstTapAndClosesAtTheSecond) {
  deck->ShowBacksideSelectionDisplay();
  h.Frames(2);
  auto* backs = h.scene().Find("Card Backs")->GetComponent<CardBacksideSelectionDisplay>();
  ASSERT_NE(backs, nullptr);
  int updated = 0;
  // Counts how often the popup reports a back as applied.
  backs->DeckBacksideUpdated = [&] { ++updated; };
  backs->BacksideClicked(1);
  EXPECT_EQ(player().GetDeckData(1).cardBacksideIndex(), 0) << "back 1 is not owned";
  EXPECT_EQ(updated, 0);
  backs->BacksideClicked(0);
  EXPECT_EQ(updated, 1) << "the first tap on the current back still applies it";
  // Unlocks the back while the popup is open, so the next tap must ask for the ownership anew.
  player().SetBacksideUnlocked(1);
  backs->BacksideClicked(1);
  EXPECT_EQ(player().GetDeckData(1).cardBacksideIndex(), 1);
  EXPECT_EQ(updated, 2);
  EXPECT_TRUE(h.scene().Find("Card Backs")->activeSelf());
  backs->BacksideClicked(1);
  // Closing takes some frames, so the popup is checked only after they have run.
  h.Frames(40);
  EXPECT_FALSE(h.scene().Find("Card Backs")->activeSelf()) << "a second tap on the same back closes";
}

// The editor's hero button is the avatar button the hero popup and hero screen use: it shows the
// deck's hero on the plate of its kind, follows the selected hero while the deck has none of its
// own, and a tap on the avatar asks for the hero popup on the deck being edited.
TEST_F(DeckTabTest, TheHeroButtonShowsTheDecksHeroOnItsPlateAndOpensTheHeroPopup) {
  HeroSelectButton* button = deck->heroSelectButton();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(&button->gameObject(), h.scene().Find("Hero Button"));
  const GlobalSettingsSO* global = SOLibrary::globalSettings();
  ASSERT_NE(global, nullptr);
  const HeroSO* xolotl = Hero("Xolotl");
  const HeroSO* tlaloc = Hero("Tlaloc");
  // Both heroes are owned, so that they can be chosen and the button shows no lock.
  player().AddHeroPurchased(xolotl);
  player().AddHeroPurchased(tlaloc);

  EXPECT_EQ(button->hero(), player().GetSelectedHero());
  EXPECT_TRUE(button->isClicked());
  EXPECT_EQ(button->clickedColor(), global->dynamicHeroColor());
  // No redraw is asked for here: the button has to follow the change of the selected hero by
  // itself.
  player().SetSelectedHero(xolotl);
  EXPECT_EQ(button->hero(), xolotl) << "a deck without its own hero follows the selected one";

  DeckData* deck1 = player().GetDeckDataForChange(1);
  // The name alone changes nothing; the flag in the next line makes the deck use it. Both are
  // written straight into the deck data, so the button needs the explicit redraw that follows.
  deck1->SetFixedHeroName(tlaloc->objectName());
  deck1->SetHasFixedHero(true);
  deck->SetHeroSelectButtonUI();
  EXPECT_EQ(button->hero(), tlaloc);
  EXPECT_EQ(button->clickedColor(), global->fixedHeroColor());
  player().SetSelectedHero(xolotl);
  EXPECT_EQ(button->hero(), tlaloc) << "the deck's own hero stays";
  EXPECT_FALSE(button->gameObject().FindChild("Locked")->activeSelf());

  std::vector<int> requested;
  // Collects the deck number sent with each tap, in place of opening the popup.
  deck->HeroInDeckSelectionRequested = [&](int deckNr) { requested.push_back(deckNr); };
  engine::GameObject* avatar = button->gameObject().FindChild("Avatar");
  ASSERT_NE(avatar, nullptr);
  avatar->GetComponent<engine::Button>()->onClick.Invoke();
  // Moves from deck 1 to deck 2, as the second recorded number shows; the argument is not the deck
  // number itself.
  deck->ShowDeck(1);
  avatar->GetComponent<engine::Button>()->onClick.Invoke();
  // The second tap must name the deck on screen at that moment, not the one shown when the button
  // was set up.
  EXPECT_EQ(requested, (std::vector<int>{1, 2}));
  EXPECT_EQ(button->hero(), player().GetDeckData(2).GetActiveHero()) << "switching decks redraws it";
}

}  // namespace
}  // namespace vestrel
