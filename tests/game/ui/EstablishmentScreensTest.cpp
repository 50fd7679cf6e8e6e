/*
 * Drives the establishment screens built by BuildingsScreens and checks what their buttons and
 * harvests do to the save. The fixture hands the tabs one rewards popup, so a harvest travels from
 * CollectLoot into the popup and the unclaimed list, and enters the inventory with ClaimRewards.
 * The upgrade and card pack tests hold one unit too little, expect a refusal, then add that unit
 * and expect the step to go through. Screens and tests meet in the static SaveMaster, so starting
 * amounts are read or emptied before the step under test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/establishments/EstablishmentTables.h"
#include "game/establishments/EstablishmentsFixture.h"
#include "game/establishments/WorkersProduction.h"
#include "game/cards/CardSO.h"
#include "game/saving/data/CardProgressData.h"
#include "game/saving/data/EstablishmentData.h"
#include "game/saving/data/PlayerData.h"
#include "game/ui/ItemRequirement.h"
#include "game/ui/RewardsDisplayer.h"
#include "game/cardprogress/CardPack.h"
#include "game/localisation/LocalisedString.h"
#include "game/localisation/TextLocalizerUI.h"
#include "game/saving/data/StatisticsData.h"
#include "game/ui/establishments/BuildingsScreens.h"
#include "game/ui/establishments/CardPackAnimator.h"
#include "game/ui/establishments/CardPackDisplay.h"
#include "game/ui/general/PurchaseButton.h"
#include "game/ui/establishments/CocoaGardenTab.h"
#include "game/ui/establishments/WorkersTab.h"
#include "game/utilities/ColorPalette.h"
#include "support/EngineHarness.h"

namespace vestrel {
namespace {

using engine::GameObject;

// The buildings' tabs as the home map opens them, with the rewards popup they hand harvests to.
class EstablishmentScreensTest : public test::EstablishmentsTest {
protected:
  // The canvas both carries the popup and is the object handed to Setup. It is switched off last,
  // so a test starts with the popup closed and a later isOpen says something about the harvest.
  void SetUp() override {
    test::EstablishmentsTest::SetUp();
    GameObject* canvas = h.scene().CreateGameObject("Rewards");
    rewards = canvas->AddComponent<RewardsDisplayer>();
    rewards->Setup(canvas, nullptr);
    canvas->SetActive(false);
  }

  // The braces carry the rewards popup, an unused null and the back action, which counts into
  // backs. One frame runs before the tab is returned, so callers get a screen that has been
  // through an update.
  GameObject* OpenTab(EstablishmentType type) {
    GameObject* root = h.scene().CreateUIObject("Home");
    GameObject* tab = BuildingsScreens::BuildPlaceTab(root, type, {rewards, nullptr, [this] { ++backs; }});
    h.Frame();
    return tab;
  }
  // The rows come in the order gold, wood, stone, and the upgrade test relies on that by indexing
  // them.
  static std::vector<ItemRequirement*> CostRows(GameObject* tab) {
    return tab->GetComponentsInChildren<ItemRequirement>(true);
  }
  // The path names the Forest's own objects, so this helper serves a Forest tab and no other
  // building's.
  static engine::Button* UpgradeButton(GameObject* tab) { return tab->FindChild("Safe Area/Content/Forest/Upgrade Tab/Upgrade")->GetComponent<engine::Button>(); }
  static std::string RowText(ItemRequirement* row) { return row->gameObject().FindChild("Owned")->GetComponentInChildren<engine::Text>()->text(); }

  test::EngineHarness h;
  RewardsDisplayer* rewards = nullptr;
  int backs = 0;
};

// BuildPlaceTab answers null for a type without a tab, which is how a caller tells such a place
// from one of the buildings.
TEST_F(EstablishmentScreensTest, OnlyTheFourBuildingsGetATabAndItsBackButtonLeadsToTheMap) {
  for (EstablishmentType type : {EstablishmentType::Mictlan, EstablishmentType::Palace, EstablishmentType::None}) {
    EXPECT_EQ(BuildingsScreens::BuildPlaceTab(h.scene().CreateUIObject("Home"), type, {}), nullptr);
  }
  GameObject* tab = OpenTab(EstablishmentType::Marketplace);
  ASSERT_NE(tab, nullptr);
  tab->FindChild("Safe Area/Home Button")->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(backs, 1);
}

// Follows one harvest through its three states: work finished, reward parked as unclaimed, reward
// owned. The wood must arrive exactly once although claim and collect are both repeated.
TEST_F(EstablishmentScreensTest, AForestHarvestIsShownInThePopupAndAddedOnceOnTheClaim) {
  GameObject* tab = OpenTab(EstablishmentType::Forest);
  auto* forest = tab->GetComponentInChildren<WorkersTab>(true);
  ASSERT_NE(forest, nullptr);
  // The time frame is chosen before StartHiring, and both steps are asserted because without hired
  // workers there would be nothing to collect later.
  Give("CocoaBeans", 100);
  WorkersProduction work(WorkersSite::Forest);
  ASSERT_TRUE(work.SelectTimeFrame(0));
  ASSERT_TRUE(work.StartHiring());
  At(1, 0, 1);
  // Read after the hiring, so whatever that did to the stock stays out of the comparison.
  const int woodBefore = Owned("Wood");

  forest->CollectLoot();
  ASSERT_TRUE(rewards->isOpen());
  const int shownWood = AmountIn(rewards->shownRewards(), "Wood");
  EXPECT_EQ(shownWood, EstablishmentTables::At(EstablishmentTables::WOOD_PER_HOUR, 1));
  EXPECT_EQ(Owned("Wood"), woodBefore) << "parked as unclaimed until the claim";
  // The popup and the save's unclaimed list have to agree, since the list is what remains if the
  // popup is never claimed.
  EXPECT_EQ(AmountIn(SaveMaster::inventory().unclaimedRewards(), "Wood"), shownWood);
  EXPECT_EQ(SaveMaster::establishmentData().forestWorkersHoursHired(), 0) << "the workers are done";

  // The second claim finds the unclaimed list empty. If it paid again, the stock would be
  // woodBefore plus twice shownWood.
  rewards->ClaimRewards();
  rewards->ClaimRewards();
  forest->CollectLoot();  // nothing left to collect: the popup is not opened again
  EXPECT_EQ(Owned("Wood"), woodBefore + shownWood);
  EXPECT_TRUE(SaveMaster::inventory().unclaimedRewards().empty());
}

// The garden needs no hiring, so a known last collection time, set before the tab is built, takes
// the place of the workers here.
TEST_F(EstablishmentScreensTest, AGardenHarvestGoesThroughThePopupToo) {
  SaveMaster::establishmentData().SetLastCocoaGardenCollectionTime(0, {});
  GameObject* tab = OpenTab(EstablishmentType::CocoaGarden);
  auto* garden = tab->GetComponentInChildren<CocoaGardenTab>(true);
  ASSERT_NE(garden, nullptr);
  At(2, 0, 5);
  const int beansBefore = Owned("CocoaBeans");
  garden->CollectLoot();
  ASSERT_TRUE(rewards->isOpen());
  // The exact harvest is left open. What counts is that something is shown, that it is not owned
  // yet, and that the claim adds just that amount.
  const int shown = AmountIn(rewards->shownRewards(), "CocoaBeans");
  EXPECT_GT(shown, 0);
  EXPECT_EQ(Owned("CocoaBeans"), beansBefore);
  rewards->ClaimRewards();
  EXPECT_EQ(Owned("CocoaBeans"), beansBefore + shown);
}

// The row pointers are fetched once and kept through refusal, upgrade and top level, so the tab
// has to refresh its rows in place and not build new ones.
TEST_F(EstablishmentScreensTest, TheCostRowsShowWhatIsHeldAgainstTheNextLevelsNeed) {
  GameObject* tab = OpenTab(EstablishmentType::Forest);
  auto* forest = tab->GetComponentInChildren<WorkersTab>(true);
  const std::vector<ItemRequirement*> rows = CostRows(tab);
  ASSERT_EQ(rows.size(), 3u);
  // The stocks are emptied first so the amounts given below are exact and not added to what the
  // profile started with.
  Empty("Gold");
  Empty("Wood");
  Empty("Stone");
  Give("Gold", 49);
  Give("Wood", 10);
  Give("Stone", 10);

  forest->ShowUpgradeTab();
  EXPECT_EQ(RowText(rows[0]), "49 / 50");
  EXPECT_EQ(rows[0]->gameObject().FindChild("Owned")->GetComponentInChildren<engine::Text>()->color(),
            ColorPalette::alizarinColor());
  EXPECT_EQ(RowText(rows[1]), "10 / 10");
  EXPECT_EQ(RowText(rows[2]), "10 / 10");
  // One missing item is enough to block the button: wood and stone are met at 10 of 10, gold
  // stands at 49 of 50.
  EXPECT_FALSE(UpgradeButton(tab)->interactable()) << "one gold short";

  Give("Gold", 1);
  // The tab is shown again so that its rows and button take in the added gold.
  forest->ShowUpgradeTab();
  EXPECT_EQ(RowText(rows[0]), "50 / 50");
  ASSERT_TRUE(UpgradeButton(tab)->interactable());
  // Pays 50 gold, 10 wood and 10 stone, which empties all three stocks. The rows then read 0
  // against the level 2 needs of 100 and 20 without another ShowUpgradeTab.
  forest->Upgrade();
  EXPECT_EQ(SaveMaster::establishmentData().forestLevel(), 2);
  EXPECT_EQ(RowText(rows[0]), "0 / 100") << "the next level's need shows at once";
  EXPECT_EQ(RowText(rows[1]), "0 / 20");
  EXPECT_FALSE(UpgradeButton(tab)->interactable());

  // At the top level the rows give way to the note and the button stays off, whatever is held.
  while (SaveMaster::establishmentData().forestLevel() < 10) SaveMaster::establishmentData().UpgradeForest();
  // Large stocks rule out a shortage as the reason for the disabled button, so the top level alone
  // must explain it.
  Give("Gold", 90000);
  Give("Wood", 9000);
  Give("Stone", 9000);
  forest->ShowUpgradeTab();
  for (ItemRequirement* row : rows) EXPECT_FALSE(row->gameObject().activeSelf());
  EXPECT_FALSE(UpgradeButton(tab)->interactable());
  EXPECT_FALSE(tab->FindChild("Safe Area/Content/Forest/Upgrade Tab/Costs")->GetComponentInChildren<engine::Text>()->text().empty());
}

// The offer is given the reveal when it is built, and a successful purchase switches that object
// on.
TEST_F(EstablishmentScreensTest, APackBoughtFromTheOfferPaysOnceAddsItsCardsAndOpensTheReveal) {
  GameObject* root = h.scene().CreateUIObject("Shop");
  CardPackAnimator* reveal = BuildingsScreens::BuildCardPackAnimator(root);
  // Off before the purchase, so finding it active afterwards proves that the purchase opened it.
  reveal->gameObject().SetActive(false);
  CardPackDisplay* offer = BuildingsScreens::BuildCardPackOffer(root, reveal);
  h.Frame();
  auto* buy = offer->gameObject().GetComponentInChildren<PurchaseButton>();
  ASSERT_NE(buy, nullptr);
  EXPECT_EQ(buy->price(), CardPack::Price());
  // The three rows name the pack's counts by rarity.
  const std::pair<const char*, int> rows[] = {
      {"Legendary", CardPack::LegendaryAmount()}, {"Rare", CardPack::RareAmount()}, {"Common", CardPack::CommonAmount()}};
  // The rarity word doubles as the name of the row's child object, and the count is read from the
  // localised string's amount, which leaves the test independent of language.
  for (const auto& [row, amount] : rows) {
    const auto* text = offer->gameObject().FindChild(row)->GetComponentInChildren<TextLocalizerUI>();
    ASSERT_NE(text, nullptr) << row;
    EXPECT_FLOAT_EQ(text->localisedString().amount(), static_cast<float>(amount)) << row;
  }

  Empty("Jade");
  // One jade below the price: the refusal must leave the reveal closed and the opened-packs
  // counter at 0.
  Give("Jade", CardPack::Price() - 1);
  EXPECT_EQ(buy->PurchaseClicked(), PurchaseButton::PurchaseResult::NotAffordable);
  EXPECT_FALSE(reveal->gameObject().activeSelf());
  EXPECT_EQ(SaveMaster::statisticsData().cardPacksOpened(), 0);

  Give("Jade", 1);
  // A card added either unlocks its card (level 0 to 1) or adds a copy; one at its maximum is a soul.
  const auto progress = [] {
    // Adds copies and level over the playable cards. A card without a progress record counts as
    // nothing.
    int total = 0;
    for (const CardSO* card : SOLibrary::GetAllPlayableCardSOs()) {
      if (const CardProgressData* p = SaveMaster::playerData().GetCardProgressData(card->objectName())) {
        total += p->copiesOwned() + p->level();
      }
    }
    return total;
  };
  const int progressBefore = progress();
  // Souls are compared as a difference too, because the profile may already hold some.
  const int soulsBefore = Owned("CommonSoul") + Owned("RareSoul") + Owned("LegendarySoul");
  EXPECT_EQ(buy->PurchaseClicked(), PurchaseButton::PurchaseResult::Purchased);
  EXPECT_EQ(Owned("Jade"), 0);
  EXPECT_EQ(SaveMaster::statisticsData().cardPacksOpened(), 1);
  EXPECT_TRUE(reveal->gameObject().activeSelf());
  const int souls = Owned("CommonSoul") + Owned("RareSoul") + Owned("LegendarySoul") - soulsBefore;
  // A card that unlocks raises the level by 1, a further copy raises the copies by 1, and a maxed
  // card yields one soul. A new card, a copy and a soul would give 2 + 1 = 3 for three cards.
  EXPECT_EQ(progress() - progressBefore + souls, CardPackDisplay::GetTotalCardAmount()) << "each card a copy or a soul";
}

}  // namespace
}  // namespace vestrel
