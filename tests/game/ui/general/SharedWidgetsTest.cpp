/*
 * Checks the small widgets that screens are built from: buttons, tab bars, price and upgrade
 * labels, reward boxes, countdown text and the resource counter. Most tests assemble a widget by
 * hand from bare UI objects, call its Setup, and then compare texts, colours and positions. The
 * purchase button and the resource counter also listen to the inventory in SaveMaster, so changing
 * a balance there is what drives them. That save is shared by the whole process and is reset
 * around each fixture test. Formatting and layout rules that need no scene are tested as plain
 * static calls.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/ContentReport.h"
#include "game/content/DefinitionLoader.h"
#include "game/items/ItemData.h"
#include "game/items/ItemSO.h"
#include "game/localisation/TextLocalizerUI.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/SaveMaster.h"
#include "game/ui/general/ButtonHeaders.h"
#include "game/ui/general/CheckBox.h"
#include "game/ui/general/FadePanel.h"
#include "game/ui/general/Header.h"
#include "game/ui/general/HeaderButton.h"
#include "game/ui/general/PurchaseButton.h"
#include "game/ui/general/RefreshInText.h"
#include "game/ui/general/Resource.h"
#include "game/ui/general/ResourceGainedAnimation.h"
#include "game/ui/general/RewardsPreview.h"
#include "game/ui/general/TextHeaders.h"
#include "game/ui/general/UiParts.h"
#include "game/ui/general/UpgradeResultDisplay.h"
#include "game/utilities/ColorPalette.h"
#include "support/EngineHarness.h"

namespace vestrel::test {
namespace {

using engine::GameObject;
using engine::Vector2;

// The caller owns the item and has to keep it for the whole test, because the widgets are handed
// only the raw pointer.
std::unique_ptr<ItemSO> Gems() {
  ContentReport report;
  return DefinitionLoader::Load<ItemSO>("Gems", nlohmann::json::object(), "Items/In Build/Gems", report);
}

// The harness is a member, so it exists before the constructor body resets the save, and it is
// destroyed only after the destructor body has reset it again. The scene is thus still alive at
// both resets.
class SharedWidgetsTest : public testing::Test {
protected:
  SharedWidgetsTest() { SaveMaster::Reset(); }
  ~SharedWidgetsTest() override { SaveMaster::Reset(); }
  // Without a parent the object is created at the top of the scene.
  GameObject* UI(const char* name, GameObject* parent = nullptr) { return h.scene().CreateUIObject(name, parent); }
  EngineHarness h;
};

// The parts every screen built in code is made of: a button's caption is a text key that follows
// the language or a text shown as written, and the backdrop starts hidden and catches taps.
TEST_F(SharedWidgetsTest, AButtonsCaptionIsATextKeyOrTextAsWrittenAndTheBackdropStartsHidden) {
  const struct {
    const char* caption;
    const char* key;  // the localiser's key; none for text as written
  } cases[] = {{"id_end_turn", "id_end_turn"}, {"?", nullptr}, {"", nullptr}};
  // The empty caption matters: it must still get its label child with a text, only without a
  // localiser.
  GameObject* root = UI("Root");
  for (const auto& c : cases) {
    // Captured by reference in the button's action, so the button has to be destroyed before this
    // variable goes out of scope at the end of the pass.
    int clicks = 0;
    engine::Button* button = ui_parts::MakeButton(root, "Button", c.caption, {1.0f, 0.5f}, {-150.0f, 0.0f},
                                                  {260.0f, 110.0f}, engine::Color::White(), [&clicks] { ++clicks; });
    GameObject& object = button->gameObject();
    EXPECT_EQ(object.rectTransform()->anchoredPosition(), (Vector2{-150.0f, 0.0f})) << c.caption;
    EXPECT_TRUE(object.GetComponent<engine::Image>()->raycastTarget()) << "the button's fill takes the taps";
    ASSERT_EQ(object.childCount(), 1);
    GameObject* label = object.GetChild(0);
    auto* text = label->GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->bold());
    EXPECT_FALSE(text->raycastTarget()) << "the caption never hides the button from a tap";
    const auto* localizer = label->GetComponent<TextLocalizerUI>();
    if (c.key == nullptr) {
      EXPECT_EQ(localizer, nullptr) << c.caption;
      EXPECT_EQ(text->text(), c.caption);
    } else {
      ASSERT_NE(localizer, nullptr) << c.caption;
      EXPECT_EQ(localizer->localisedString().key(), c.key);
      // The localiser writes into this very text component, so a change of language reaches the
      // visible caption.
      EXPECT_EQ(localizer->textField(), text);
    }
    button->onClick.Invoke();
    EXPECT_EQ(clicks, 1) << c.caption;
    GameObject::Destroy(&object);
    h.Frame();
  }
  FadePanel* backdrop = ui_parts::Backdrop(root);
  auto* picture = backdrop->gameObject().GetComponent<engine::Image>();
  // Only the drawing is off. The raycast flag is already set, so the backdrop can catch taps as
  // soon as its image is enabled.
  EXPECT_FALSE(picture->enabled()) << "hidden until its screen darkens it";
  EXPECT_TRUE(picture->raycastTarget()) << "a tap on it closes the screen";
}

// A plain button shows its text as written, a key-like text too, in a caption that is not bold and
// never takes the tap; without an action it only shows.
TEST_F(SharedWidgetsTest, APlainButtonShowsItsTextAsWrittenAndRunsItsActionIfAny) {
  GameObject* root = UI("Root");
  int clicks = 0;
  // The caption looks like a key on purpose: MakeButton would attach a localiser to such a text,
  // PlainButton must not.
  engine::Button* withAction = ui_parts::PlainButton(root, "Leave", "id_mictlan_leave", {0.5f, 1.0f}, {0.0f, -90.0f},
                                                     {240.0f, 140.0f}, engine::Color::White(), [&clicks] { ++clicks; });
  // The action is left out here, so the default has to be one that a click can run into
  // harmlessly.
  engine::Button* without = ui_parts::PlainButton(root, "Torch", "Torch", {0.5f, 0.5f}, {}, {200.0f, 100.0f},
                                                  engine::Color::White());
  for (engine::Button* button : {withAction, without}) {
    GameObject& object = button->gameObject();
    EXPECT_TRUE(object.GetComponent<engine::Image>()->raycastTarget());
    ASSERT_EQ(object.childCount(), 1);
    GameObject* label = object.GetChild(0);
    auto* text = label->GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->bold());
    EXPECT_FALSE(text->raycastTarget());
    EXPECT_EQ(label->GetComponent<TextLocalizerUI>(), nullptr) << "shown as written, not looked up";
    EXPECT_EQ(label->rectTransform()->rect().size(), object.rectTransform()->rect().size()) << "the caption fills the button";
  }
  EXPECT_EQ(withAction->gameObject().GetChild(0)->GetComponent<engine::Text>()->text(), "id_mictlan_leave");
  EXPECT_EQ(withAction->gameObject().rectTransform()->anchoredPosition(), (Vector2{0.0f, -90.0f}));
  withAction->onClick.Invoke();
  without->onClick.Invoke();
  // Both buttons were clicked, but only the one with an action counts.
  EXPECT_EQ(clicks, 1);
}

// Prices from 10000 are shortened to thousands, so 9999 is still written out. A dash stands for a
// price of 0 that is not free and for a negative one, even if marked free. The widths in the table
// fit 35 + 32.5 for each digit, with the k counting as two: 9999 gives 35 + 4 x 32.5 = 165, and
// 100k gives 35 + 5 x 32.5 = 197.5. The free 0 has its own width of 100.
TEST(PurchaseLabels, PriceTextAndWidth) {
  const struct {
    int price;
    bool free;
    const char* label;
    float width;
  } cases[] = {{25000, false, "25k", 165.0f}, {10000, false, "10k", 165.0f}, {9999, false, "9999", 165.0f},
               {5, false, "5", 67.5f},        {0, true, "0", 100.0f},      {0, false, "-", 67.5f},
               {-3, true, "-", 67.5f},        {100000, false, "100k", 197.5f}};
  for (const auto& c : cases) {
    EXPECT_EQ(PurchaseButton::PriceLabel(c.price, c.free), c.label) << c.price;
    EXPECT_FLOAT_EQ(PurchaseButton::PriceLabelWidth(c.price, c.free), c.width) << c.price;
  }
}

TEST_F(SharedWidgetsTest, PurchaseFollowsTheBalanceAndRefusesWhenItCanNoLongerPay) {
  auto gems = Gems();
  // 50 gems against a price of 80, so the button starts out unaffordable.
  SaveMaster::inventory().AddItem(ItemData(*gems, 50));
  GameObject* object = UI("Buy");
  auto* button = object->AddComponent<engine::Button>();
  auto* caption = UI("Caption", object)->AddComponent<TextLocalizerUI>();
  caption->SetTextField(caption->gameObject().AddComponent<engine::Text>());
  engine::Image* icon = UI("Icon", object)->AddComponent<engine::Image>();
  engine::Text* price = UI("Price", object)->AddComponent<engine::Text>();
  auto* purchase = object->AddComponent<PurchaseButton>();
  purchase->Setup(button, caption);
  purchase->SetupPrice(icon, price, false);
  int purchases = 0;
  purchase->OnPurchaseClicked = [&] { ++purchases; };
  // Lets the components start before SetUI fills them in.
  h.Frame();
  purchase->SetUI(gems.get(), 80);
  EXPECT_FALSE(button->interactable());
  EXPECT_EQ(price->text(), "80");
  EXPECT_EQ(icon->color(), ColorPalette::buttonDisabledColor());

  SaveMaster::inventory().AddItem(ItemData(*gems, 30));  // now 80
  // No call to the widget in between: the inventory's update event refreshed it. A balance equal
  // to the price is enough.
  EXPECT_TRUE(button->interactable());
  EXPECT_EQ(icon->color(), engine::Color::White());

  // Spent elsewhere after the button was drawn usable: the click is refused, nothing changes.
  SaveMaster::inventory().ItemsUpdated.Remove(purchase);
  SaveMaster::inventory().RemoveItem(ItemData(*gems, 10));
  EXPECT_TRUE(button->interactable());
  // The click checks the balance again and does not rely on how the button looks. A refusal takes
  // no gems, raises no event and redraws the button as disabled.
  EXPECT_EQ(purchase->PurchaseClicked(), PurchaseButton::PurchaseResult::NotAffordable);
  EXPECT_EQ(SaveMaster::inventory().GetItemAmount(*gems), 70);
  EXPECT_EQ(purchases, 0);
  EXPECT_FALSE(button->interactable());

  SaveMaster::inventory().AddItem(ItemData(*gems, 10));
  // Nothing has redrawn the button since the refusal, yet the purchase goes through, because the
  // balance of 80 decides. Paying takes it to exactly 0.
  EXPECT_EQ(purchase->PurchaseClicked(), PurchaseButton::PurchaseResult::Purchased);
  EXPECT_EQ(SaveMaster::inventory().GetItemAmount(*gems), 0);
  EXPECT_EQ(purchases, 1);

  // Held unusable by its owner: refused even when affordable.
  SaveMaster::inventory().AddItem(ItemData(*gems, 100));
  purchase->ForceNotInteractable(true);
  // 100 gems would cover the 80, so the owner's lock alone causes this refusal. It is reported
  // with the same result as a lack of gems.
  EXPECT_EQ(purchase->PurchaseClicked(), PurchaseButton::PurchaseResult::NotAffordable);
  EXPECT_EQ(SaveMaster::inventory().GetItemAmount(*gems), 100);
}

TEST_F(SharedWidgetsTest, TextHeadersLayoutAndTabRules) {
  GameObject* bar = UI("Bar");
  std::vector<Header*> headers;
  // Four headers are handed over, but the layout uses three; the fourth must end up hidden.
  for (int i = 0; i < 4; ++i) {
    GameObject* h0 = UI("Header", bar);
    auto* header = h0->AddComponent<Header>();
    header->Setup(UI("Selected", h0), UI("Text", h0)->AddComponent<engine::Text>());
    headers.push_back(header);
  }
  auto* tabs = bar->AddComponent<TextHeaders>();
  tabs->Setup(UI("TitleBar", bar), headers);
  std::vector<int> clicked;
  tabs->HeaderClicked = [&](int i) { clicked.push_back(i); };
  tabs->SetHeaderPositions();
  // The step between centres is the header width plus a gap: 276.6667 + 50 = 326.6667, laid out
  // evenly around 0.
  const float xs[] = {-326.6667f, 0.0f, 326.6667f};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(headers[i]->transform().localPosition().x, xs[i], 1e-3);
    EXPECT_NEAR(headers[i]->gameObject().rectTransform()->sizeDelta().x, 276.6667f, 1e-3);
  }
  EXPECT_FALSE(headers[3]->gameObject().activeSelf());

  tabs->MoveToTab(0);  // current: nothing
  EXPECT_TRUE(clicked.empty());
  tabs->MoveToTab(2);
  // The end is the last header shown, index 2, and not the hidden fourth one.
  tabs->MoveToNextTab();  // last shown: nothing
  tabs->MoveToTab3();     // on tab 2: raised all the same
  tabs->MoveToPreviousTab();
  tabs->ResetToFirstTab();
  // One entry for each call that raised the event: MoveToTab(2) and MoveToTab3 give 2 twice, the
  // step back gives 1 and the reset gives 0. Only MoveToTab and MoveToNextTab stay silent when
  // there is nowhere to go.
  EXPECT_EQ(clicked, (std::vector<int>{2, 2, 1, 0}));
}

TEST_F(SharedWidgetsTest, ButtonHeadersTheChosenTabCannotBeChosenAgain) {
  GameObject* bar = UI("Bar");
  std::vector<HeaderButton*> tabs;
  for (int i = 0; i < 3; ++i) {
    GameObject* tab = UI("Tab", bar);
    auto* header = tab->AddComponent<HeaderButton>();
    // The two null parts are optional; a tab works with just its button and background.
    header->Setup(tab->AddComponent<engine::Button>(), nullptr, nullptr, UI("Bg", tab)->AddComponent<engine::Image>());
    tabs.push_back(header);
  }
  auto* headers = bar->AddComponent<ButtonHeaders>();
  headers->SetHeaderButtons(tabs);
  std::vector<int> clicked;
  headers->HeaderClicked = [&](int i) { clicked.push_back(i); };
  h.Frame();
  // The tab passes its click up to the bar, which locks the chosen button and raises the event
  // with its index.
  tabs[1]->ButtonClicked();
  EXPECT_FALSE(tabs[1]->button()->interactable());
  EXPECT_TRUE(tabs[0]->button()->interactable());
  headers->ForceToTab(2);
  // Moving on unlocks the previous tab, so it can be chosen again.
  EXPECT_TRUE(tabs[1]->button()->interactable());
  headers->ForceToTab(7);  // no such tab
  // ForceToTab raises the event as a click does, while the index 7 is ignored without one.
  EXPECT_EQ(clicked, (std::vector<int>{1, 2}));
  headers->SetHeaderPositions();
  EXPECT_NEAR(tabs[0]->transform().localPosition().x, -360.0f, 1e-3);
  EXPECT_NEAR(tabs[2]->transform().localPosition().x, 360.0f, 1e-3);
}

TEST_F(SharedWidgetsTest, CheckBoxSetsQuietlyTogglesWithEvent) {
  GameObject* box = UI("Box");
  GameObject* mark = UI("Mark", box);
  auto* check = box->AddComponent<CheckBox>();
  check->Setup(mark);
  std::vector<bool> states;
  check->StateChanged = [&](bool v) { states.push_back(v); };
  // Silent, although the state changes. An owner can therefore load a stored value without its own
  // handler being run.
  check->SetState(true);
  EXPECT_TRUE(mark->activeSelf());
  check->ToggleState();
  EXPECT_FALSE(mark->activeSelf());
  // The single entry comes from ToggleState and holds the new state, false.
  EXPECT_EQ(states, std::vector<bool>{false});
}

TEST(RewardGrid, PositionsInOneAndTwoRows) {
  // Takes the box index, the number of boxes and whether they must stay in one row.
  auto at = [](int i, int n, bool one) { return RewardsPreview::BoxPosition(i, n, one); };
  // Boxes stand 190 apart. Up to three share a centred row at y 0, here at -190, 0 and 190.
  EXPECT_EQ(at(0, 3, false), Vector2(-190, 0));
  EXPECT_EQ(at(2, 3, false), Vector2(190, 0));
  // From four on there are two rows, 95 above and below the middle. The lower row has its places
  // at -95 and 95, and a lone fourth box takes the left one; it is not centred.
  EXPECT_EQ(at(0, 4, false), Vector2(-190, 95));
  EXPECT_EQ(at(3, 4, false), Vector2(-95, -95));
  EXPECT_EQ(at(4, 5, false), Vector2(95, -95));
  // Forced into one row, four boxes reach 1.5 x 190 = 285 to either side.
  EXPECT_EQ(at(0, 4, true), Vector2(-285, 0));
  EXPECT_EQ(at(3, 4, true), Vector2(285, 0));
  EXPECT_EQ(at(0, 1, false), Vector2(0, 0));
}

TEST_F(SharedWidgetsTest, RewardsPreviewShowsOnlyTheFilledBoxes) {
  std::vector<GameObject*> boxes;
  // More boxes than rewards, so that there are some left over to hide.
  for (int i = 0; i < 6; ++i) boxes.push_back(UI("Box"));
  auto* preview = UI("Preview")->AddComponent<RewardsPreview>();
  std::vector<std::string> filled;
  // The callback fills one box with one reward. Recording the names shows that it runs in the
  // order of the rewards and not for the unused boxes.
  preview->Setup(boxes, [&](GameObject&, const ItemData& item) { filled.push_back(item.objectName()); });
  const std::vector<ItemData> rewards{ItemData("Gold", 5), ItemData("Gems", 1), ItemData("Wood", 3), ItemData("Ore", 2)};
  preview->SetRewards(rewards, false);
  EXPECT_EQ(filled, (std::vector<std::string>{"Gold", "Gems", "Wood", "Ore"}));
  EXPECT_TRUE(boxes[3]->activeSelf());
  EXPECT_FALSE(boxes[4]->activeSelf());
  EXPECT_FLOAT_EQ(boxes[3]->transform().localPosition().x, -95.0f);
  // An empty list has to hide the boxes that the previous call left visible.
  preview->SetRewards({}, false);
  EXPECT_FALSE(boxes[0]->activeSelf());
}

TEST(Countdown, FormatWithoutLeadingZerosAndDaysOnlyWhenThere) {
  // The colour tag follows the key directly and the space comes after the tag, so the gap is part
  // of the coloured text.
  const std::string lead = "id_refreshes_in" + ColorPalette::turqoise() + " ";
  EXPECT_EQ(RefreshInText::Format(TimeSpan::FromSeconds(45)), lead + "0:0:45" + ColorPalette::colorEnd());
  // The parts are days, hours, minutes and seconds. The day shows up only when there is at least
  // one, as the next case with 23 hours proves.
  EXPECT_EQ(RefreshInText::Format(TimeSpan::FromParts(1, 3, 5, 9)), lead + "1d 3:5:9" + ColorPalette::colorEnd());
  EXPECT_EQ(RefreshInText::Format(TimeSpan::FromParts(0, 23, 59, 59)), lead + "23:59:59" + ColorPalette::colorEnd());
  // A refresh already due never reads negative.
  EXPECT_EQ(RefreshInText::Format(-TimeSpan::FromSeconds(5)), lead + "0:0:0" + ColorPalette::colorEnd());
}

TEST_F(SharedWidgetsTest, UpgradeRowReadsLevelsSafely) {
  GameObject* row = UI("Row");
  engine::Text* current = UI("Current", row)->AddComponent<engine::Text>();
  engine::Text* next = UI("Next", row)->AddComponent<engine::Text>();
  GameObject* arrow = UI("Arrow", row);
  // The arrow and the current value start at different places, so the move tested further down can
  // be seen.
  arrow->transform().SetLocalPosition({100, 0, 0});
  current->transform().SetLocalPosition({-100, 0, 0});
  const engine::Color same = engine::Color::White();
  const engine::Color changed{0, 1, 0, 1};
  auto* display = row->AddComponent<UpgradeResultDisplay>();
  display->Setup(current, next, arrow, same, changed, false);
  // Levels count from 1: level n shows table[n - 1] as current and table[n] as next. The repeated
  // 20 gives a step on which nothing changes.
  const std::vector<int> table{10, 20, 20};
  display->SetUI(2, table);
  EXPECT_EQ(current->text(), "20");
  EXPECT_EQ(next->text(), "20");
  // Level 2 goes from 20 to 20, so the next value keeps the plain colour; level 1 goes from 10 to
  // 20 and gets the other one.
  EXPECT_EQ(next->color(), same);
  display->SetUI(1, table);
  EXPECT_EQ(next->color(), changed);
  // The last level has no next value. The arrow disappears and the current value moves to the
  // arrow's place at x 100.
  display->SetUI(3, table);
  EXPECT_EQ(current->text(), "20");
  EXPECT_EQ(next->text(), "");
  EXPECT_FALSE(arrow->activeSelf());
  EXPECT_FLOAT_EQ(current->transform().localPosition().x, 100.0f);
  // Out of the table: a safe value, never a read past its end.
  display->SetUI(9, table);
  EXPECT_EQ(current->text(), "20");
  // Level 0 has nothing yet, so a dash stands before the first entry. As there is a next value
  // again, the current text must return from 100 to its own place at -100.
  display->SetUI(0, table);
  EXPECT_EQ(current->text(), "-");
  EXPECT_EQ(next->text(), "10");
  EXPECT_FLOAT_EQ(current->transform().localPosition().x, -100.0f);
  // A negative level and an empty table at once: there is no last entry to fall back on, so the
  // dash has to do.
  display->SetUI(-4, std::vector<int>{});
  EXPECT_EQ(current->text(), "-");
  const std::vector<float> fractions{0.0f, 1.5f};
  display->SetUI(1, fractions);
  // A current value of 0 is shown as a dash too, even though the level lies inside the table.
  EXPECT_EQ(current->text(), "-");
  EXPECT_EQ(next->text(), "1.5");
}

TEST_F(SharedWidgetsTest, ResourceCounterShowsGainsButNotTheFirstCount) {
  auto gems = Gems();
  GameObject* hud = UI("Hud");
  GameObject* counter = UI("Counter", hud);
  engine::Text* amount = UI("Amount", counter)->AddComponent<engine::Text>();
  GameObject* prototype = UI("Gain", hud);
  GameObject* moving = UI("Moving", prototype);
  auto* animation = prototype->AddComponent<ResourceGainedAnimation>();
  animation->Setup(moving, UI("Text", moving)->AddComponent<engine::Text>(), UI("Icon", moving)->AddComponent<engine::Image>());
  // The prototype itself stays hidden; a gain is shown on an animation of its own.
  prototype->SetActive(false);
  auto* resource = counter->AddComponent<Resource>();
  // The second argument may be null, so the counter works without that part.
  resource->Setup(amount, nullptr, gems.get(), prototype);
  h.Frame();
  EXPECT_EQ(amount->text(), "0");
  SaveMaster::inventory().AddItem(ItemData(*gems, 5));
  EXPECT_EQ(amount->text(), "5");
  // Otherwise the first filling of the counter would look like a reward.
  EXPECT_EQ(resource->lastGainAnimation(), nullptr);  // a rise from 0 shows no gain
  SaveMaster::inventory().AddItem(ItemData(*gems, 3));
  ResourceGainedAnimation* gain = resource->lastGainAnimation();
  ASSERT_NE(gain, nullptr);
  // Shows the difference and not the new total: 8 - 5 = 3.
  EXPECT_EQ(gain->text()->text(), "+3");
  EXPECT_EQ(gain->movingPart()->transform().localPosition(), ResourceGainedAnimation::START_POS);
  // Frames below the engine's delta cap, so the whole second counts.
  h.Frames(2, 0.25);
  EXPECT_GT(gain->text()->alpha(), 0.0f);
  EXPECT_LT(gain->text()->alpha(), 1.0f);
  const float y = gain->movingPart()->transform().localPosition().y;
  EXPECT_LT(y, ResourceGainedAnimation::START_POS.y);
  EXPECT_GT(y, ResourceGainedAnimation::END_POS.y);
  h.Frames(2, 0.25);
  // The four frames make exactly one second; this short one carries the animation past its end.
  // From here on the gain pointer must not be used any more.
  h.Frame(0.01);
  EXPECT_EQ(resource->lastGainAnimation(), nullptr);  // gone after a second
  // 8 - 4 = 4: the number still follows a fall, just without an animation.
  SaveMaster::inventory().RemoveItem(ItemData(*gems, 4));
  EXPECT_EQ(resource->lastGainAnimation(), nullptr);  // a fall shows nothing
  EXPECT_EQ(amount->text(), "4");
}

}  // namespace
}  // namespace vestrel::test
