/*
 * Checks how the deck hero popup turns taps into a deck's hero: a fixed one, or the dynamic choice
 * that follows the player's selected hero. A tap goes through HeroSelectButton to the popup, which
 * writes the DeckData and calls the listener given to Open; repeating the last tap closes the
 * popup and writes nothing. The fixture wires the popup by hand from plain buttons, while the last
 * test uses the one BuildHeroInDeckPopup makes. Open has to come before any choice, because it
 * names the deck being edited.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/cards/HeroSO.h"
#include "game/general/SOLibrary.h"
#include "game/saving/data/DeckData.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/scenes/HeroScreens.h"
#include "game/support/ProfileFixture.h"
#include "game/ui/HeroInDeckSelectionDisplay.h"
#include "game/ui/general/HeroSelectButton.h"
#include "support/EngineHarness.h"

namespace vestrel {
namespace {

using Choice = HeroInDeckSelectionDisplay::Choice;

// The deck hero popup as a scene holds it: one button following the selected hero and one per
// hero, on a canvas the popup switches.
class HeroInDeckSelectionTest : public test::ProfileTest {
protected:
  // Itzel is owned and selected, Xolotl is owned but not selected, and Tlaloc stays unowned so
  // that refusals can be tested.
  void SetUp() override {
    test::ProfileTest::SetUp();
    itzel = Hero("Itzel");
    xolotl = Hero("Xolotl");
    tlaloc = Hero("Tlaloc");
    player().SetSelectedHero(itzel);
    player().AddHeroPurchased(itzel);
    player().AddHeroPurchased(xolotl);
    canvas = h.scene().CreateUIObject("Deck Hero Popup");
    // Built without a hero. The popup fills it with the selected hero, as the first test sees
    // after Open.
    dynamic = MakeButton(nullptr);
    std::vector<HeroSelectButton*> fixed;
    for (const HeroSO* hero : SOLibrary::GetAllHeroSOs()) fixed.push_back(MakeButton(hero));
    popup = canvas->AddComponent<HeroInDeckSelectionDisplay>();
    popup->Setup(canvas, nullptr);
    popup->SetParts(nullptr, dynamic, fixed);
    canvas->SetActive(false);
  }

  // Image, Button and HeroSelectButton share one object under the canvas, so the popup's canvas
  // switches them together. The hero is set after Setup has handed over the parts.
  HeroSelectButton* MakeButton(const HeroSO* hero) {
    engine::GameObject* object = h.scene().CreateUIObject("Hero Button", canvas);
    auto* background = object->AddComponent<engine::Image>();
    auto* button = object->AddComponent<engine::Button>();
    auto* heroButton = object->AddComponent<HeroSelectButton>();
    heroButton->Setup({background, button, nullptr, nullptr, nullptr}, engine::Color::White(), engine::Color::Black(),
                      /*onlyInteractableWhenPurchased=*/true);
    heroButton->SetHero(hero);
    return heroButton;
  }
  // The popup holds references that can be empty, hence the null check before the hero is
  // compared. A miss is recorded as a failure and returns null, which Tap catches.
  HeroSelectButton* FixedButton(const HeroSO* hero) {
    for (const auto& ref : popup->fixedHeroButtons()) {
      if (ref.get() != nullptr && ref->hero() == hero) return ref.get();
    }
    ADD_FAILURE() << "no button for " << hero->objectName();
    return nullptr;
  }
  // A tap on a hero's avatar, as the player makes it.
  static void Tap(HeroSelectButton* button) {
    // A fatal assertion leaves this helper and not the calling test, so the test's later checks
    // still run.
    ASSERT_NE(button, nullptr);
    button->ButtonClicked();
  }
  const DeckData& Deck(int n) { return player().GetDeckData(n); }

  test::EngineHarness h;
  const HeroSO* itzel = nullptr;
  const HeroSO* xolotl = nullptr;
  const HeroSO* tlaloc = nullptr;
  engine::GameObject* canvas = nullptr;
  HeroSelectButton* dynamic = nullptr;
  HeroInDeckSelectionDisplay* popup = nullptr;
  // Counts the listener's calls, which stand for applied changes. Closing must not raise it.
  int updates = 0;
};

// The first tap writes the deck, moves the highlight and notifies once. The second tap on the same
// hero is a confirmation.
TEST_F(HeroInDeckSelectionTest, AFixedHeroIsSetByOneTapAndTheSecondTapOnItCloses) {
  popup->Open(2, [this] { ++updates; });
  ASSERT_TRUE(popup->isOpen());
  EXPECT_TRUE(dynamic->isClicked()) << "a new deck follows the selected hero";
  EXPECT_EQ(dynamic->hero(), itzel);

  Tap(FixedButton(xolotl));
  EXPECT_TRUE(Deck(2).hasFixedHero());
  EXPECT_EQ(Deck(2).fixedHeroName(), "Xolotl");
  EXPECT_EQ(Deck(2).GetActiveHero(), xolotl);
  EXPECT_EQ(updates, 1);
  EXPECT_TRUE(popup->isOpen());
  EXPECT_TRUE(FixedButton(xolotl)->isClicked());
  EXPECT_FALSE(FixedButton(itzel)->isClicked());
  EXPECT_FALSE(dynamic->isClicked());

  Tap(FixedButton(xolotl));
  EXPECT_FALSE(popup->isOpen()) << "the second tap confirms";
  EXPECT_EQ(updates, 1) << "closing changes nothing";
  EXPECT_EQ(Deck(1).hasFixedHero(), false) << "only the deck being edited changes";
}

// Four taps, each on another button than the one before, give four updates. The fifth repeats the
// fourth and closes, so the count stays at 4.
TEST_F(HeroInDeckSelectionTest, TapsThatSwitchBetweenChoicesNeverClose) {
  popup->Open(3, [this] { ++updates; });
  // The dynamic button already shows as chosen here, yet the first tap applies: closing depends on
  // the last tap, not on the highlight.
  Tap(dynamic);
  EXPECT_TRUE(popup->isOpen());
  Tap(FixedButton(xolotl));
  EXPECT_TRUE(popup->isOpen()) << "dynamic then fixed switches the deck without closing";
  EXPECT_EQ(Deck(3).GetActiveHero(), xolotl);
  Tap(FixedButton(itzel));
  EXPECT_TRUE(popup->isOpen()) << "another fixed hero is a new choice";
  EXPECT_EQ(Deck(3).fixedHeroName(), "Itzel");
  Tap(dynamic);
  EXPECT_TRUE(popup->isOpen());
  // Only the flag is cleared. GetActiveHero therefore answers with the selected hero, although the
  // stored name is still there; both are Itzel here.
  EXPECT_FALSE(Deck(3).hasFixedHero());
  EXPECT_EQ(Deck(3).fixedHeroName(), "Itzel") << "following the selected hero keeps the fixed name";
  EXPECT_EQ(Deck(3).GetActiveHero(), itzel);
  EXPECT_EQ(updates, 4);
  Tap(dynamic);
  EXPECT_FALSE(popup->isOpen());
  EXPECT_EQ(updates, 4);
}

TEST_F(HeroInDeckSelectionTest, ReopeningForgetsTheLastTap) {
  popup->Open(2, [this] { ++updates; });
  Tap(FixedButton(xolotl));
  // Hide stands between two taps on the same hero. Without forgetting the first, the second would
  // close the reopened popup and leave updates at 1.
  popup->Hide();
  popup->Open(2, [this] { ++updates; });
  EXPECT_TRUE(FixedButton(xolotl)->isClicked()) << "the deck's own hero shows as chosen";
  Tap(FixedButton(xolotl));
  EXPECT_TRUE(popup->isOpen()) << "the first tap after opening applies, it does not close";
  EXPECT_EQ(updates, 2);
}

TEST_F(HeroInDeckSelectionTest, AHeroNotOwnedOrAWrongDeckIsRefused) {
  popup->Open(2, [this] { ++updates; });
  EXPECT_FALSE(FixedButton(tlaloc)->interactable()) << "a locked hero's button cannot be tapped";
  EXPECT_TRUE(FixedButton(xolotl)->interactable());
  // Calls the popup directly, past the disabled button, to show that it checks ownership itself.
  EXPECT_EQ(popup->SetFixedHero(tlaloc), Choice::Refused);
  EXPECT_FALSE(Deck(2).hasFixedHero());
  EXPECT_EQ(updates, 0);

  // Deck 12 lies outside the decks 1 to 9 checked below. Both kinds of choice are refused though
  // both heroes are owned, so the deck number is the reason.
  popup->Open(12, [this] { ++updates; });
  EXPECT_EQ(popup->SetFixedHero(xolotl), Choice::Refused);
  EXPECT_EQ(popup->SetDynamicHero(itzel), Choice::Refused);
  EXPECT_FALSE(dynamic->isClicked());
  EXPECT_EQ(updates, 0);
  // Goes through the nine decks to make sure that no refused choice landed in another one.
  for (int n = 1; n <= 9; ++n) EXPECT_FALSE(Deck(n).hasFixedHero()) << "deck " << n;
}

// The listener is optional, and the deck is written whether or not someone is told.
TEST_F(HeroInDeckSelectionTest, WithoutAListenerChangesStillApply) {
  popup->Open(4, nullptr);
  EXPECT_EQ(popup->SetFixedHero(xolotl), Choice::Applied);
  EXPECT_EQ(Deck(4).GetActiveHero(), xolotl);
}

TEST_F(HeroInDeckSelectionTest, TheBuiltPopupAppliesATapOnAnAvatarAndClosesOnTheSecond) {
  HeroInDeckSelectionDisplay* built = BuildHeroInDeckPopup(h.scene());
  built->Open(5, [this] { ++updates; });
  // Half a second of frames lets the popup settle before its objects are looked up.
  h.Frames(30);
  engine::GameObject* avatar = built->gameObject().FindChild("Body/Hero Xolotl/Avatar");
  ASSERT_NE(avatar, nullptr);
  engine::GameObject* locked = built->gameObject().FindChild("Body/Hero Tlaloc/Locked");
  ASSERT_NE(locked, nullptr);
  EXPECT_TRUE(locked->activeSelf()) << "a hero not owned shows its lock";
  // Goes through the engine button's click event, so the scene's own wiring is tested as well as
  // the popup's logic.
  avatar->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(Deck(5).GetActiveHero(), xolotl);
  EXPECT_EQ(updates, 1);
  avatar->GetComponent<engine::Button>()->onClick.Invoke();
  // The built popup does not close in the same call, so the frames run on until isOpen turns
  // false, for at most 2 seconds.
  EXPECT_TRUE(h.RunUntil([built] { return !built->isOpen(); }, 2.0)) << "the second tap closes it like the backdrop";
  EXPECT_EQ(updates, 1);
}

}  // namespace
}  // namespace vestrel
