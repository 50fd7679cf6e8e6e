/*
 * Checks the palace tab's rules first as plain static functions, without a scene or a profile, and
 * then on a built tab whose carousel is stepped and whose card backs are bought. A step starts an
 * animated move, and a further step or a purchase is refused until it ends, so the tests wait with
 * WaitForMove before they read the result or go on. Purchases are judged by the jade held, the
 * player's record and which parts of the offer are active.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/general/CardBacksideSO.h"
#include "game/general/SOLibrary.h"
#include "game/general/VestrelCardSettingsSO.h"
#include "game/items/ItemSO.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/StatisticsData.h"
#include "game/scenes/PalaceScreens.h"
#include "game/support/ProfileFixture.h"
#include "game/ui/PalaceTab.h"
#include "game/ui/general/PurchaseButton.h"
#include "game/ui/general/Resource.h"
#include "support/EngineHarness.h"

namespace vestrel {
namespace {

using engine::GameObject;

// The fill is progress over target, capped at 1: 3 of 5 gives 0.6 and 9 of 5 gives 1. Inverted
// requirements want progress kept low, so the fraction turns around: 7 against 5 gives 5/7. The
// cases with a zero expect a full bar, which a bare division by zero would not give.
TEST(PalaceRulesTest, RequirementsAndTheirFill) {
  struct Case {
    int progress, target;
    bool inverted, met;
    float fill;
  };
  const Case cases[] = {
      {3, 5, false, false, 0.6f}, {5, 5, false, true, 1.0f},  {9, 5, false, true, 1.0f},
      {2, 5, true, true, 1.0f},   {7, 5, true, false, 5.0f / 7.0f}, {0, 5, true, true, 1.0f},
      {0, 0, false, true, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.progress << "/" << c.target << (c.inverted ? " inverted" : ""));
    EXPECT_EQ(PalaceTab::RequirementMet(c.progress, c.target, c.inverted), c.met);
    EXPECT_NEAR(PalaceTab::RequirementFill(c.progress, c.target, c.inverted), c.fill, 1e-6f);
  }
}

TEST(PalaceRulesTest, TheCarouselStandsAroundTheMiddleImage) {
  // Each gap is 0.9 of the one before it, counted from the middle: 360, 324, 291.6, 262.44. Their
  // running sums are the positions, mirrored on the left.
  const float xs[] = {-1238.04f, -975.6f, -684.0f, -360.0f, 0.0f, 360.0f, 684.0f, 975.6f, 1238.04f};
  for (int i = 0; i < PalaceTab::IMAGE_COUNT; ++i) {
    SCOPED_TRACE(i);
    // Scale and colour depend only on the distance from the middle, not on the side. Two places
    // away the scale is 0.9 squared, 0.81, and the colour 0.7 squared, 0.49.
    const int d = std::abs(i - PalaceTab::MIDDLE_BACKSIDE_INDEX);
    EXPECT_NEAR(PalaceTab::GoalPos(i, PalaceTab::MIDDLE_BACKSIDE_INDEX).x, xs[i], 1e-2f);
    EXPECT_NEAR(PalaceTab::GoalScale(i, PalaceTab::MIDDLE_BACKSIDE_INDEX).x, std::pow(0.9f, d), 1e-6f);
    EXPECT_FLOAT_EQ(PalaceTab::GoalScale(i, PalaceTab::MIDDLE_BACKSIDE_INDEX).z, 1.0f);
    EXPECT_NEAR(PalaceTab::GoalColor(i, PalaceTab::MIDDLE_BACKSIDE_INDEX).g, std::pow(0.7f, d), 1e-6f);
    // Alpha stays at 1, so the outer images get darker without becoming see-through.
    EXPECT_FLOAT_EQ(PalaceTab::GoalColor(i, PalaceTab::MIDDLE_BACKSIDE_INDEX).a, 1.0f);
  }
  // Slots count from 0 and special backs from 1, so a slot is wrapped into the range and raised by
  // one: with 12 backs, slot -1 becomes 11 and shows back 12, and slot 12 becomes 0 and shows back
  // 1.
  EXPECT_EQ(PalaceTab::BackAt(-1, 12), 12) << "a negative slot wraps to the last back";
  EXPECT_EQ(PalaceTab::BackAt(12, 12), 1);
  EXPECT_EQ(PalaceTab::BackAt(3, 0), 0) << "no special backs, nothing to show";
}

// The settings refer to the card backs by plain pointer while made owns them, so made must not be
// cleared while a tab still shows them.
class PalaceTabTest : public test::ProfileTest {
protected:
  void SetUp() override {
    test::ProfileTest::SetUp();
    root = h.scene().CreateUIObject("Home");
  }
  // Call UseBacks before this, so that the tab is built on the replaced list.
  PalaceTab* Open() {
    PalaceTab* palace = BuildPalaceTab(root, nullptr);
    h.Frame();
    return palace;
  }
  // The settings' list replaced by a standard back and `count` special ones without requirement.
  void UseBacks(int count) {
    auto* settings = const_cast<VestrelCardSettingsSO*>(SOLibrary::vestrelCardSettings());
    std::vector<const CardBacksideSO*> list;
    // Runs to count inclusive because entry 0 is the standard back: UseBacks(12) makes 13 entries,
    // and the special ones get the indices 1 to 12.
    for (int i = 0; i <= count; ++i) {
      made.push_back(std::make_unique<CardBacksideSO>());
      list.push_back(made.back().get());
    }
    settings->SetCardBacksides(list);
  }
  // Runs frames until the move is over. The limit turns a move that never ends into a failure
  // instead of an endless loop.
  void WaitForMove(PalaceTab* palace) {
    ASSERT_TRUE(h.RunUntil([palace] { return !palace->animationBusy(); }, 2.0));
  }
  static int Held(const ItemSO* item) { return SaveMaster::inventory().GetItemAmount(*item); }

  test::EngineHarness h;
  GameObject* root = nullptr;
  std::vector<std::unique_ptr<CardBacksideSO>> made;
};

TEST_F(PalaceTabTest, TwelveBacksStartWithBackOneInTheMiddleAndStepByOne) {
  UseBacks(12);
  PalaceTab* palace = Open();
  // The middle image is index 4, so image i shows slot i - 4: the first is slot -4, which wraps to
  // back 9.
  EXPECT_EQ(palace->ImageBacks(), (std::vector<int>{9, 10, 11, 12, 1, 2, 3, 4, 5}));
  EXPECT_EQ(palace->backsideShownIndex(), 1);

  palace->MoveCardsLeft();
  EXPECT_TRUE(palace->animationBusy());
  palace->MoveCardsLeft();  // within the move: ignored
  WaitForMove(palace);
  EXPECT_EQ(palace->ImageBacks(), (std::vector<int>{10, 11, 12, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(palace->backsideShownIndex(), 2) << "two quick swipes move once";

  // From back 2 the first step right returns to back 1 and the second goes past it to 12.
  palace->MoveCardsRight();
  WaitForMove(palace);
  palace->MoveCardsRight();
  WaitForMove(palace);
  EXPECT_EQ(palace->backsideShownIndex(), 12) << "stepping back past back 1 wraps to the last";
  EXPECT_EQ(palace->ImageBacks(), (std::vector<int>{8, 9, 10, 11, 12, 1, 2, 3, 4}));

  // After each move the images stand on their goals again, the middle one at full size.
  const GameObject* middle = root->FindChild("Tab Palace/Carousel/Back 5");
  // The object names count from 1, so Back 5 is the middle image and Back 7 stands two places to
  // its right: x 684, scale 0.81.
  const GameObject* right = root->FindChild("Tab Palace/Carousel/Back 7");
  ASSERT_NE(middle, nullptr);
  ASSERT_NE(right, nullptr);
  EXPECT_NEAR(middle->transform().localPosition().x, 0.0f, 1e-3f);
  EXPECT_NEAR(right->transform().localPosition().x, 684.0f, 1e-2f);
  EXPECT_NEAR(right->transform().localScale().x, 0.81f, 1e-5f);
}

TEST_F(PalaceTabTest, TheKeysStepTheCarouselLikeSwipes) {
  UseBacks(12);
  PalaceTab* palace = Open();
  // The right key asks for the next back, so it has the effect of MoveCardsLeft: the row slides
  // left and back 2 comes to the middle.
  palace->RightKeyPressed();
  WaitForMove(palace);
  EXPECT_EQ(palace->backsideShownIndex(), 2);
  palace->LeftKeyPressed();
  WaitForMove(palace);
  EXPECT_EQ(palace->backsideShownIndex(), 1);
}

TEST_F(PalaceTabTest, ABackIsSoldOnceAndOnlyWithItsRequirementMet) {
  PalaceTab* palace = Open();
  // The fixture's fifth back needs hero level 5 and costs 400 jade.
  palace->MoveCardsRight();
  // One step right from back 1 wraps to the last special back, which is the fifth in the fixture.
  auto* buy = root->FindChild("Tab Palace/Offer/Purchase Area/Buy")->GetComponent<PurchaseButton>();
  const int startingJade = Held(SOLibrary::jade());
  // 450 jade covers the price of 400, so lack of jade cannot be what keeps the button off below.
  SaveMaster::inventory().AddItem(ItemData(*SOLibrary::jade(), 450));
  EXPECT_FALSE(buy->interactable()) << "no purchase during a move";
  WaitForMove(palace);
  ASSERT_EQ(palace->backsideShownIndex(), 5);

  SaveMaster::statisticsData().SetHeroLevelReached(3);
  // The statistic is set directly, so the tab is told to redraw its requirement.
  palace->UpdateRequirementsUI();
  auto* progress = root->FindChild("Tab Palace/Offer/Progress/Amount")->GetComponent<engine::Text>();
  EXPECT_EQ(progress->text(), "3/5");
  EXPECT_NEAR(palace->progressFill(), 0.6f, 1e-6f);
  EXPECT_FALSE(root->FindChild("Tab Palace/Offer/Purchase Area/Available")->activeSelf());
  EXPECT_TRUE(root->FindChild("Tab Palace/Offer/Purchase Area/Locked")->activeSelf());
  EXPECT_LT(root->FindChild("Tab Palace/Offer/Purchase Area")->GetComponent<engine::CanvasGroup>()->alpha(), 1.0f);
  // The click is tried in spite of the locked state: the refusal must lie in the purchase itself,
  // not only in how the button looks.
  EXPECT_NE(buy->PurchaseClicked(), PurchaseButton::PurchaseResult::Purchased);
  EXPECT_EQ(Held(SOLibrary::jade()), startingJade + 450);
  auto* counter = root->FindChild("Tab Palace/Counter")->GetComponent<Resource>();
  EXPECT_EQ(counter->resourceItem(), SOLibrary::gold()) << "a price in jade shows the gold counter";

  // Level 5 of 5: reaching the target exactly is enough.
  SaveMaster::statisticsData().SetHeroLevelReached(5);
  palace->UpdateRequirementsUI();
  EXPECT_TRUE(root->FindChild("Tab Palace/Offer/Purchase Area/Available")->activeSelf());
  EXPECT_TRUE(buy->interactable());
  EXPECT_EQ(buy->PurchaseClicked(), PurchaseButton::PurchaseResult::Purchased);
  // 450 added less the price of 400.
  EXPECT_EQ(Held(SOLibrary::jade()), startingJade + 50);
  EXPECT_TRUE(player().IsBacksidePurchased(5));
  EXPECT_TRUE(root->FindChild("Tab Palace/Offer/Owned")->activeSelf());
  EXPECT_FALSE(root->FindChild("Tab Palace/Offer/Purchase Area")->activeSelf());
  EXPECT_NE(buy->PurchaseClicked(), PurchaseButton::PurchaseResult::Purchased);
  EXPECT_EQ(Held(SOLibrary::jade()), startingJade + 50) << "an owned back is not sold again";

  // A later visit starts at back 1 again; the owned back shows its mark and no price.
  root->SetActive(false);
  // Lookups go through root, so from here on they find the new tab. Its owned mark can only come
  // from the player's data, since the old tab is switched off.
  root = h.scene().CreateUIObject("Home Again");
  PalaceTab* again = Open();
  again->MoveCardsRight();
  WaitForMove(again);
  EXPECT_TRUE(root->FindChild("Tab Palace/Offer/Owned")->activeSelf());
}

}  // namespace
}  // namespace vestrel
