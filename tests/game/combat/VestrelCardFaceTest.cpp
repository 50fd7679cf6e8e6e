/*
 * Builds a card view, hands it records and reads the result back from the scene objects by name:
 * active flags, texts, colours, pictures and the hit area. Three routes into the view are driven:
 * calls on the face, changes made on the VestrelCard it draws, which reach the face through
 * notices, and saved progress, which shows after a redraw or refresh. Expected colours and
 * materials come mostly from the shared settings object, so the tests check which setting is
 * chosen and not its value. CardFaceTapTest puts the same view on a canvas with input, rendering
 * and UI systems and sends taps by position.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"
#include "engine/log/LogCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/cards/CardBattleData.h"
#include "game/cards/CardData.h"
#include "game/battle/view/CardViewBuilder.h"
#include "game/battle/view/SimpleCardDisplay.h"
#include "game/battle/view/VestrelCard.h"
#include "game/battle/view/VestrelCardFace.h"
#include "game/general/SOLibrary.h"
#include "game/general/VestrelCardSettingsSO.h"
#include "game/localisation/TextLocalizerUI.h"
#include "game/support/ProfileFixture.h"
#include "support/EngineHarness.h"

namespace vestrel::test {
namespace {

using engine::GameObject;
using engine::Image;

// What the face shows, read back from its scene parts by name (as a player would see them).
class CardFaceTest : public ProfileTest {
protected:
  // The base SetUp runs first, and the face is built without a parent. It holds no record yet;
  // each test supplies one.
  void SetUp() override {
    ProfileTest::SetUp();
    face = CardViewBuilder::Build(h.scene(), nullptr, "Card");
    ASSERT_NE(face, nullptr);
  }

  GameObject* Part(const std::string& name) const { return Find(&face->gameObject(), name); }
  // Depth-first search that starts with the root itself and includes inactive objects. With
  // repeated names the first match wins, so a name shared by several parts has to be looked up
  // below the right parent. Gives null when nothing matches.
  static GameObject* Find(GameObject* root, const std::string& name) {
    if (root->name() == name) return root;
    for (const auto& child : root->children()) {
      if (GameObject* found = Find(child.get(), name)) return found;
    }
    return nullptr;
  }
  // Returns matches in tree order. The star test depends on this, as it takes index 0 for the
  // leftmost star.
  std::vector<GameObject*> All(const std::string& name) const {
    std::vector<GameObject*> found;
    Collect(&face->gameObject(), name, found);
    return found;
  }
  static void Collect(GameObject* root, const std::string& name, std::vector<GameObject*>& found) {
    if (root->name() == name) found.push_back(root);
    for (const auto& child : root->children()) Collect(child.get(), name, found);
  }
  bool Shown(const std::string& name) const {
    GameObject* part = Part(name);
    EXPECT_NE(part, nullptr) << name;
    return part != nullptr && part->activeInHierarchy();
  }
  // Counts each part's own active flag and ignores its parents, so parts inside a hidden group
  // still count if they are switched on themselves.
  int ShownCount(const std::string& name) const {
    int count = 0;
    for (GameObject* part : All(name)) count += part->activeSelf() ? 1 : 0;
    return count;
  }
  // The part must exist: a misspelt name ends in a null dereference and not in a failed check. The
  // same goes for TextOf and KeyOf.
  Image* ImageOf(const std::string& name) const { return Part(name)->GetComponent<Image>(); }
  // Several badges have a child called "Amount", so the search starts at the named parent and not
  // at the card's root.
  engine::Text* TextOf(const std::string& parent) const {
    return Find(Part(parent), "Amount")->GetComponent<engine::Text>();
  }
  std::string KeyOf(const std::string& name) const {
    return Part(name)->GetComponent<TextLocalizerUI>()->localisedString().key();
  }
  static const VestrelCardSettingsSO& settings() { return *SOLibrary::vestrelCardSettings(); }
  // Effect -1 stands for a record without an effect choice; tests that need one pass an index.
  std::shared_ptr<CardBattleData> Record(const std::string& name, int level = 1, int effect = -1) {
    return std::make_shared<CardBattleData>(CardData(name, level, effect));
  }

  EngineHarness h;
  // Owned by the scene; null until SetUp has built the view.
  VestrelCardFace* face = nullptr;
};

// The mode can overrule the side asked for: BacksideOnly turns a card face down even when face up
// was requested. TypeBackgroundOnly keeps the front side active but hides the content on it and
// stops clicks. The same face runs through all rows, so each mode must also undo what the one
// before it switched off.
TEST_F(CardFaceTest, EachDisplayModeShowsItsSideAndTakesClicksAsItShould) {
  const struct {
    CardDisplayMode mode;
    bool faceDownAsked;
    bool faceDown;
    bool content;
    bool hits;
  } cases[] = {
      {CardDisplayMode::Normal, false, false, true, true},
      {CardDisplayMode::Normal, true, true, true, true},
      {CardDisplayMode::BacksideOnly, false, true, true, true},
      {CardDisplayMode::TypeBackgroundOnly, false, false, false, false},
      {CardDisplayMode::Upgradeable, false, false, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    // The mode is set before the record arrives, so the record's first draw already has to follow
    // it.
    face->SetDisplayMode(c.mode);
    face->SetCardBattleData(Record("JaguarWarrior"), c.faceDownAsked, nullptr);
    EXPECT_TRUE(face->gameObject().activeSelf());
    EXPECT_EQ(face->isFaceDown(), c.faceDown);
    EXPECT_EQ(Part("Front Side")->activeSelf(), !c.faceDown);
    EXPECT_EQ(Part("Hideable Content")->activeSelf(), c.content);
    EXPECT_EQ(face->raycastImage()->raycastTarget(), c.hits);
    // Face down is a half turn about the vertical axis of the rotation parent.
    EXPECT_FLOAT_EQ(face->rotationParent()->transform().localEulerAngles().y, c.faceDown ? 180.0f : 0.0f);
    if (c.mode == CardDisplayMode::TypeBackgroundOnly) {
      EXPECT_EQ(ImageOf("Type Background")->texturePath(), settings().GetBackground(CardType::Creature));
    }
  }
  // An empty view keeps the mode for the next card and stays hidden.
  face->RemoveCardData();
  // The mode is stored without showing anything; the record that follows then comes up face down
  // although no side was asked for.
  face->SetDisplayMode(CardDisplayMode::BacksideOnly);
  EXPECT_FALSE(face->gameObject().activeSelf());
  face->SetCardBattleData(Record("JaguarWarrior"));
  EXPECT_TRUE(face->isFaceDown());
  // The hit setting noted at the first draw comes back once the mode no longer switches it off.
  face->SetDisplayMode(CardDisplayMode::TypeBackgroundOnly);
  // Off because of the mode, while the remembered setting stays on. Losing that memory would leave
  // the card dead to clicks after the return to Normal.
  EXPECT_FALSE(face->raycastImage()->raycastTarget());
  face->SetDisplayMode(CardDisplayMode::Normal);
  EXPECT_TRUE(face->raycastImage()->raycastTarget());
  EXPECT_TRUE(Part("Hideable Content")->activeSelf());
}

// Creatures show attack, health and energy and no mana pips; spells and traps show the effect part
// and one pip per point of cost, so Firebolt has 2 and SpikeTrap 0. Going from creature to spell
// on one face also proves that the earlier card's parts are switched off.
TEST_F(CardFaceTest, FixedPartsFollowTheDefinition) {
  const struct {
    const char* card;
    bool creature;
    int pips;
    bool energy;
    bool melee;
    bool ranged;
    Rarity rarity;
  } cases[] = {
      {"JaguarWarrior", true, 0, true, true, false, Rarity::Common},
      {"EagleScout", true, 0, true, false, true, Rarity::Common},
      {"StoneGolem", true, 0, true, true, false, Rarity::Rare},
      {"SunSerpent", true, 0, true, false, true, Rarity::Legendary},
      {"Firebolt", false, 2, false, false, false, Rarity::Common},
      {"LuckyDraw", false, 1, false, false, false, Rarity::Rare},
      {"SpikeTrap", false, 0, false, false, false, Rarity::Common},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.card);
    face->SetNewCardData(CardData(c.card, 1, -1));
    EXPECT_EQ(Part("Creature Skills")->activeSelf(), c.creature);
    EXPECT_EQ(Part("Attack Power")->activeSelf(), c.creature);
    EXPECT_EQ(Part("Health")->activeSelf(), c.creature);
    EXPECT_EQ(Part("Spell Effect")->activeSelf(), !c.creature);
    EXPECT_EQ(ShownCount("Mana Icon"), c.pips);
    EXPECT_EQ(Part("Energy Icon")->activeSelf(), c.energy);
    EXPECT_EQ(Part("Melee Icon")->activeSelf(), c.melee);
    EXPECT_EQ(Part("Ranged Icon")->activeSelf(), c.ranged);
    // StoneGolem is still locked here, yet its border has the Rare colour: the common border for
    // locked cards comes with SetGrayscaleMaterials, which this test doesn't call.
    EXPECT_EQ(ImageOf("Rarity Border")->color(), settings().GetRarityColor(c.rarity));
    // Card is the fixture's lookup of a definition, not the view component.
    const CardSO& card = Card(c.card);
    EXPECT_EQ(KeyOf("Card Name"), card.cardName().key());
    EXPECT_EQ(ImageOf("Artwork")->texturePath(), card.artwork());
    EXPECT_EQ(ImageOf("Type Background")->texturePath(), settings().GetBackground(card.cardType()));
  }
}

// Up to five stars stand 35 apart around zero, star i of n at (i - (n - 1) / 2) * 35; for three
// that is -35, 0 and 35. Levels above five add no stars but recolour them from the left: 7 makes
// two purple, 10 all five, and 14 stays at five.
TEST_F(CardFaceTest, StarsAreCentredAndTurnPurpleFromTheLeftPastTheirNumber) {
  face->SetNewCardData(CardData("JaguarWarrior", 1, -1));
  const struct {
    int level;
    std::vector<float> xs;
    int purple;
  } cases[] = {
      {0, {}, 0},
      {1, {0.0f}, 0},
      {3, {-35.0f, 0.0f, 35.0f}, 0},
      {5, {-70.0f, -35.0f, 0.0f, 35.0f, 70.0f}, 0},
      {7, {-70.0f, -35.0f, 0.0f, 35.0f, 70.0f}, 2},
      {10, {-70.0f, -35.0f, 0.0f, 35.0f, 70.0f}, 5},
      {14, {-70.0f, -35.0f, 0.0f, 35.0f, 70.0f}, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    face->SetStarIcons(c.level);
    const auto stars = All("Star");
    // All five star objects exist at every level; the unused ones are merely inactive.
    ASSERT_EQ(stars.size(), 5u);
    int shown = 0;
    for (std::size_t i = 0; i < stars.size(); ++i) {
      const bool isShown = i < c.xs.size();
      EXPECT_EQ(stars[i]->activeSelf(), isShown) << i;
      // Where a hidden star sits is not part of the rule, so its position is left unchecked.
      if (!isShown) continue;
      ++shown;
      EXPECT_FLOAT_EQ(stars[i]->transform().localPosition().x, c.xs[i]) << i;
      const bool purple = static_cast<int>(i) < c.purple;
      EXPECT_EQ(stars[i]->GetComponent<Image>()->texturePath(),
                purple ? settings().purpleStar() : settings().orangeStar())
          << i;
    }
    EXPECT_EQ(shown, static_cast<int>(c.xs.size()));
  }
}

// After the first call the face is not touched until the revive step. Each change is made on the
// card, and its notice must bring the new text and colour to the view.
TEST_F(CardFaceTest, StatsFollowTheCardsStatesThroughItsChangeNotices) {
  face->SetCardBattleData(Record("JaguarWarrior"));
  VestrelCard& card = *face->card();
  // A reference to the live record, so every expected number is read after the change and not
  // remembered from before it.
  const CardBattleData& record = *card.cardBattleData();
  EXPECT_EQ(TextOf("Attack Power")->text(), std::to_string(record.currentAttackPower()));
  EXPECT_EQ(TextOf("Health")->text(), std::to_string(record.currentHealth()));
  EXPECT_EQ(TextOf("Attack Power")->color(), settings().statsTextColorUnlocked());

  card.SetEnraged(3);
  // One point lost and then a heal by the full maximum: for a maximum of 10 that is 9 + 10, which
  // the cap cuts to 12. The card ends above its maximum, and that is what picks the overheal
  // colour.
  card.TakeFixedDamage(1, DamageType::TrueDamage);
  card.RestoreHealth(record.maxHealth(), false);  // up to the overheal cap
  EXPECT_EQ(TextOf("Attack Power")->text(), std::to_string(record.currentAttackPower()));
  EXPECT_EQ(TextOf("Attack Power")->color(), settings().enragedTextColor());
  // Asserted, because the colour check below would mean nothing if the heal had stopped at the
  // maximum.
  ASSERT_TRUE(record.isOverhealed());
  EXPECT_EQ(TextOf("Health")->text(), std::to_string(record.currentHealth()));
  EXPECT_EQ(TextOf("Health")->color(), settings().overhealTextColor());

  card.RemoveEnraged();
  EXPECT_EQ(TextOf("Attack Power")->color(), settings().statsTextColorUnlocked());
  EXPECT_EQ(TextOf("Attack Power")->text(), std::to_string(record.currentAttackPower()));

  auto* passive = Part("Passive Skill")->GetComponent<engine::CanvasGroup>();
  EXPECT_FLOAT_EQ(passive->alpha(), 1.0f);
  // False marks a silence that doesn't come from a spell. It fades the passive skill but doesn't
  // grey its icon; the grey is kept for a used-up revive.
  card.SetSilenced(false);
  EXPECT_FLOAT_EQ(passive->alpha(), VestrelCardFace::SILENCED_PASSIVE_ALPHA);
  EXPECT_EQ(face->passiveIconMaterial(), "");
  // This is set on the record and not through the card, so the test asks the face for the redraw
  // itself.
  card.cardBattleData()->SetHasRevived(true);
  face->SetStats();
  EXPECT_EQ(face->passiveIconMaterial(), settings().grayscaleMaterial());
}

TEST_F(CardFaceTest, ALockedCardIsGreyWithACommonBorderAndGreyingItAgainChangesNothing) {
  face->SetNewCardData(CardData("StoneGolem", 1, -1));
  // Without owned copies the card is locked; the grey look checked below depends on it.
  ASSERT_FALSE(Card("StoneGolem").IsUnlocked());
  face->SetGrayscaleMaterials();
  EXPECT_EQ(face->artworkMaterial(), settings().grayscaleMaterial());
  EXPECT_EQ(face->faceMaterial(), settings().grayscaleMaterial());
  // A locked card hides its rarity: StoneGolem is Rare but gets the Common colour.
  EXPECT_EQ(ImageOf("Rarity Border")->color(), settings().GetRarityColor(Rarity::Common));
  EXPECT_EQ(TextOf("Health")->color(), settings().statsTextColorLocked());
  EXPECT_EQ(ImageOf("Artwork")->tint(), CardMaterials::TintFor(settings().grayscaleMaterial(), CardMaterialRole::Grayscale));

  // Blue works as a marker. If a second greying did its work again, it would paint the border
  // Common; blue surviving shows that the call stops early when the card is already grey.
  ImageOf("Rarity Border")->SetColor(engine::Color::Blue());
  face->SetGrayscaleMaterials();
  EXPECT_EQ(ImageOf("Rarity Border")->color(), engine::Color::Blue());

  // Unlocked: plain pictures, the rarity border and the card's effect back on the artwork.
  Progress("StoneGolem").AddCopiesOwned(1);
  ASSERT_TRUE(Card("StoneGolem").IsUnlocked());
  // The record goes to the card and not to the face, and carries effect 2, so the material checked
  // at the end can't be left over from the first record.
  face->card()->SetCardBattleData(Record("StoneGolem", 1, 2));
  // The same call restores the colours once the card is unlocked, so the early stop must not apply
  // when the lock state has changed.
  face->SetGrayscaleMaterials();
  EXPECT_EQ(face->faceMaterial(), "");
  EXPECT_EQ(ImageOf("Rarity Border")->color(), settings().GetRarityColor(Rarity::Rare));
  EXPECT_EQ(TextOf("Health")->color(), settings().statsTextColorUnlocked());
  EXPECT_EQ(face->artworkMaterial(), settings().GetEffectMaterial(2, Card("StoneGolem").useBrightEffects()));
}

// Covers no effect (-1) and an index as far out as 99. Whatever the settings answer is what the
// artwork must carry, and the tint is white exactly when that answer is empty.
TEST_F(CardFaceTest, TheEffectMaterialFollowsTheRecordsIndex) {
  for (int index : {-1, 0, 1, 5, 6, 99}) {
    SCOPED_TRACE(index);
    face->SetNewCardData(CardData("JaguarWarrior", 1, index));
    const std::string expected = settings().GetEffectMaterial(index, Card("JaguarWarrior").useBrightEffects());
    EXPECT_EQ(face->artworkMaterial(), expected);
    EXPECT_EQ(ImageOf("Artwork")->tint() == engine::Color::White(), expected.empty());
  }
  // A material can also be set by name, past the record's index.
  face->SetEffectMaterial("Materials/Effects/Preview");
  EXPECT_EQ(face->artworkMaterial(), "Materials/Effects/Preview");
}

// While a target choice is listening, a click goes there and nowhere else. Otherwise the list's
// handler runs first and the tutorial's second.
TEST_F(CardFaceTest, ClicksGoToTheTargetChoiceAloneOrToTheListThenTheTutorial) {
  std::vector<std::string> calls;
  face->SetCardBattleData(Record("JaguarWarrior"), false, [&](VestrelCardFace& clicked) {
    EXPECT_EQ(&clicked, face);
    calls.push_back("click");
  });
  VestrelCard& card = *face->card();
  card.ClickedForTutorialTask = [&] { calls.push_back("tutorial"); };
  face->CardClicked();
  EXPECT_EQ(calls, (std::vector<std::string>{"click", "tutorial"}));

  calls.clear();
  // The list and tutorial handlers stay connected, so the single "selected" entry proves that they
  // were skipped.
  card.OnCardSelected = [&](VestrelCard& selected) {
    EXPECT_EQ(&selected, &card);
    calls.push_back("selected");
  };
  face->CardClicked();
  EXPECT_EQ(calls, (std::vector<std::string>{"selected"}));

  calls.clear();
  face->SetUpgradeClickedAction([&](VestrelCardFace& clicked) {
    EXPECT_EQ(&clicked, face);
    calls.push_back("upgrade");
  });
  // Goes through the button's own event, which checks that the builder wired the button to the
  // face.
  Part("Upgrade Button")->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"upgrade"}));

  // An emptied view forgets its callbacks.
  calls.clear();
  // Taken off by hand first: with a target choice still set, the click would not get to the list
  // handler, and its silence would prove nothing.
  card.OnCardSelected = nullptr;
  face->RemoveCardData();
  EXPECT_FALSE(face->gameObject().activeSelf());
  face->CardClicked();
  face->UpgradeClicked();
  EXPECT_TRUE(calls.empty());
}

// Records can move without the face being called, as when a card goes to the graveyard or from
// hand to board. The face has to hide and show itself from its card's notices.
TEST_F(CardFaceTest, TheFaceFollowsRecordsHandedToItsCardDirectly) {
  face->SetNewCardData(CardData("JaguarWarrior", 1, -1), false, [](VestrelCardFace&) {});
  VestrelCard& card = *face->card();
  // The graveyard move empties the card: the view hides.
  card.RemoveCardData();
  EXPECT_FALSE(face->gameObject().activeSelf());
  // A record handed over (hand to board) shows the view again with the new card.
  card.SetCardBattleData(Record("Firebolt"));
  EXPECT_TRUE(face->gameObject().activeSelf());
  EXPECT_EQ(KeyOf("Card Name"), Card("Firebolt").cardName().key());
  // The pips belong to the new card, so the whole view was redrawn and not just shown again.
  EXPECT_EQ(ShownCount("Mana Icon"), Card("Firebolt").manaCost());
}

// Refresh builds the record anew from saved progress, so level 1 becomes 2 and the effect index
// becomes 1, while the side the card lies on is kept.
TEST_F(CardFaceTest, RefreshShowsTheCurrentProgressAndKeepsTheSide) {
  // Unlocks the card, so the record made from its definition starts at level 1.
  Progress("StoneGolem").AddCopiesOwned(1);
  face->SetNewCardData(CardData(Card("StoneGolem")), true, nullptr);
  ASSERT_TRUE(face->isFaceDown());
  EXPECT_EQ(face->cardBattleData()->level(), 1);
  // Copies to pay for the upgrade; the changes to progress don't reach the view until Refresh.
  Progress("StoneGolem").AddCopiesOwned(50);
  Progress("StoneGolem").Upgrade();
  Progress("StoneGolem").SetIsEffectPurchased(1);
  Progress("StoneGolem").SetSelectedEffect(1);
  face->Refresh();
  EXPECT_TRUE(face->isFaceDown());
  EXPECT_EQ(face->cardBattleData()->level(), 2);
  EXPECT_EQ(face->cardBattleData()->effectMaterialIndex(), 1);
  // Changes which side is drawn and nothing else: the parent still stands at 180 degrees, so
  // whoever calls this must turn it too.
  face->FlipSide();
  EXPECT_FALSE(face->isFaceDown());
  EXPECT_EQ(ShownCount("Star"), 2);
  // Turning leaves the rotation to the animation.
  EXPECT_FLOAT_EQ(face->rotationParent()->transform().localEulerAngles().y, 180.0f);
}

// The button needs a card that can be upgraded, and the mark one that was newly unlocked. A locked
// card has neither.
TEST_F(CardFaceTest, UpgradeableListCardsShowTheButtonAndTheNewMarkFromProgress) {
  face->SetCardBattleData(Record("StoneGolem"), nullptr, CardDisplayMode::Upgradeable);
  EXPECT_FALSE(Part("Upgrade Button")->activeSelf());
  EXPECT_FALSE(Part("Newly Unlocked")->activeSelf());

  Progress("StoneGolem").AddCopiesOwned(40);  // unlocks it and gives copies to spare
  ASSERT_TRUE(Card("StoneGolem").IsUpgradeable());
  // The mode is the same as before; setting it again is what makes the view read the changed
  // progress.
  face->SetDisplayMode(CardDisplayMode::Upgradeable);
  EXPECT_TRUE(Part("Upgrade Button")->activeSelf());
  EXPECT_TRUE(Part("Newly Unlocked")->activeSelf());

  face->ResetNewlyUnlocked();
  EXPECT_FALSE(Part("Newly Unlocked")->activeSelf());
  // The mark is cleared in progress as well; clearing only the picture would bring it back at the
  // next redraw.
  EXPECT_FALSE(Progress("StoneGolem").newlyUnlocked());
}

// Several states share the black overlay and the hit area: not selectable and disabled for the
// tutorial both darken the card and block clicks, and each must give both back when it ends.
TEST_F(CardFaceTest, SelectionTutorialAndBadgeMarks) {
  face->SetCardBattleData(Record("JaguarWarrior"));
  face->SetSelectable(false);
  EXPECT_TRUE(Part("Black Overlay")->activeSelf());
  EXPECT_FALSE(face->raycastImage()->raycastTarget());
  face->SetSelectable(true);
  EXPECT_FALSE(Part("Black Overlay")->activeSelf());
  EXPECT_TRUE(face->raycastImage()->raycastTarget());
  // The card the face draws says it (a target choice marks the card, not the face).
  face->card()->SetSelectable(false);
  EXPECT_TRUE(Part("Black Overlay")->activeSelf());
  EXPECT_FALSE(face->raycastImage()->raycastTarget());
  face->card()->SetSelectable(true);
  EXPECT_FALSE(Part("Black Overlay")->activeSelf());
  EXPECT_TRUE(face->raycastImage()->raycastTarget());

  // The highlight material is passed here too but not applied; it goes onto the face when the card
  // is enabled again.
  face->DisableForTutorial(true, "Materials/HighlightYellow");
  EXPECT_TRUE(face->disabledForTutorial());
  EXPECT_TRUE(Part("Black Overlay")->activeSelf());
  EXPECT_FALSE(face->raycastImage()->raycastTarget());
  EXPECT_EQ(face->faceMaterial(), "");
  face->DisableForTutorial(false, "Materials/HighlightYellow");
  EXPECT_FALSE(Part("Black Overlay")->activeSelf());
  EXPECT_TRUE(face->raycastImage()->raycastTarget());
  EXPECT_EQ(face->faceMaterial(), "Materials/HighlightYellow");

  // The second argument picks between two highlight colours, the first switches the background on.
  face->SetHighlighted(true, false);
  EXPECT_TRUE(Part("Highlighted Background")->activeSelf());
  EXPECT_EQ(ImageOf("Highlighted Background")->color(), settings().GetHighlightColor(false));
  face->SetHighlighted(true, true);
  EXPECT_EQ(ImageOf("Highlighted Background")->color(), settings().GetHighlightColor(true));
  // Every redraw takes the highlight off.
  face->UpdateUI(false, true);
  EXPECT_FALSE(Part("Highlighted Background")->activeSelf());

  // The badge counts up by one per call and disappears at zero.
  face->AddAmountSelected();
  face->AddAmountSelected();
  EXPECT_EQ(face->amountSelected(), 2);
  EXPECT_TRUE(Part("Amount Selected")->activeSelf());
  EXPECT_EQ(TextOf("Amount Selected")->text(), "2");
  face->ResetAmountSelected();
  EXPECT_EQ(face->amountSelected(), 0);
  EXPECT_FALSE(Part("Amount Selected")->activeSelf());
}

TEST_F(CardFaceTest, BadRecordsLeaveTheViewEmptyAndMissingPicturesDrawTheFrame) {
  // Created before the bad record is handed over, so the error about it is caught.
  engine::LogCapture log;
  // An unknown name is reported by that name, and the view stays hidden without a record instead
  // of drawing an empty card.
  face->SetNewCardData(CardData("NoSuchCard", 1, -1));
  EXPECT_FALSE(face->gameObject().activeSelf());
  EXPECT_EQ(face->cardBattleData(), nullptr);
  EXPECT_TRUE(log.Contains("NoSuchCard", spdlog::level::err));

  // The fixtures hold no pictures: the artwork is left out and the frame takes the card type's colour.
  face->SetNewCardData(CardData("Firebolt", 1, -1));
  // Zero alpha leaves a missing artwork invisible, where an image without a picture could
  // otherwise cover the frame as a plain block.
  EXPECT_EQ(ImageOf("Artwork")->color().a, 0.0f);
  EXPECT_EQ(ImageOf("Type Background")->color(), Card("Firebolt").backgroundColor());
  EXPECT_EQ(ImageOf("Rarity Border")->color(), settings().GetRarityColor(Rarity::Common));

  // A picture that is there is drawn as it is.
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("vestrel_face_" + std::to_string(static_cast<long>(::getpid())));
  // The folder name contains the process id, so test runs side by side don't share files.
  std::filesystem::create_directories(root / "Backs");
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // lookup. Its content is no real image: white follows from the file being found.
  std::ofstream(root / "Backs" / "Plain.png") << "png";
  h.engine.resources().SetRoot(root);
  // Names are given without the extension; the file on disk is Plain.png.
  face->SetBacksideSprite("Backs/Plain");
  EXPECT_EQ(face->backside()->color(), engine::Color::White());
  // A missing back must also replace the white left by the one before it.
  face->SetBacksideSprite("Backs/Gone");
  EXPECT_NE(face->backside()->color(), engine::Color::White());
  // The checks above don't stop the test when they fail, so the folder is removed in that case
  // too.
  std::filesystem::remove_all(root);
}

// A copied face must point at the parts and the card of its own object. If it kept the original's,
// a record given to the copy would show up on the original.
TEST_F(CardFaceTest, ACopiedViewDrawsItsOwnParts) {
  GameObject* copy = GameObject::Instantiate(face->gameObject(), h.scene());
  ASSERT_NE(copy, nullptr);
  auto* copiedFace = copy->GetComponent<VestrelCardFace>();
  ASSERT_NE(copiedFace, nullptr);
  EXPECT_EQ(copiedFace->card(), copy->GetComponent<VestrelCard>());
  copiedFace->SetNewCardData(CardData("Firebolt", 1, -1));
  EXPECT_TRUE(copy->activeSelf());
  // The original never received a record, so it has to stay hidden while the copy shows one.
  EXPECT_FALSE(face->gameObject().activeSelf());
  // Part would search the original, so the lookup starts at the copy.
  EXPECT_EQ(Find(copy, "Card Name")->GetComponent<TextLocalizerUI>()->localisedString().key(),
            Card("Firebolt").cardName().key());
  // Its card's notices reach the copy, not the original.
  copiedFace->card()->RemoveCardData();
  EXPECT_FALSE(copy->activeSelf());
}

// The screen borrows the record of the card it was opened for. It opens with the explanation
// closed, and each toggle flips the backdrop and calls the matching callback.
TEST_F(CardFaceTest, TheEnlargedDisplayShowsTheCardsRecordAndTogglesItsExplanation) {
  face->SetCardBattleData(Record("SunSerpent", 2, -1));
  GameObject* screen = h.scene().CreateUIObject("Card Display");
  VestrelCardFace* enlarged = CardViewBuilder::Build(h.scene(), screen, "Enlarged");
  GameObject* button = h.scene().CreateUIObject("Explanation Button", screen);
  // A child of the button, so hiding the button hides the backdrop with it.
  GameObject* backdrop = h.scene().CreateUIObject("Explanation Background", button);
  auto* display = screen->AddComponent<SimpleCardDisplay>();
  display->Setup(screen, nullptr);
  display->SetupCard(enlarged, button, backdrop);
  std::vector<std::string> explanation;
  display->ExplanationShown = [&](VestrelCard& card) { explanation.push_back(card.cardBattleData()->objectName()); };
  display->ExplanationHidden = [&] { explanation.push_back("hidden"); };
  // Starts closed, so the check after Show proves that Show opens the screen itself.
  screen->SetActive(false);

  display->Show(*face->card());
  EXPECT_TRUE(screen->activeSelf());
  EXPECT_EQ(display->cardShown(), face->card());
  // The same record, not a copy: what the board shows is what is enlarged.
  EXPECT_EQ(enlarged->cardBattleData(), face->cardBattleData());
  EXPECT_TRUE(enlarged->gameObject().activeSelf());
  EXPECT_TRUE(button->activeSelf());
  EXPECT_FALSE(backdrop->activeSelf());
  EXPECT_FALSE(display->explanationShown());

  display->ToggleExplanation();
  EXPECT_TRUE(display->explanationShown());
  EXPECT_TRUE(backdrop->activeSelf());
  display->ToggleExplanation();
  EXPECT_FALSE(backdrop->activeSelf());
  EXPECT_EQ(explanation, (std::vector<std::string>{"SunSerpent", "hidden"}));

  display->HideCard();
  EXPECT_FALSE(enlarged->gameObject().activeSelf());
  EXPECT_FALSE(button->activeSelf());

  // An empty card opens nothing.
  engine::LogCapture log;
  // The face still has its card, but the card has no record. Show must log an error and leave the
  // enlarged card hidden, not draw the card shown before.
  face->RemoveCardData();
  display->Show(*face->card());
  EXPECT_FALSE(enlarged->gameObject().activeSelf());
  EXPECT_TRUE(log.Contains("no record", spdlog::level::err));
}

// Real taps through the UI: the hit area takes the card's clicks, the upgrade button its own.
class CardFaceTapTest : public CardFaceTest {
protected:
  // Calls ProfileTest::SetUp and passes over CardFaceTest's, since the card must be built under
  // the canvas to receive taps and one without a parent would be left over.
  void SetUp() override {
    ProfileTest::SetUp();
    h.engine.AddSystem(inputSystem);
    h.engine.AddSystem(renderSystem);
    ui = std::make_unique<engine::UISystem>(h.engine, renderer, &input);
    GameObject* canvas = h.scene().CreateUIObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    face = CardViewBuilder::Build(h.scene(), canvas, "Card");
  }
  // The UI goes first because it uses the engine, the renderer and the input. The systems are
  // taken out of the engine by hand: they are members of this class and are destroyed before h,
  // which belongs to the base class.
  void TearDown() override {
    ui.reset();
    h.engine.RemoveSystem(renderSystem);
    h.engine.RemoveSystem(inputSystem);
    ProfileTest::TearDown();
  }
  // The canvas has no scaler: canvas units are pixels around the screen's centre (270, 480).
  void TapAt(engine::Vector2 canvasPoint) {
    // Canvas y grows upwards and screen y downwards, hence the minus: canvas (0, -170) becomes
    // pixel (270, 650).
    script.Tap(engine::Vector2{270.0f + canvasPoint.x, 480.0f - canvasPoint.y});
    // Gives the scripted press and release several frames to pass through input and UI before the
    // test counts clicks.
    h.Frames(6);
  }

  // 540 by 960 puts the centre at (270, 480), the offset TapAt adds; the two must change together.
  engine::NullRenderer renderer{engine::Vector2{540.0f, 960.0f}};
  engine::Input input;
  engine::ScriptedInput script;
  // Built from input and script, so it has to be declared after them; the same holds for the
  // render system and the renderer.
  engine::InputSystem inputSystem{input, script};
  engine::RenderSystem renderSystem{renderer};
  std::unique_ptr<engine::UISystem> ui;
};

TEST_F(CardFaceTapTest, TapsReachTheCardOnlyWhereItTakesThem) {
  int clicks = 0;
  int upgrades = 0;
  // Enough copies to unlock the card and allow an upgrade, so the button is there for the last
  // tap.
  Progress("StoneGolem").AddCopiesOwned(40);
  face->SetCardBattleData(Record("StoneGolem"), false, [&](VestrelCardFace&) { ++clicks; });
  face->SetUpgradeClickedAction([&](VestrelCardFace&) { ++upgrades; });
  h.Frame();
  TapAt({0.0f, 0.0f});
  EXPECT_EQ(clicks, 1);

  face->SetDisplayMode(CardDisplayMode::TypeBackgroundOnly);
  // The count stays at 1: in this mode the hit area takes no clicks, though the card is still
  // drawn.
  TapAt({0.0f, 0.0f});
  EXPECT_EQ(clicks, 1);

  face->SetDisplayMode(CardDisplayMode::Normal);
  face->SetSelectable(false);
  TapAt({0.0f, 0.0f});
  EXPECT_EQ(clicks, 1);
  face->SetSelectable(true);
  // A second click after two swallowed taps shows that they were blocked and not merely delayed.
  TapAt({0.0f, 0.0f});
  EXPECT_EQ(clicks, 2);

  // The upgrade button lies over the card's hit area and keeps its taps to itself.
  face->SetDisplayMode(CardDisplayMode::Upgradeable);
  // Lands on the button in the lower part of the card. The click count staying at 2 shows that the
  // tap didn't also go through to the card below.
  TapAt({0.0f, -170.0f});
  EXPECT_EQ(upgrades, 1);
  EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace vestrel::test
