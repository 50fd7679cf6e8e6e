/*
 * Checks the hero experience animation by itself, then the hero editor and the badge as the scene
 * builders make them. The animation tests feed HeroExpAnimation plain numbers and fixed time
 * steps, so fill and level can be worked out by hand. The screen tests share SaveMaster and the
 * player between editor and badge: a purchase or selection made in the editor is written there,
 * and the badge follows through events. Prices and experience needs are read from the game's
 * settings where possible, so most expectations move along with them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/cards/HeroSO.h"
#include "game/content/FieldList.h"
#include "game/general/GlobalSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/items/ItemSO.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/StatisticsData.h"
#include "game/scenes/HeroScreens.h"
#include "game/accounts/DatabaseLoginManager.h"
#include "game/localisation/LocalisationSystem.h"
#include "engine/resources/Resources.h"
#include "game/saving/data/ArenaData.h"
#include "game/support/ProfileFixture.h"
#include "game/ui/HeroDisplay.h"
#include "game/ui/HeroEditor.h"
#include "game/ui/HeroExpAnimation.h"
#include "game/ui/general/PurchaseButton.h"
#include "game/ui/general/TextButton.h"
#include "support/EngineHarness.h"

namespace vestrel {
namespace {

using engine::GameObject;

// ---- the badge's experience bar ----

struct ExpCase {
  // Shown by SCOPED_TRACE, so a failure names its row of the table.
  const char* name;
  // exp is the amount already held within level, toNext is what that level needs in all, and
  // toNextNext is the need of the level after it, the scale of the bar once the level is crossed.
  int level, exp, toNext, toNextNext, gained;
  // What Start must return: false when there is nothing to animate.
  bool starts;
  int levelAfter;
  float fillAfter;
};

// Runs the animation at 60 frames a second until it stops; every fill on the way is a number
// between 0 and 1 and the level never rises by more than one.
float RunToEnd(HeroExpAnimation& animation, int startLevel, float& seconds) {
  // Seconds are an output, so the caller can compare the length of the run with the gain.
  seconds = 0.0f;
  // A step of no time sets the fill even when the loop below never runs, as in the cases that do
  // not start.
  animation.Step(0.0f);
  // The frame cap ends the test with wrong values instead of hanging it, should the animation
  // never stop.
  for (int frame = 0; frame < 100000 && animation.running(); ++frame) {
    animation.Step(1.0f / 60.0f);
    seconds += 1.0f / 60.0f;
    EXPECT_TRUE(std::isfinite(animation.fill()));
    EXPECT_GE(animation.fill(), 0.0f);
    EXPECT_LE(animation.fill(), 1.0f);
    EXPECT_LE(animation.levelShown(), startLevel + 1);
  }
  return animation.fill();
}

// The time depends on the gain and not on the distance the bar can move. A gain of 100 from 15 of
// 20 fills the bar after 5 + 30 = 35 points, yet the animation runs for 100 / 20 = 5 seconds.
TEST(HeroExpAnimationTest, FillsAtTwentyPointsASecondWithAtMostOneLevelUp) {
  // Crossing: 15 held plus 30 gained makes 45, the level takes 20, and 25 of the next 30 remain.
  // With 100 gained 95 would remain, more than 30, so the bar stops full and the level does not
  // rise twice. Where level 4 needs 0, the whole gain of 15 lands on the next scale as 15 of 30.
  const ExpCase cases[] = {
      {"within the level", 3, 10, 40, 50, 20, true, 3, 30.0f / 40.0f},
      {"crossing onto the next scale", 1, 15, 20, 30, 30, true, 2, 25.0f / 30.0f},
      {"two levels' worth stops full after one", 1, 15, 20, 30, 100, true, 2, 1.0f},
      {"reaching the top level stays full", 24, 240, 250, 260, 40, true, 25, 1.0f},
      {"at the top level nothing runs", 25, 0, 260, 270, 40, false, 25, 1.0f},
      {"a level needing nothing does not divide by it", 4, 0, 0, 30, 15, true, 5, 15.0f / 30.0f},
      {"a next scale of nothing shows full", 4, 5, 10, 0, 15, true, 5, 1.0f},
      {"no gain runs nothing", 2, 6, 30, 40, 0, false, 2, 6.0f / 30.0f},
  };
  for (const ExpCase& c : cases) {
    SCOPED_TRACE(c.name);
    HeroExpAnimation animation;
    // Start is also called in the cases that refuse, because the level and fill shown must be
    // right without an animation.
    EXPECT_EQ(animation.Start(c.level, c.exp, c.toNext, c.toNextNext, c.gained), c.starts);
    float seconds = 0.0f;
    const float fill = RunToEnd(animation, c.level, seconds);
    EXPECT_EQ(animation.levelShown(), c.levelAfter);
    EXPECT_NEAR(fill, c.fillAfter, 1e-4f);
    if (c.starts) {
      // One frame of tolerance, since the run ends on a whole frame: 30 points take 1.5 seconds,
      // 15 points 0.75.
      EXPECT_NEAR(seconds, static_cast<float>(c.gained) / HeroExpAnimation::ANIMATION_SPEED, 1.0f / 60.0f);
    }
  }
}

// Follows a single run by hand at 20 points a second, from 15 of 20 with 30 gained. The checks sit
// just before the crossing, on it, and after it.
TEST(HeroExpAnimationTest, CrossesTheLevelAfterAQuarterSecondForFivePointsMissing) {
  HeroExpAnimation animation;
  ASSERT_TRUE(animation.Start(1, 15, 20, 30, 30));
  animation.Step(0.0f);
  EXPECT_FLOAT_EQ(animation.fill(), 0.75f);
  // 0.2 s is 4 points, so the bar holds 19 of 20 and the level has not changed.
  animation.Step(0.2f);
  EXPECT_EQ(animation.levelShown(), 1);
  EXPECT_NEAR(animation.fill(), 19.0f / 20.0f, 1e-5f);
  // 0.25 s in all is 5 points, exactly the missing ones. Reaching the need already counts as the
  // next level, with 0 of 30 on the bar.
  animation.Step(0.05f);
  EXPECT_EQ(animation.levelShown(), 2);
  EXPECT_NEAR(animation.fill(), 0.0f, 1e-5f) << "the bar starts over on the next level's scale";
  // 0.75 s in all is 15 points: 5 went into the old level and 10 lie on the new scale.
  animation.Step(0.5f);
  EXPECT_NEAR(animation.fill(), 10.0f / 30.0f, 1e-5f);
  EXPECT_TRUE(animation.running());
  animation.Step(0.75f);
  EXPECT_FALSE(animation.running()) << "1.5 s for 30 points";
  EXPECT_NEAR(animation.fill(), 25.0f / 30.0f, 1e-5f);
}

// ---- the hero screen and the badge, as the home scene builds them ----

class HeroScreenTest : public test::ProfileTest {
protected:
  // Itzel is bought before being selected, and the player is ready before the editor is built. A
  // failed assertion at the end of SetUp keeps the test body from running with null buttons.
  void SetUp() override {
    test::ProfileTest::SetUp();
    itzel = Hero("Itzel");
    xolotl = Hero("Xolotl");
    player().AddHeroPurchased(itzel);
    player().SetSelectedHero(itzel);
    editor = BuildHeroEditor(h.scene());
    editor->ShowOrHide();
    h.Frame();
    buy = editor->gameObject().FindChild("UI/Hero Selection/Buy")->GetComponent<PurchaseButton>();
    select = editor->gameObject().FindChild("UI/Hero Selection/Select")->GetComponent<TextButton>();
    ASSERT_NE(buy, nullptr);
    ASSERT_NE(select, nullptr);
  }
  static const ItemSO& Feathers() { return *SOLibrary::feathers(); }
  static int FeathersHeld() { return SaveMaster::inventory().GetItemAmount(Feathers()); }
  // Taken from the settings, so the purchase tests hold at whatever the price is.
  static int Price() { return SOLibrary::globalSettings()->heroFeathersPrice(); }

  test::EngineHarness h;
  const HeroSO* itzel = nullptr;
  const HeroSO* xolotl = nullptr;
  HeroEditor* editor = nullptr;
  PurchaseButton* buy = nullptr;
  TextButton* select = nullptr;
};

TEST_F(HeroScreenTest, BuyingAHeroSpendsTheFeathersOnceAndDoesNotSelectIt) {
  // Feathers for two heroes and 10 more. After the first purchase a second would still be
  // affordable, so its refusal below must come from ownership.
  SaveMaster::inventory().AddItem(ItemData(Feathers(), Price() * 2 + 10));
  editor->HeroSelectButtonClicked(xolotl);
  EXPECT_EQ(editor->heroShown(), xolotl);
  EXPECT_TRUE(buy->gameObject().activeSelf());
  EXPECT_FALSE(select->gameObject().activeSelf()) << "a hero not owned cannot be selected";
  // Select is called although its button is hidden, because the editor has to refuse by itself.
  EXPECT_EQ(editor->Select(), HeroEditor::SelectResult::NotOwned);

  EXPECT_EQ(buy->PurchaseClicked(), PurchaseButton::PurchaseResult::Purchased);
  EXPECT_EQ(FeathersHeld(), Price() + 10);
  EXPECT_TRUE(player().IsHeroPurchased(xolotl));
  EXPECT_EQ(player().GetSelectedHero(), itzel) << "buying does not select";
  // The purchase updates the statistics as well, and the two counts must not drift apart.
  EXPECT_EQ(SaveMaster::statisticsData().amountOfHeroesUnlocked(), player().amountOfHeroesUnlocked());
  EXPECT_FALSE(buy->gameObject().activeSelf());
  EXPECT_TRUE(select->gameObject().activeSelf());
  EXPECT_TRUE(select->interactable());

  // The reason for the refusal is left open. What matters is that no sale happens and the feathers
  // stay the same.
  EXPECT_NE(buy->PurchaseClicked(), PurchaseButton::PurchaseResult::Purchased) << "an owned hero is not sold again";
  EXPECT_EQ(FeathersHeld(), Price() + 10);
}

TEST_F(HeroScreenTest, APurchaseWithoutEnoughFeathersIsRefused) {
  SaveMaster::inventory().AddItem(ItemData(Feathers(), Price() - 1));
  editor->HeroSelectButtonClicked(xolotl);
  EXPECT_FALSE(buy->interactable());
  // Clicked in code past the disabled button: the purchase checks the stock again on its own.
  EXPECT_EQ(buy->PurchaseClicked(), PurchaseButton::PurchaseResult::NotAffordable);
  EXPECT_EQ(FeathersHeld(), Price() - 1);
  EXPECT_FALSE(player().IsHeroPurchased(xolotl));
}

TEST_F(HeroScreenTest, SelectingRaisesTheChangeAndTheBadgeFollows) {
  // Xolotl is owned from the start here, so the test deals with selecting alone.
  player().AddHeroPurchased(xolotl);
  GameObject* map = h.scene().CreateUIObject("Map");
  HeroDisplay* badge = BuildHeroBadge(map, editor);
  h.Frame();
  auto* avatar = map->FindChild("Hero Badge/Avatar Frame/Avatar")->GetComponent<engine::Image>();
  EXPECT_EQ(avatar->texturePath(), itzel->avatarSprite());
  int updates = 0;
  // The listener is registered under this and refers to the local counter, so it has to be removed
  // before the test returns.
  player().SelectedHeroUpdated.Add(this, [&] { ++updates; });
  editor->HeroSelectButtonClicked(xolotl);
  EXPECT_TRUE(select->interactable());
  EXPECT_EQ(editor->Select(), HeroEditor::SelectResult::Selected);
  EXPECT_EQ(player().GetSelectedHero(), xolotl);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(avatar->texturePath(), xolotl->avatarSprite());
  EXPECT_FALSE(select->interactable()) << "the selected hero is selected already";
  // Selecting the same hero again reports so and raises no second event, which keeps updates at 1.
  EXPECT_EQ(editor->Select(), HeroEditor::SelectResult::AlreadySelected);
  EXPECT_EQ(updates, 1);
  player().SelectedHeroUpdated.Remove(this);
  (void)badge;
}

TEST_F(HeroScreenTest, TheBadgeAnimatesAGainAndTheLevelInformationReadsTheTable) {
  GameObject* map = h.scene().CreateUIObject("Map");
  HeroDisplay* badge = BuildHeroBadge(map, editor);
  h.Frame();
  // Read before the animation, because both the gain and the expected fill are built from it.
  const int need = player().GetHeroExpToNextLevel();
  player().AddHeroExp(CardProgressData());  // a level-0 record gives nothing
  EXPECT_FALSE(badge->animation().running());
  // Animates the display without giving experience: the level information below still reads 0 of
  // need.
  badge->AnimateExpBar(need / 2);
  EXPECT_TRUE(badge->animation().running());
  EXPECT_TRUE(h.RunUntil([&] { return !badge->animation().running(); }, 60.0));
  // The integer half is taken the same way on both sides, so an odd need does no harm: 25 would
  // give 12 / 25 = 0.48.
  EXPECT_NEAR(badge->animation().fill(), static_cast<float>(need / 2) / static_cast<float>(need), 1e-4f);

  editor->ShowExtraInfoTab();
  auto* exp = editor->gameObject().FindChild("UI/Level Information/Experience")->GetComponent<engine::Text>();
  EXPECT_EQ(exp->text(), "EXP: 0/" + std::to_string(need));
  auto* lifeNow = editor->gameObject().FindChild("UI/Level Information/Life Points/Now")->GetComponent<engine::Text>();
  auto* lifeNext = editor->gameObject().FindChild("UI/Level Information/Life Points/Next")->GetComponent<engine::Text>();
  // Fixed numbers from the level table, unlike the needs above. A change of the hero's life points
  // has to be carried over here.
  EXPECT_EQ(lifeNow->text(), "15");
  EXPECT_EQ(lifeNext->text(), "18");
}

TEST_F(HeroScreenTest, TheBadgeNamesThePlayerFromTheSaveOrWithTheTablesWordWhenNothingNamedThem) {
  // The destructor also runs when a fatal assertion leaves the test early, so the display name and
  // the localisation never leak into the next test.
  struct Restore {
    ~Restore() {
      SaveMaster::arenaData().SetPlayerDisplayName("");
      LocalisationSystem::Reset();
    }
  } restore;
  LocalisationSystem::Reset();
  // The tables' source is set before Init, and the badge is built after it, so the fallback word
  // can be looked up.
  LocalisationSystem::SetResources(engine::Resources(VESTREL_ASSETS_DIR));
  LocalisationSystem::Init();
  // Guards the setting: the cases below are about the saved name alone.
  ASSERT_FALSE(DatabaseLoginManager::user()) << "no database user signed in here";
  const struct {
    const char* saved;
    const char* shown;
  } cases[] = {
      {"Quetzal77", "Quetzal77"},
      {"", "Player"},  // a returning player the sign-in never named
  };
  GameObject* map = h.scene().CreateUIObject("Map");
  HeroDisplay* badge = BuildHeroBadge(map, editor);
  auto* name = map->FindChild("Hero Badge/Display Name")->GetComponent<engine::Text>();
  ASSERT_NE(name, nullptr);
  for (const auto& c : cases) {
    // The save does not refresh the badge in this loop. UpdateDisplay does, and it runs after
    // every change.
    SaveMaster::arenaData().SetPlayerDisplayName(c.saved);
    badge->UpdateDisplay();
    EXPECT_EQ(name->text(), c.shown) << "saved '" << c.saved << "'";
  }
  // A name given later (the database login's, the settings') replaces the word at once.
  SaveMaster::arenaData().SetPlayerDisplayName("Player40213");
  // Nobody calls UpdateDisplay this time, so the badge itself has to be listening to the event.
  DatabaseLoginManager::DisplayNameUpdated.Invoke();
  EXPECT_EQ(name->text(), "Player40213");
}

TEST_F(HeroScreenTest, AtTheTopLevelTheBarIsFullAndTheLevelInformationShowsTheLastStepTwice) {
  // The player is written out, changed in two fields and loaded back, which reaches the top level
  // without playing through the levels below it.
  nlohmann::ordered_json saved = player();
  saved["_heroLevel"] = GlobalSettingsSO::MAX_HERO_LEVEL;
  // Leftover experience at the top level. It must show up neither in the bar, which stays full,
  // nor in the text, which repeats the last step's need.
  saved["_heroExp"] = 7;
  FieldList::Load(saved, player(), "PlayerData");
  ASSERT_EQ(player().heroLevel(), GlobalSettingsSO::MAX_HERO_LEVEL);
  GameObject* map = h.scene().CreateUIObject("Map");
  // Built after the load, so the badge's first display already works with the top level.
  HeroDisplay* badge = BuildHeroBadge(map, editor);
  h.Frame();
  auto* bar = map->FindChild("Hero Badge/Experience/Fill")->GetComponent<engine::Image>();
  EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
  badge->AnimateExpBar(40);
  EXPECT_FALSE(badge->animation().running()) << "no level to climb to";
  EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);

  editor->ShowExtraInfoTab();
  auto* exp = editor->gameObject().FindChild("UI/Level Information/Experience")->GetComponent<engine::Text>();
  const std::string last = std::to_string(player().GetHeroExpToMaxLevel());
  EXPECT_EQ(exp->text(), "EXP: " + last + "/" + last);
}

}  // namespace
}  // namespace vestrel
