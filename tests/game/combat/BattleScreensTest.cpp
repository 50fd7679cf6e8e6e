/*
 * Checks the screens shown around a battle: the card preview, the row of cards to look through or
 * choose from, the settings and the quit dialog. The tests build a screen's objects by hand, pass
 * them over in a Parts structure, call the methods its controls would call and read back what is
 * shown. The preview runs on a whole BattleHarness, because its buttons depend on the side, the
 * card and the turn; the other screens need just an EngineHarness. SaveMaster, CombatSettings and
 * LocalisationSystem keep static state, so tests that change them put them back.
 */
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/log/LogCapture.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/app/AppRecordServices.h"
#include "game/cards/CardBattleData.h"
#include "game/cards/ActiveSkillSO.h"
#include "game/cards/CardData.h"
#include "game/cards/CardSO.h"
#include "game/battle/view/CardController.h"
#include "game/battle/view/CardPreview.h"
#include "game/battle/view/CardPreviewButton.h"
#include "game/battle/view/CardSelectionDisplay.h"
#include "game/battle/view/CombatSettingsDisplay.h"
#include "game/battle/view/ExplanationDisplay.h"
#include "game/battle/view/Field.h"
#include "game/battle/view/FieldCard.h"
#include "game/battle/view/HeroAvatar.h"
#include "game/battle/view/QuitBattleDisplay.h"
#include "game/combat/SidesFixture.h"
#include "game/battle/view/VestrelCard.h"
#include "game/localisation/LocalisationSystem.h"
#include "game/localisation/TextLocalizerUI.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/SettingsData.h"
#include "game/saving/data/StatisticsData.h"
#include "game/ui/general/CheckBox.h"
#include "game/ui/general/TextButton.h"
#include "support/EngineHarness.h"

namespace vestrel::test {
namespace {

// Runs a hook when its object is switched on: what the screen shows at the moment it opens.
class OpenProbe : public engine::Component {
public:
  // Left empty until a test assigns it, so the screen can be built and switched about without any
  // effect here.
  std::function<void()> opened;

protected:
  void OnEnable() override {
    // Calling an empty std::function throws, and OnEnable can run before a test has set the hook.
    if (opened) opened();
  }
};

// Builds from the inside out, because each Setup takes parts that must already exist: the
// caption's text goes into its localizer, localizer and button into the TextButton, and that into
// the preview button together with the three cost icons and the cost text.
CardPreviewButton* MakePreviewButton(engine::Scene& scene, engine::GameObject* parent, const std::string& name) {
  auto* object = scene.CreateUIObject(name, parent);
  auto* button = object->AddComponent<engine::Button>();
  auto* caption = scene.CreateUIObject("Caption", object);
  auto* localizer = caption->AddComponent<TextLocalizerUI>();
  localizer->SetTextField(caption->AddComponent<engine::Text>());
  auto* textButton = object->AddComponent<TextButton>();
  textButton->Setup(button, localizer);
  auto* cost = scene.CreateUIObject("Cost", object)->AddComponent<engine::Text>();
  auto* previewButton = object->AddComponent<CardPreviewButton>();
  previewButton->Setup(textButton, scene.CreateUIObject("Energy", object), scene.CreateUIObject("Mana", object),
                       scene.CreateUIObject("Health", object), cost);
  return previewButton;
}

// Begin is not part of SetUp: a test calls it first, and until then battle and the screen pointers
// are null.
class CardPreviewTest : public SidesTest {
protected:
  void SetUp() override {
    SidesTest::SetUp();
    SaveMaster::Reset();
  }
  void TearDown() override {
    SaveMaster::Reset();
    SidesTest::TearDown();
  }
  // The player's five different cards let a test pick one by name. The enemy holds five copies of
  // the same creature, so whichever card it plays is known in advance.
  void Begin() {
    SetBattle(Cards({"JaguarWarrior", "Mage", "MirrorVeil", "Firebolt", "EagleScout"}),
              Cards(std::vector<std::string>(5, "EagleScout")));
    battle = std::make_unique<BattleHarness>(true);
    engine::Scene& scene = battle->engine.scene();
    auto* root = scene.CreateUIObject("Preview");
    canvas = scene.CreateUIObject("Preview Canvas", root);
    // The probe sits on the canvas, the object that the preview switches on, so its hook runs at
    // the very moment of opening.
    probe = canvas->AddComponent<OpenProbe>();
    auto* card = scene.CreateGameObject("Preview Card", canvas)->AddComponent<VestrelCard>();
    auto* buttons = scene.CreateUIObject("Buttons", canvas);
    auto* explanationObject = scene.CreateUIObject("Explanation", canvas);
    ExplanationDisplay::Parts lines;
    auto line = [&](const char* name) {
      auto* object = scene.CreateUIObject(name, explanationObject);
      auto* localizer = object->AddComponent<TextLocalizerUI>();
      localizer->SetTextField(object->AddComponent<engine::Text>());
      return localizer;
    };
    lines.levelText = line("Level");
    lines.rarityText = line("Rarity");
    lines.manaEnergyCostText = line("Cost");
    lines.activeSkillText1 = line("Skill 1");
    lines.activeSkillText2 = line("Skill 2");
    lines.creatureUI = scene.CreateUIObject("Creature", explanationObject);
    lines.nonCreatureUI = scene.CreateUIObject("Non-creature", explanationObject);
    explanation = explanationObject->AddComponent<ExplanationDisplay>();
    explanation->Setup(lines);
    preview = root->AddComponent<CardPreview>();
    // The preview lives on the root and switches the canvas below it, so its own object stays
    // active while the screen is hidden.
    preview->Setup(canvas, nullptr);
    CardPreview::Parts parts;
    parts.vestrelCard = card;
    parts.playButton = MakePreviewButton(scene, buttons, "Play");
    parts.skill1Button = MakePreviewButton(scene, buttons, "Skill 1");
    parts.skill2Button = MakePreviewButton(scene, buttons, "Skill 2");
    parts.destroyButton = MakePreviewButton(scene, buttons, "Destroy");
    parts.buttons = buttons;
    parts.explanationButtonUI = scene.CreateUIObject("Explain", canvas);
    parts.explanationBtnBackground = scene.CreateUIObject("Explain Backdrop", canvas);
    parts.explanationDisplay = explanation;
    preview->SetupPreview(parts);
    // Switched off at the end of the building, so that the first ShowCardPreview really turns the
    // canvas on and fires the probe.
    canvas->SetActive(false);
    ASSERT_TRUE(battle->RunUntilPlayerMayAct()) << battle->Dump();
  }
  // Buttons() fills this by position, so the order of the fields must match the order of the
  // values there. It holds copies, so a later preview does not alter an earlier reading.
  struct Shown {
    bool play, skill1, skill2, destroy;
  };
  Shown Buttons() const {
    return {preview->playButton()->shown(), preview->skill1Button()->shown(), preview->skill2Button()->shown(),
            preview->destroyButton()->shown()};
  }

  std::unique_ptr<BattleHarness> battle;
  engine::GameObject* canvas = nullptr;
  OpenProbe* probe = nullptr;
  CardPreview* preview = nullptr;
  ExplanationDisplay* explanation = nullptr;
};

TEST_F(CardPreviewTest, TheButtonsAreSetUpBeforeThePreviewOpensAndFollowTheModeAndTheCard) {
  Begin();
  VestrelCard* jaguar = battle->HandCard(battle->player, "JaguarWarrior");
  // Both variables start with the opposite of what is expected. If the hook never ran, or ran
  // before the play button was set up for this card, the checks below would fail.
  bool playableWhenOpened = true;
  CardPreviewButton::CostIcon iconWhenOpened = CardPreviewButton::CostIcon::None;
  probe->opened = [&] {
    playableWhenOpened = preview->playButton()->interactable();
    iconWhenOpened = preview->playButton()->costIcon();
  };
  CardPreview::ShowCardPreview(*preview, *battle->player, *jaguar, PreviewMode::Hand);
  EXPECT_TRUE(canvas->activeSelf());
  EXPECT_FALSE(playableWhenOpened) << "two energy on the first turn's one: shown, but not usable";
  EXPECT_EQ(iconWhenOpened, CardPreviewButton::CostIcon::Energy);
  EXPECT_EQ(preview->playButton()->costAmount(), 2);
  const Shown hand = Buttons();
  EXPECT_TRUE(hand.play);
  EXPECT_FALSE(hand.skill1 || hand.skill2 || hand.destroy);
  // Compares addresses, not contents: the preview must show the live record, not a copy of it.
  EXPECT_EQ(preview->previewCard()->cardBattleData(), jaguar->cardBattleData()) << "the record itself, shared";

  // A spell costs mana; an affordable creature can be played, and playing hides the preview.
  CardPreview::ShowCardPreview(*preview, *battle->player, *battle->HandCard(battle->player, "Firebolt"),
                               PreviewMode::Hand);
  EXPECT_EQ(preview->playButton()->costIcon(), CardPreviewButton::CostIcon::Mana);
  EXPECT_EQ(preview->playButton()->costAmount(), 2);
  VestrelCard* played = nullptr;
  preview->CardPlayed = [&played](VestrelCard& card) { played = &card; };
  // This creature costs one energy, exactly what the first turn gives, so its button is usable
  // where the two-energy warrior's was not.
  VestrelCard* eagle = battle->HandCard(battle->player, "EagleScout");
  CardPreview::ShowCardPreview(*preview, *battle->player, *eagle, PreviewMode::Hand);
  EXPECT_TRUE(preview->playButton()->interactable());
  preview->PlayCard();
  // The hook receives the card from the hand itself and not the preview's own view of it, hence
  // the comparison by address.
  EXPECT_EQ(played, eagle);
  EXPECT_FALSE(canvas->activeSelf());
}

// While a pact percentage is set, a creature is paid for with that share of the hero's 15 life
// instead of energy; at 0 % the usual energy cost returns.
TEST_F(CardPreviewTest, DarkPactCostsTheHerosLifeHalvesToEven) {
  Begin();
  VestrelCard* eagle = battle->HandCard(battle->player, "EagleScout");
  // The costs in the table hold for a life of 15 and nothing else, so a changed hero stops the
  // test here.
  ASSERT_EQ(battle->playerAvatar->maxLifePoints(), 15);
  struct Case {
    int percentage;
    CardPreviewButton::CostIcon icon;
    int cost;
  };
  // 30 % of 15 is 4.5 and gives 4, 50 % is 7.5 and gives 8, 10 % is 1.5 and gives 2. The first
  // value rules out rounding halves up, which would give 5; the second rules out cutting off,
  // which would give 7.
  for (const Case& c : {Case{0, CardPreviewButton::CostIcon::Energy, 1}, Case{30, CardPreviewButton::CostIcon::Health, 4},
                        Case{50, CardPreviewButton::CostIcon::Health, 8},
                        Case{10, CardPreviewButton::CostIcon::Health, 2}}) {
    battle->player->SetDarkPactCostPct(c.percentage);
    CardPreview::ShowCardPreview(*preview, *battle->player, *eagle, PreviewMode::Hand);
    EXPECT_EQ(preview->playButton()->costIcon(), c.icon) << c.percentage;
    EXPECT_EQ(preview->playButton()->costAmount(), c.cost) << c.percentage << " % of 15";
  }
  // A spell keeps its mana cost under the pact.
  CardPreview::ShowCardPreview(*preview, *battle->player, *battle->HandCard(battle->player, "Firebolt"),
                               PreviewMode::Hand);
  EXPECT_EQ(preview->playButton()->costIcon(), CardPreviewButton::CostIcon::Mana);
}

// A tap on a dimmed button says why: out of turn nothing may be played or used, and a skill once a turn.
TEST_F(CardPreviewTest, DimmedButtonsOfAUsedSkillOrOutOfTurnSayWhy) {
  Begin();
  // The scout uses up the single energy of the first turn, so two turns are ended before the Mage
  // is played beside it.
  ASSERT_TRUE(battle->Play("EagleScout", 0)) << battle->Dump();
  ASSERT_TRUE(battle->EndTurn()) << battle->Dump();
  ASSERT_TRUE(battle->EndTurn()) << battle->Dump();
  ASSERT_TRUE(battle->Play("Mage", 1)) << battle->Dump();
  VestrelCard* mage = battle->Creature(battle->player, 1);
  ASSERT_NE(mage, nullptr);
  std::vector<ActionNotPossibleReason> said;
  // Refusals are announced by the side, not by the preview, so the test listens there. The list
  // keeps every reason, which also shows up a refusal that is announced twice.
  battle->player->ActionNotPossible.Add([&said](ActionNotPossibleReason reason) { said.push_back(reason); });
  // Goes through the pointer handler, as a real tap would, because the dimmed button itself has to
  // react.
  const auto tap = [](CardPreviewButton* button) {
    engine::PointerEventData data;
    button->OnPointerClick(data);
  };

  // With a free skill, lack of mana cannot be what dims the button. That leaves the used skill and
  // the turn as the causes under test.
  mage->cardBattleData()->SetFreeSkillCost(true);
  CardPreview::ShowCardPreview(*preview, *battle->player, *mage, PreviewMode::Combat);
  ASSERT_TRUE(preview->skill1Button()->interactable()) << battle->Dump();
  tap(preview->skill1Button());
  EXPECT_TRUE(said.empty()) << "a usable skill's button is no refusal";
  // The skill is used through the harness; the tap above only had to show that a usable button
  // raises no refusal.
  ASSERT_TRUE(battle->Skill(1)) << battle->Dump();
  ASSERT_TRUE(battle->RunUntilPlayerMayAct()) << battle->Dump();

  VestrelCard* jaguar = battle->HandCard(battle->player, "JaguarWarrior");
  struct Case {
    const char* what;
    VestrelCard* card;
    PreviewMode mode;
    bool opponentsTurn;
    ActionNotPossibleReason reason;
  };
  // The order of the rows matters. The first needs the player's own turn with the skill already
  // used; the other two need the opponent's turn, which the loop enters once and does not leave.
  for (const Case& c : {Case{"used skill", mage, PreviewMode::Combat, false, ActionNotPossibleReason::SkillAlreadyUsed},
                        Case{"skill out of turn", mage, PreviewMode::Combat, true, ActionNotPossibleReason::NotYourTurn},
                        Case{"play out of turn", jaguar, PreviewMode::Hand, true, ActionNotPossibleReason::NotYourTurn}}) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(c.card, nullptr);
    // Skipped for the third row, since the second has already ended the player's turn.
    if (c.opponentsTurn && battle->player->turnActive()) {
      // The harness's EndTurn carries on until the player can act again, as the plays above show.
      // This case has to stop inside the enemy's turn, so the turn is ended by the click and the
      // clock is run only until the enemy is active.
      battle->player->EndTurnClicked();
      ASSERT_TRUE(battle->engine.JumpUntil([this] { return battle->enemy->turnActive(); })) << battle->Dump();
    }
    said.clear();
    CardPreview::ShowCardPreview(*preview, *battle->player, *c.card, c.mode);
    // Hand mode offers the play button and combat mode the skill button, so the mode decides which
    // one is tapped.
    CardPreviewButton* button = c.mode == PreviewMode::Hand ? preview->playButton() : preview->skill1Button();
    EXPECT_FALSE(button->interactable());
    tap(button);
    // Comparing the whole list demands exactly one reason and not merely the right one among
    // several.
    EXPECT_EQ(said, std::vector<ActionNotPossibleReason>{c.reason});
  }
}

TEST_F(CardPreviewTest, CreaturesOnTheBoardShowTheirSkillsCountersTheirDestroyAndTheOpponentNothing) {
  Begin();
  ASSERT_TRUE(battle->Play("EagleScout", 0)) << battle->Dump();
  ASSERT_TRUE(battle->EndTurn()) << battle->Dump();
  ASSERT_TRUE(battle->EndTurn()) << battle->Dump();
  ASSERT_TRUE(battle->Play("Mage", 1)) << battle->Dump();
  VestrelCard* mage = battle->Creature(battle->player, 1);
  ASSERT_NE(mage, nullptr);

  // Combat mode is the view of an own creature on the board: its skills appear, while playing and
  // destroying do not.
  CardPreview::ShowCardPreview(*preview, *battle->player, *mage, PreviewMode::Combat);
  Shown combat = Buttons();
  EXPECT_FALSE(combat.play || combat.destroy);
  EXPECT_TRUE(combat.skill1);
  EXPECT_FALSE(combat.skill2) << "a one-skill creature has one skill button";
  EXPECT_EQ(preview->skill1Button()->costIcon(), CardPreviewButton::CostIcon::Mana) << "a spell caster pays in mana";
  EXPECT_EQ(preview->skill1Button()->costAmount(), CombatSettings::creatureSkillCost());
  EXPECT_EQ(preview->skill1Button()->textButton()->buttonText()->localisedString().key(),
            mage->cardSO()->creatureSkill1()->skillName().key());
  // The free skill changes the record, and the preview is opened again so that the button takes
  // its cost from it anew.
  mage->cardBattleData()->SetFreeSkillCost(true);
  CardPreview::ShowCardPreview(*preview, *battle->player, *mage, PreviewMode::Combat);
  EXPECT_EQ(preview->skill1Button()->costAmount(), 0) << "free skills cost nothing";
  VestrelCard* eagle = battle->Creature(battle->player, 0);
  CardPreview::ShowCardPreview(*preview, *battle->player, *eagle, PreviewMode::Combat);
  // The icon depends on the creature: the scout pays for its skill in energy where the Mage above
  // pays in mana.
  EXPECT_EQ(preview->skill1Button()->costIcon(), CardPreviewButton::CostIcon::Energy);
  VestrelCard* used = nullptr;
  bool first = false;
  // The flag is true for the first skill and false for the second, so UseSkill2 has to arrive with
  // the scout and false.
  preview->SkillClicked = [&](VestrelCard& card, bool firstSkill) {
    used = &card;
    first = firstSkill;
  };
  preview->UseSkill2();
  EXPECT_EQ(used, eagle);
  EXPECT_FALSE(first);

  // A counter is played without a slot and is held apart from the creatures, hence its own
  // accessor on the next line.
  ASSERT_TRUE(battle->Play("MirrorVeil")) << battle->Dump();
  VestrelCard* counter = battle->player->counterVestrelCard();
  CardPreview::ShowCardPreview(*preview, *battle->player, *counter, PreviewMode::Normal);
  Shown normal = Buttons();
  EXPECT_TRUE(normal.destroy);
  EXPECT_FALSE(normal.play || normal.skill1 || normal.skill2);
  int destroyed = 0;
  // This hook does nothing but count, and yet the counter is gone after Settle. Its removal
  // therefore does not hang on what the hook does.
  preview->CounterDestroyed = [&destroyed] { ++destroyed; };
  preview->Destroy();
  EXPECT_EQ(destroyed, 1);
  ASSERT_TRUE(battle->Settle()) << battle->Dump();
  EXPECT_FALSE(battle->player->allyField()->HasCounter());

  // The order goes straight to the enemy's side, without waiting for its turn. With five equal
  // cards in its deck, the first card of the hand is sure to be a creature.
  battle->enemy->PlayCard(0, 0);
  ASSERT_TRUE(battle->Settle()) << battle->Dump();
  VestrelCard* enemyCreature = battle->Creature(battle->enemy, 0);
  ASSERT_NE(enemyCreature, nullptr);
  // The preview is still asked on behalf of the player while the card belongs to the enemy; that
  // mismatch is what has to leave all four buttons hidden.
  CardPreview::ShowCardPreview(*preview, *battle->player, *enemyCreature, PreviewMode::Normal);
  Shown opponent = Buttons();
  EXPECT_FALSE(opponent.play || opponent.skill1 || opponent.skill2 || opponent.destroy);
}

TEST_F(CardPreviewTest, EveryOpeningOfTheExplanationCountsTheDetailedMenuOnce) {
  Begin();
  int raised = 0;
  SaveMaster::statisticsData().DetailedCardMenuOpenedUpdated.Add([&raised] { ++raised; });
  VestrelCard* firebolt = battle->HandCard(battle->player, "Firebolt");
  CardPreview::ShowCardPreview(*preview, *battle->player, *firebolt, PreviewMode::Hand);
  EXPECT_FALSE(explanation->shown());
  preview->ToggleExplanation();
  EXPECT_TRUE(preview->explanationShown());
  EXPECT_TRUE(explanation->shown());
  preview->ToggleExplanation();
  EXPECT_FALSE(explanation->shown());
  preview->ToggleExplanation();
  // The three toggles open, close and open again. The event is raised for the two openings and not
  // for the closing, while the stored figure stands at 1.
  EXPECT_EQ(raised, 2);
  EXPECT_EQ(SaveMaster::statisticsData().detailedCardMenuOpened(), 1);
  // A new preview starts with the explanation closed.
  CardPreview::ShowCardPreview(*preview, *battle->player, *firebolt, PreviewMode::Hand);
  // The third toggle left the explanation open, so the new preview has had to close it, although
  // it shows the same card.
  EXPECT_FALSE(preview->explanationShown());
  EXPECT_FALSE(explanation->shown());
}

// The row has a fixed pool of views and lays the records on them from the end. Tests compare the
// record behind a view by address to see which card landed where.
class CardRowTest : public SidesTest {
protected:
  // The pool size is a parameter because a row shorter than its pool and one longer than it are
  // filled differently.
  void Build(int poolSize) {
    engine::Scene& scene = h.scene();
    auto* root = scene.CreateUIObject("Row");
    auto* canvas = scene.CreateUIObject("Row Canvas", root);
    CardSelectionDisplay::Parts parts;
    parts.vestrelCardsParent = scene.CreateUIObject("Cards", canvas);
    for (int i = 0; i < poolSize; ++i) {
      parts.vestrelCards.push_back(
          scene.CreateGameObject("Card " + std::to_string(i), parts.vestrelCardsParent)->AddComponent<VestrelCard>());
    }
    parts.clickReceiverLeft = scene.CreateUIObject("Left", canvas);
    parts.clickReceiverRight = scene.CreateUIObject("Right", canvas);
    row = root->AddComponent<CardSelectionDisplay>();
    row->Setup(canvas, nullptr);
    row->SetupRow(parts);
    // The local parts go out of scope here; the copied pointers let the tests look at single views
    // later.
    pool = parts.vestrelCards;
    h.Frame();
  }
  // The row treats the list as running from the oldest card to the newest. The two alternating
  // creatures make neighbours differ.
  std::vector<std::shared_ptr<CardBattleData>> Records(int count) {
    std::vector<std::shared_ptr<CardBattleData>> records;
    for (int i = 0; i < count; ++i) {
      records.push_back(std::make_shared<CardBattleData>(CardData(i % 2 == 0 ? "EagleScout" : "JaguarWarrior", 1, -1)));
    }
    return records;
  }
  // Steps once and then waits 25 frames for the slide to end. Without the wait the next step would
  // be dropped, since a moving row ignores input.
  void Move(bool left) {
    left ? row->MoveCardsLeft() : row->MoveCardsRight();
    h.Frames(25);
  }
  EngineHarness h;
  CardSelectionDisplay* row = nullptr;
  std::vector<VestrelCard*> pool;
};

TEST_F(CardRowTest, TheRowStepsThroughItsCardsWithinItsEndsAndAChoiceCannotBeDismissed) {
  // One place off the middle is 500 and two places are 950, so the second step is 50 shorter than
  // the first. Swapping the arguments mirrors the card to the other side.
  EXPECT_NEAR(CardSelectionDisplay::GoalPosition(1, 0).x, -500.0f, 1e-3f);
  EXPECT_NEAR(CardSelectionDisplay::GoalPosition(2, 0).x, -950.0f, 1e-3f);
  EXPECT_NEAR(CardSelectionDisplay::GoalPosition(0, 1).x, 500.0f, 1e-3f);
  EXPECT_NEAR(CardSelectionDisplay::GoalScale(2, 0), 0.486f, 1e-4f);
  Build(5);

  auto one = Records(1);
  row->Show(one, nullptr);
  EXPECT_FALSE(row->leftReceiverShown());
  EXPECT_FALSE(row->rightReceiverShown());
  // This row was shown without a callback, so no choice is pending and it may close; the next Show
  // then starts afresh.
  row->StartClosing();

  auto three = Records(3);
  std::shared_ptr<CardBattleData> chosen;
  row->Show(three, [&chosen](const std::shared_ptr<CardBattleData>& card) { chosen = card; });
  // Three records on five views start at view 5 - 3 = 2: three[0] goes to pool[2], three[1] to
  // pool[3] and three[2] to pool[4]. The first two views stay without a card.
  EXPECT_EQ(pool[4]->cardBattleData(), three[2].get()) << "the newest card on the pool's last view";
  EXPECT_EQ(pool[2]->cardBattleData(), three[0].get());
  EXPECT_EQ(pool[1]->cardBattleData(), nullptr);
  // The displayed index counts back from the newest card, which starts in the middle as 0. Older
  // cards lie to the left, so at first just the left side can be tapped.
  EXPECT_TRUE(row->leftReceiverShown());
  EXPECT_FALSE(row->rightReceiverShown());
  Move(true);
  Move(true);
  EXPECT_EQ(row->cardDisplayedIndex(), 2);
  EXPECT_FALSE(row->leftReceiverShown());
  EXPECT_TRUE(row->rightReceiverShown());
  EXPECT_NEAR(pool[2]->transform().localPosition().x, 0.0f, 1e-3f) << "the oldest card in the middle";
  Move(true);
  EXPECT_EQ(row->cardDisplayedIndex(), 2) << "no card older than the oldest";
  // The first call starts the slide and the second arrives in the same frame. If it were queued
  // instead of dropped, the index after the wait would be 0 and not 1.
  row->MoveCardsRight();
  row->MoveCardsRight();  // ignored while the row moves
  EXPECT_TRUE(row->animationBusy());
  row->Select();  // ignored while the row moves
  EXPECT_EQ(chosen, nullptr);
  h.Frames(25);
  EXPECT_EQ(row->cardDisplayedIndex(), 1);

  row->StartClosing();
  EXPECT_TRUE(row->selectionRequested()) << "a summon's choice stays open";
  row->Select();
  // Index 1 counted from the newest of three cards is record 3 - 1 - 1 = 1. Choosing also ends the
  // request.
  EXPECT_EQ(chosen, three[1]);
  EXPECT_FALSE(row->selectionRequested());
}

TEST_F(CardRowTest, AnEmptyRowIsNotOpenedAndALongOneShowsItsNewestCards) {
  Build(3);
  row->Show({}, nullptr);
  // With no records there is nothing to bring to the middle, so the call must leave the row
  // without cards and not fail.
  EXPECT_TRUE(row->cards().empty());
  auto five = Records(5);
  row->Show(five, nullptr);
  // Five records meet three views. The two newest take the last two views and the first view is
  // left free, so the three oldest cards are not on show at all.
  EXPECT_EQ(pool[2]->cardBattleData(), five[4].get());
  EXPECT_EQ(pool[1]->cardBattleData(), five[3].get());
  EXPECT_EQ(pool[0]->cardBattleData(), nullptr) << "one view stays empty";
  Move(true);
  Move(true);
  // Two cards on views allow the indices 0 and 1. The second move is refused at that end, although
  // older records exist in the list.
  EXPECT_EQ(row->cardDisplayedIndex(), 1) << "only the cards on views can come to the middle";
}

// Reset on both sides of a test, because the stored settings and the battle's mode are static and
// decide what the screen shows.
class BattleSettingsScreenTest : public testing::Test {
protected:
  void SetUp() override {
    SaveMaster::Reset();
    CombatSettings::ResetStatics();
  }
  void TearDown() override {
    SaveMaster::Reset();
    CombatSettings::ResetStatics();
  }
  // Called by the tests and not by SetUp, so that they can store settings or set the battle's mode
  // before the screen first reads them.
  void Build() {
    engine::Scene& scene = h.scene();
    auto* root = scene.CreateUIObject("Settings");
    auto* canvas = scene.CreateUIObject("Settings Canvas", root);
    CombatSettingsDisplay::Parts parts;
    parts.combatSpeedSlider = scene.CreateUIObject("Speed", canvas)->AddComponent<engine::Slider>();
    parts.combatSpeedValue = scene.CreateUIObject("Speed Value", canvas)->AddComponent<engine::Text>();
    parts.musicSlider = scene.CreateUIObject("Music", canvas)->AddComponent<engine::Slider>();
    parts.soundSlider = scene.CreateUIObject("Sound", canvas)->AddComponent<engine::Slider>();
    parts.musicOnButton = scene.CreateUIObject("Music On", canvas);
    parts.musicOffButton = scene.CreateUIObject("Music Off", canvas);
    engine::GameObject* fpsBox = scene.CreateUIObject("60 FPS", canvas);
    fps = fpsBox->AddComponent<CheckBox>();
    fps->Setup(scene.CreateUIObject("Mark", fpsBox));
    parts.fpsCheckBox = fps;
    engine::GameObject* highlightBox = scene.CreateUIObject("Highlight", canvas);
    highlight = highlightBox->AddComponent<CheckBox>();
    highlight->Setup(scene.CreateUIObject("Mark", highlightBox));
    parts.highlightCheckBox = highlight;
    languages = scene.CreateUIObject("Language", canvas)->AddComponent<engine::Dropdown>();
    parts.languageSelector = languages;
    display = root->AddComponent<CombatSettingsDisplay>();
    display->Setup(canvas, nullptr);
    display->SetupSettings(parts);
    // The parts are local to this method; the controls that tests operate or read are kept in
    // members.
    speed = parts.combatSpeedSlider;
    speedText = parts.combatSpeedValue;
    music = parts.musicSlider;
    musicOn = parts.musicOnButton;
    h.Frame();
  }
  EngineHarness h;
  CombatSettingsDisplay* display = nullptr;
  engine::Slider* speed = nullptr;
  engine::Text* speedText = nullptr;
  engine::Slider* music = nullptr;
  engine::GameObject* musicOn = nullptr;
  CheckBox* fps = nullptr;
  CheckBox* highlight = nullptr;
  engine::Dropdown* languages = nullptr;
};

TEST_F(BattleSettingsScreenTest, EverySpeedStandsOnItsNearestStepAndReadsAsWholePercent) {
  // 0.5 + n x 0.1 in single precision is a hair below the step for several n.
  for (int step = 0; step <= 10; ++step) {
    // Turns a step into its speed as the screen defines it: step 0 is 0.5 and reads 50 %, step 10
    // is 1.5 and reads 150 %. Taking the nearest step instead of cutting off is what makes the way
    // back exact.
    const float speedOfStep = static_cast<float>(step) * CombatSettingsDisplay::COMBAT_SPEED_FRACTION +
                              CombatSettingsDisplay::MIN_COMBAT_SPEED;
    EXPECT_EQ(CombatSettingsDisplay::SpeedStep(speedOfStep), step) << speedOfStep;
    EXPECT_EQ(CombatSettingsDisplay::SpeedText(speedOfStep), std::to_string(50 + 10 * step) + "%");
  }
  // Speeds outside the range are held at its ends: 0.1 lies below the slowest step and 9.0 far
  // above the fastest.
  EXPECT_EQ(CombatSettingsDisplay::SpeedStep(0.1f), 0);
  EXPECT_EQ(CombatSettingsDisplay::SpeedStep(9.0f), 10);

  Build();
  // The steps go up and down, so no value can be left over from the one before. The list ends on 1
  // so that 0.6 is the stored speed when the screen is drawn again below.
  for (int step : {2, 4, 8, 6, 1}) {
    speed->SetValue(static_cast<float>(step));
    const float expected = 0.5f + 0.1f * static_cast<float>(step);
    // Moving the slider acts at once on the running clock and on the stored setting, with no
    // confirming step between.
    EXPECT_NEAR(h.time().timeScale(), expected, 1e-5f) << step;
    EXPECT_NEAR(SaveMaster::settingsData().combatSpeed(), expected, 1e-5f);
    EXPECT_EQ(speed->value(), static_cast<float>(step)) << "the slider stays on the step it was put on";
    EXPECT_EQ(speedText->text(), std::to_string(50 + 10 * step) + "%");
  }
  // Drawn again from the stored speed (0.6: 0.99999994 steps in single precision), it shows step 1.
  display->SetUI();
  EXPECT_EQ(speed->value(), 1.0f);
}

TEST_F(BattleSettingsScreenTest, TheBoxesAndTheLanguageListShowTheStoredSettingsAndStoreEachChange) {
  AppRecordServices services(h.engine);
  SaveMaster::SetRecordServices(&services);
  LocalisationSystem::Reset();
  LocalisationSystem::SetResources(engine::Resources(std::filesystem::path(VESTREL_FIXTURES_DIR) / "localisation"));
  // LocalisationSystem gets its language through this pair: the first function reads the stored
  // choice, the second writes a new one back. The setting in SaveMaster thus remains the single
  // place where the choice is kept.
  LocalisationSystem::SetLanguageSetting(
      {[]() -> std::optional<int> { return SaveMaster::settingsData().selectedLanguage(); },
       [](int language) { SaveMaster::settingsData().SetSelectedLanguage(language); }});
  // Locals are destroyed in reverse order, so this runs while services still exists and
  // unregisters it before the pointer would dangle. TearDown, with its SaveMaster::Reset, comes
  // later still.
  struct Restore {
    ~Restore() {
      SaveMaster::SetRecordServices(nullptr);
      LocalisationSystem::Reset();
    }
  } restore;
  SaveMaster::settingsData().Enable60FPS(false);
  // Stored before Init, which picks the language up from there; the Spanish greeting below
  // confirms it.
  SaveMaster::settingsData().SetSelectedLanguage(3);
  LocalisationSystem::Init();
  auto* hello = h.scene().CreateUIObject("Hello")->AddComponent<TextLocalizerUI>();
  hello->SetTextField(hello->gameObject().AddComponent<engine::Text>());
  hello->SetLocalisedString(LocalisedString("id_hello"));
  EXPECT_EQ(hello->textField()->text(), "Hola");
  // Neither switching on, which gives 60, nor switching off, which gives -1, leads to 30. If
  // building the screen applied a setting, the value would change.
  h.time().targetFrameRate = 30;

  Build();
  EXPECT_FALSE(fps->isChecked());
  EXPECT_TRUE(highlight->isChecked());
  EXPECT_EQ(languages->value(), 3);
  // The list offers seven languages, so the valid choices run from 0 to 6.
  EXPECT_EQ(languages->options().size(), 7u);
  EXPECT_EQ(h.time().targetFrameRate, 30) << "showing the settings changes none of them";

  fps->ToggleState();
  EXPECT_TRUE(SaveMaster::settingsData().enable60FPS());
  EXPECT_EQ(h.time().targetFrameRate, 60);
  fps->ToggleState();
  EXPECT_EQ(h.time().targetFrameRate, -1) << "off leaves the rate to the platform";
  highlight->ToggleState();
  EXPECT_FALSE(SaveMaster::settingsData().enableHighlightPlayableActions());

  languages->SetValue(1);
  EXPECT_EQ(LocalisationSystem::language(), Language::French);
  EXPECT_EQ(SaveMaster::settingsData().selectedLanguage(), 1);
  EXPECT_EQ(hello->textField()->text(), "Bonjour") << "shown texts follow at once";
  // 7 is one past the last entry and -1 lies before the first. Both must be logged as errors and
  // leave the language, the stored choice and the list on 1.
  for (int bad : {7, -1}) {
    engine::LogCapture log;
    display->ChangeLanguage(bad);
    EXPECT_TRUE(log.Contains("no language", spdlog::level::err)) << bad;
    EXPECT_EQ(LocalisationSystem::language(), Language::French) << bad;
    EXPECT_EQ(SaveMaster::settingsData().selectedLanguage(), 1) << bad;
    EXPECT_EQ(languages->value(), 1) << bad;
  }
}

TEST_F(BattleSettingsScreenTest, ADuelRunsAtItsOwnSpeedAndQuietVolumesSwitchTheChannelOff) {
  // Set before Build, because the screen takes the mode from these statics. A duel shows 150 %,
  // which is step (1.5 - 0.5) / 0.1 = 10, and locks the slider.
  CombatSettings::Set(GameMode::RealtimeDuel, nullptr, 1, nullptr, CombatSettings::Opponent{}, BackgroundType::Plains,
                      0, 0);
  Build();
  EXPECT_EQ(speedText->text(), "150%");
  EXPECT_FALSE(speed->interactable());
  EXPECT_EQ(speed->value(), 10.0f);

  SaveMaster::settingsData().SetMusicVolume(0.6f);
  // A volume this close to zero counts as off: the channel is disabled and the slider drops to 0,
  // but 0.005 is not stored as the volume.
  display->SetMusicVolume(0.005f);
  EXPECT_FALSE(SaveMaster::settingsData().enableMusic());
  EXPECT_FLOAT_EQ(SaveMaster::settingsData().musicVolume(), 0.6f) << "the volume before is kept";
  EXPECT_FALSE(musicOn->activeSelf());
  EXPECT_EQ(music->value(), 0.0f);
  // An audible volume switches the channel on again by itself and this time replaces the stored
  // 0.6.
  display->SetMusicVolume(0.4f);
  EXPECT_TRUE(SaveMaster::settingsData().enableMusic());
  EXPECT_FLOAT_EQ(SaveMaster::settingsData().musicVolume(), 0.4f);
  EXPECT_TRUE(musicOn->activeSelf());
}

TEST(QuitBattleScreen, TheModeChoosesQuitRestartOrSurrenderAndEachLeavesItsWay) {
  struct Case {
    GameMode mode;
    bool restartMode;
    bool quit, restart, surrender;
  };
  // Restart mode outranks the game mode: in both modes it leaves the restart button as the one
  // shown. Without it the campaign offers quitting and the duel surrendering.
  for (const Case& c : {Case{GameMode::Campaign, false, true, false, false},
                        Case{GameMode::Campaign, true, false, true, false},
                        Case{GameMode::RealtimeDuel, false, false, false, true},
                        Case{GameMode::RealtimeDuel, true, false, true, false}}) {
    CombatSettings::ResetStatics();
    // The screen is not handed the mode; it has to find it in these statics, so they are set
    // before the screen is built.
    CombatSettings::Set(c.mode, nullptr, 1, nullptr, CombatSettings::Opponent{}, BackgroundType::Plains, 0, 0);
    EngineHarness h;
    engine::Scene& scene = h.scene();
    auto* root = scene.CreateUIObject("Quit");
    QuitBattleDisplay::Parts parts;
    // Walks over the addresses of the six pointers in parts, so that the assignment fills the
    // structure itself and not copies of its members.
    for (auto** part : {&parts.background, &parts.quitButton, &parts.quitText, &parts.restartButton,
                        &parts.restartText, &parts.surrenderButton}) {
      *part = scene.CreateUIObject("Part", root);
    }
    std::vector<std::string> log;
    auto* quit = root->AddComponent<QuitBattleDisplay>();
    // The hooks go in by position: quit, surrender, leave, reload. Swapping two would still
    // compile, but would change the recorded order below.
    quit->SetupScreen(parts, {[&log] { log.push_back("quit"); }, [&log] { log.push_back("surrender"); },
                              [&log] { log.push_back("leave"); }, [&log] { log.push_back("reload"); }});
    quit->SetRestartUI(c.restartMode);
    EXPECT_EQ(parts.quitButton->activeSelf(), c.quit);
    EXPECT_EQ(parts.restartButton->activeSelf(), c.restart);
    EXPECT_EQ(parts.surrenderButton->activeSelf(), c.surrender);
    EXPECT_EQ(parts.quitText->activeSelf(), !c.restartMode) << "the quit text stays beside surrender";
    // The three methods are called whichever buttons are shown. Quitting and surrendering first
    // report the loss and then leave the battle; restarting just reloads, with neither a result
    // nor a leave.
    quit->Quit();
    quit->Surrender();
    quit->Restart();
    EXPECT_EQ(log, (std::vector<std::string>{"quit", "leave", "surrender", "leave", "reload"}));
  }
  // This test has no fixture to clean up after it, so the mode of the last row would otherwise
  // stay set for whatever runs next.
  CombatSettings::ResetStatics();
}

}  // namespace
}  // namespace vestrel::test
