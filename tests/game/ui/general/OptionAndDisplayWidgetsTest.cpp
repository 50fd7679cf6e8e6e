/*
 * Builds small interface widgets by hand in a harness scene, feeds them values or clicks, and
 * reads the result back from the objects, images and texts they control. Each widget gets its
 * parts through Setup, and where start-up work matters a frame runs before the checks. Clicks
 * travel from an engine button to the widget and out through a callback, while the owner, played
 * here by the test, pushes state back in with calls such as SetUI. Some rules, such as the unlock
 * table and the warning threshold, are static functions and are checked without a scene.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/ContentReport.h"
#include "game/content/DefinitionLoader.h"
#include "game/items/ItemData.h"
#include "game/items/ItemSO.h"
#include "game/localisation/TextLocalizerUI.h"
#include "game/saving/data/AppAndDeviceData.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/StatisticsData.h"
#include "game/ui/general/ExpGainedPopup.h"
#include "game/ui/general/Header.h"
#include "game/ui/general/OfflineText.h"
#include "game/ui/general/ProgressBar.h"
#include "game/ui/general/PurchaseButton.h"
#include "game/ui/general/SelectableDeckDisplay.h"
#include "game/ui/general/SettingsButtonWarningIcon.h"
#include "game/ui/general/ShopManager.h"
#include "game/ui/general/SortButton.h"
#include "game/ui/general/StarIcon.h"
#include "game/ui/general/TextHeaders.h"
#include "game/ui/general/TimeFrame.h"
#include "game/utilities/MemoryTrustedTimeStore.h"
#include "game/utilities/TimeSystem.h"
#include "support/EngineHarness.h"

namespace vestrel::test {
namespace {

using engine::GameObject;

// Save data is shared static state, so it is reset on both sides of each test; otherwise gems or
// cleared levels from one test would change the next.
class OptionAndDisplayWidgetsTest : public testing::Test {
protected:
  OptionAndDisplayWidgetsTest() { SaveMaster::Reset(); }
  ~OptionAndDisplayWidgetsTest() override { SaveMaster::Reset(); }
  GameObject* UI(const char* name, GameObject* parent = nullptr) { return h.scene().CreateUIObject(name, parent); }
  EngineHarness h;
};

TEST(TimeFrameTable, OpenOptionsAndUnlockLevelsStayInsideTheTable) {
  // Entry i holds how many options are open at level i + 1, so level 2 reads the second entry and
  // gets 2.
  const std::vector<int> table{1, 2, 3, 3};
  const struct {
    int level;
    // Levels of zero or below open nothing, and level 9, past the four entries, reads the last one
    // and gets 3.
    int open;
  } levels[] = {{1, 1}, {2, 2}, {4, 3}, {0, 0}, {-3, 0}, {9, 3}};
  for (const auto& c : levels) EXPECT_EQ(TimeFrame::OpenAtLevel(table, c.level), c.open) << c.level;
  EXPECT_EQ(TimeFrame::OpenAtLevel({}, 2), 0);
  // The option index counts from zero, and the answer is the first level whose entry is greater
  // than it. Index 2 needs an entry of at least 3, first found at level 3. Zero means that no
  // level opens the option.
  EXPECT_EQ(TimeFrame::UnlockLevel(table, 0), 1);
  EXPECT_EQ(TimeFrame::UnlockLevel(table, 2), 3);
  EXPECT_EQ(TimeFrame::UnlockLevel(table, 3), 0);  // no level opens a fourth option
  // A table that skips a count: the level that reaches it opens the option.
  EXPECT_EQ(TimeFrame::UnlockLevel(std::vector<int>{1, 3}, 1), 2);
}

TEST_F(OptionAndDisplayWidgetsTest, TimeFrameLocksByLevelAndByFloor) {
  GameObject* option = UI("Option");
  GameObject* selected = UI("Selected", option);
  GameObject* lock = UI("Lock", option);
  auto* group = option->AddComponent<engine::CanvasGroup>();
  auto* levelText = UI("Level", option)->AddComponent<TextLocalizerUI>();
  // The amount starts at 0, so the 3 read further down must have been written by SetLocked.
  levelText->SetLocalisedString(LocalisedString("id_level", 0.0f));
  auto* button = option->AddComponent<engine::Button>();
  auto* frame = option->AddComponent<TimeFrame>();
  frame->Setup(selected, group, lock, levelText, button);
  std::vector<int> clicks;
  frame->OnClick = [&](int i) { clicks.push_back(i); };

  const std::vector<int> table{1, 2, 3, 3};
  frame->SetIndex(2);
  // The arguments are option index, table and player level. Level 2 opens two options, indices 0
  // and 1, so index 2 stays locked until level 3.
  frame->SetLocked(2, table, 2);
  EXPECT_TRUE(frame->locked());
  EXPECT_TRUE(lock->activeSelf());
  // The canvas group is switched on together with the lock and off again when the option opens.
  EXPECT_TRUE(group->enabled());
  EXPECT_FLOAT_EQ(levelText->localisedString().amount(), 3.0f);  // level 3 opens it

  frame->SetLocked(2, table, 3);
  EXPECT_FALSE(frame->locked());
  EXPECT_FALSE(lock->activeSelf());
  EXPECT_FALSE(group->enabled());

  // A level the table does not hold reads safely: past the end keeps the last entry.
  frame->SetLocked(2, table, 12);
  EXPECT_FALSE(frame->locked());
  // Level 0 opens no options, so the frame goes back to locked: the lock follows each call and
  // does not stay open once opened.
  frame->SetLocked(2, table, 0);
  EXPECT_TRUE(frame->locked());

  // The overload without a table compares its two numbers directly: 4 is below the required 5 and
  // locks, while an equal 5 opens.
  frame->SetLocked(4, 5);
  EXPECT_TRUE(frame->locked());
  frame->SetLocked(5, 5);
  EXPECT_FALSE(frame->locked());

  // A tap reports the index, locked or not; the lock is the owner's business.
  frame->SetLocked(1, 5);
  button->onClick.Invoke();
  EXPECT_EQ(clicks, std::vector<int>{2});
  // The selection mark is set while the frame is locked, which shows that selection and lock are
  // independent states.
  frame->SetUI(true);
  EXPECT_TRUE(selected->activeSelf());
  frame->SetUI(false);
  EXPECT_FALSE(selected->activeSelf());
}

TEST_F(OptionAndDisplayWidgetsTest, SortButtonsShowTheCurrentOrder) {
  std::vector<SortButton*> buttons;
  std::vector<GameObject*> clicked;
  for (SortType type : {SortType::Name, SortType::Rarity, SortType::UpgradeAvailable}) {
    GameObject* object = UI("Sort");
    clicked.push_back(UI("Clicked", object));
    auto* sort = object->AddComponent<SortButton>();
    sort->Setup(clicked.back(), type, object->AddComponent<engine::Button>());
    buttons.push_back(sort);
  }
  std::vector<SortType> reported;
  // The reported value is the type given to Setup, so one handler can serve all the buttons and
  // tell them apart by the argument.
  for (SortButton* b : buttons) b->SortButtonClicked = [&](SortType t) { reported.push_back(t); };
  buttons[1]->gameObject().GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(reported, std::vector<SortType>{SortType::Rarity});
  // A button knows only its own type. The owner has to pass the current order to every button, so
  // that the previous one clears its mark as the new one shows it.
  for (SortButton* b : buttons) b->SetUI(SortType::Rarity);
  EXPECT_FALSE(clicked[0]->activeSelf());
  EXPECT_TRUE(clicked[1]->activeSelf());
  EXPECT_FALSE(clicked[2]->activeSelf());
}

// The definition is loaded from an empty JSON object, which is enough for an item that serves as
// currency. The caller owns the result and must keep it alive while displays hold the raw pointer.
std::unique_ptr<ItemSO> Gems() {
  ContentReport report;
  return DefinitionLoader::Load<ItemSO>("Gems", nlohmann::json::object(), "Items/In Build/Gems", report);
}

TEST_F(OptionAndDisplayWidgetsTest, DeckSlotsOfferTheNextSlotAndUnlockWhenPaid) {
  auto gems = Gems();
  // 300 gems against a price of 200 pay for one slot and leave 100, too little for a second.
  SaveMaster::inventory().AddItem(ItemData(*gems, 300));
  // Raw pointers into the scene, kept so the checks can reach the parts after the building loop
  // has ended.
  struct Slot {
    SelectableDeckDisplay* display;
    GameObject* locked;
    GameObject* unlocked;
    GameObject* selected;
  };
  std::vector<Slot> slots;
  std::vector<int> selectedDecks, purchasedDecks;
  // Deck numbers start at 1 while the slots vector starts at 0, so deck 2 is slots[1] in the
  // checks.
  for (int deckNr = 1; deckNr <= 3; ++deckNr) {
    GameObject* row = UI("Deck");
    SelectableDeckDisplay::Parts parts;
    parts.selectedUI = UI("Selected", row);
    parts.unlockedUI = UI("Unlocked", row);
    parts.lockedUI = UI("Locked", row);
    // Deck 1 starts open and the others locked; exactly one of the two objects is active in each
    // row.
    parts.unlockedUI->SetActive(deckNr == 1);
    parts.lockedUI->SetActive(deckNr != 1);
    GameObject* buy = UI("Buy", row);
    auto* caption = UI("Caption", buy)->AddComponent<TextLocalizerUI>();
    caption->SetTextField(caption->gameObject().AddComponent<engine::Text>());
    auto* purchase = buy->AddComponent<PurchaseButton>();
    purchase->Setup(buy->AddComponent<engine::Button>(), caption);
    purchase->SetupPrice(UI("Icon", buy)->AddComponent<engine::Image>(), UI("Price", buy)->AddComponent<engine::Text>(),
                         false);
    parts.purchaseButton = purchase;
    parts.rowButton = row->AddComponent<engine::Button>();
    auto* display = row->AddComponent<SelectableDeckDisplay>();
    display->Setup(parts, deckNr, gems.get(), 200);
    display->DeckSelected = [&](int nr) { selectedDecks.push_back(nr); };
    display->DeckSlotPurchased = [&](int nr) { purchasedDecks.push_back(nr); };
    slots.push_back({display, parts.lockedUI, parts.unlockedUI, parts.selectedUI});
  }
  // The new components get one frame to start up before their display state is set.
  h.Frame();
  for (Slot& s : slots) {
    // With 1 passed in, only deck 2 shows its purchase button: deck 1 is already open, and deck 3
    // has to wait its turn.
    s.display->UpdatePurchaseButtonUI(1);
    s.display->UpdateSelectedUI(1);
  }
  EXPECT_FALSE(slots[0].display->purchaseButton()->gameObject().activeSelf());
  EXPECT_TRUE(slots[1].display->purchaseButton()->gameObject().activeSelf());
  EXPECT_FALSE(slots[2].display->purchaseButton()->gameObject().activeSelf());
  EXPECT_TRUE(slots[0].selected->activeSelf());
  EXPECT_FALSE(slots[1].selected->activeSelf());

  // Buying slot 2 pays the price first, then opens the slot.
  EXPECT_EQ(slots[1].display->purchaseButton()->PurchaseClicked(), PurchaseButton::PurchaseResult::Purchased);
  // The price is taken once: 300 - 200 = 100.
  EXPECT_EQ(SaveMaster::inventory().GetItemAmount(*gems), 100);
  EXPECT_EQ(purchasedDecks, std::vector<int>{2});
  EXPECT_FALSE(slots[1].locked->activeSelf());
  EXPECT_TRUE(slots[1].unlocked->activeSelf());

  // Slot 3 can no longer be paid: refused, still locked, nothing raised.
  EXPECT_EQ(slots[2].display->purchaseButton()->PurchaseClicked(), PurchaseButton::PurchaseResult::NotAffordable);
  // Slot 3's button is hidden, yet the click is made directly, so the refusal comes from the
  // missing gems and not from visibility.
  EXPECT_TRUE(slots[2].locked->activeSelf());
  EXPECT_EQ(purchasedDecks, std::vector<int>{2});

  // The row button reports its deck even though slot 3 is still locked, so the listener has to
  // decide what a locked choice means. The single entry also shows that buying slot 2 did not
  // select it.
  slots[2].display->gameObject().GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(selectedDecks, std::vector<int>{3});
}

TEST_F(OptionAndDisplayWidgetsTest, ShopShowsOneTabAtATime) {
  GameObject* shop = UI("Shop");
  GameObject* bar = UI("Bar", shop);
  std::vector<Header*> headers;
  std::vector<GameObject*> tabs;
  for (int i = 0; i < 3; ++i) {
    GameObject* object = UI("Header", bar);
    auto* header = object->AddComponent<Header>();
    header->Setup(UI("Selected", object), UI("Text", object)->AddComponent<engine::Text>());
    // Headers and tabs are filled in step, because the header index picks the tab to show.
    headers.push_back(header);
    tabs.push_back(UI("Tab", shop));
  }
  auto* textHeaders = bar->AddComponent<TextHeaders>();
  textHeaders->Setup(UI("TitleBar", bar), headers);
  auto* manager = shop->AddComponent<ShopManager>();
  manager->Setup(textHeaders, tabs);
  // The first frame brings the shop to tab 0 without any click.
  h.Frame();
  EXPECT_TRUE(tabs[0]->activeSelf());
  EXPECT_FALSE(tabs[1]->activeSelf());
  // The call is made on the bar, not on the shop; the shop follows through the bar's callback.
  textHeaders->MoveToTab(2);
  EXPECT_FALSE(tabs[0]->activeSelf());
  EXPECT_TRUE(tabs[2]->activeSelf());
  manager->ShowTab(7);  // no such tab: all hidden, nothing read past the list
  for (GameObject* tab : tabs) EXPECT_FALSE(tab->activeSelf());
  // A shop destroyed before its bar: the bar's clicks reach nobody.
  GameObject::Destroy(&manager->gameObject());
  textHeaders->MoveToTab(1);
}

TEST_F(OptionAndDisplayWidgetsTest, ProgressBarAndStar) {
  GameObject* bar = UI("Bar");
  auto* fill = UI("Fill", bar)->AddComponent<engine::Image>();
  auto* caption = UI("Time", bar)->AddComponent<engine::Text>();
  auto* progress = bar->AddComponent<ProgressBar>();
  progress->Setup(fill, caption);
  const struct {
    float value;
    // Values outside 0 to 1 are clamped, so 1.5 fills the bar and -0.2 empties it. NaN needs its
    // own handling: comparisons with it are false, so an ordinary clamp would let it through to
    // the image.
    float fill;
  } cases[] = {{0.25f, 0.25f}, {1.5f, 1.0f}, {-0.2f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
  for (const auto& c : cases) {
    progress->SetUI(c.value, "1:02:03");
    EXPECT_FLOAT_EQ(fill->fillAmount(), c.fill) << c.value;
  }
  EXPECT_EQ(caption->text(), "1:02:03");

  GameObject* star = UI("Star");
  GameObject* empty = UI("Empty", star);
  GameObject* filled = UI("Filled", star);
  auto* icon = star->AddComponent<StarIcon>();
  icon->Setup(empty, filled);
  // Both directions are set in turn, since the two images must swap: exactly one is active after
  // each call.
  icon->SetFilled(true);
  EXPECT_TRUE(filled->activeSelf());
  EXPECT_FALSE(empty->activeSelf());
  icon->SetFilled(false);
  EXPECT_FALSE(filled->activeSelf());
  EXPECT_TRUE(empty->activeSelf());
}

TEST_F(OptionAndDisplayWidgetsTest, SettingsWarningOnlyForUnlinkedPlayersPastLevelTen) {
  // The limit is strict: 10 cleared levels stay quiet and 11 warn. A linked account silences the
  // warning at any of these counts, here 40.
  EXPECT_FALSE(SettingsButtonWarningIcon::ShouldWarn(false, 10));
  EXPECT_TRUE(SettingsButtonWarningIcon::ShouldWarn(false, 11));
  EXPECT_FALSE(SettingsButtonWarningIcon::ShouldWarn(true, 40));

  GameObject* button = UI("Settings");
  auto* mark = UI("Warning", button)->AddComponent<engine::Image>();
  auto* warning = button->AddComponent<SettingsButtonWarningIcon>();
  warning->Setup(mark);
  // Set before the first frame, because the mark is worked out during start-up and later changes
  // do not reach it by themselves.
  SaveMaster::statisticsData().SetCampaignLevelsCleared(11);
  h.Frame();  // evaluated before the first frame
  EXPECT_TRUE(mark->enabled());
  SaveMaster::appAndDeviceData().SetAccountIsLinked();
  EXPECT_TRUE(mark->enabled());  // only when the settings screen redraws
  warning->SetUI();
  EXPECT_FALSE(mark->enabled());
}

TEST_F(OptionAndDisplayWidgetsTest, ExpPopupStartsAtTheFillEndAndSinksWhileFading) {
  GameObject* canvas = UI("Canvas");
  GameObject* barObject = UI("ExpBar", canvas);
  // Width, position, scale and fill are all different, so leaving any of them out of the sum below
  // gives another result: 100 + 400 * 0.25 * 0.5 = 150.
  barObject->rectTransform()->SetSizeDelta({400.0f, 20.0f});
  barObject->transform().SetLocalPosition({100.0f, 0.0f, 0.0f});
  barObject->transform().SetLocalScale({0.5f, 1.0f, 1.0f});
  auto* bar = barObject->AddComponent<engine::Image>();
  bar->SetFillAmount(0.25f);
  GameObject* popupObject = UI("Popup", canvas);
  auto* text = UI("Text", popupObject)->AddComponent<engine::Text>();
  text->transform().SetLocalPosition({0.0f, 12.0f, 0.0f});
  auto* popup = popupObject->AddComponent<ExpGainedPopup>();
  popup->Setup(text, bar);
  h.Frame();
  // The start height is recorded at start-up. The animation moves the text itself, so without this
  // value a second run would begin where the last one ended.
  EXPECT_FLOAT_EQ(popup->startYpos, 12.0f);

  popup->Show(25);
  EXPECT_EQ(text->text(), "+25");
  // 0.25 of a 400-wide bar at half scale: 50 to the right of the bar.
  EXPECT_NEAR(popupObject->transform().position().x, 150.0f, 1e-3);
  EXPECT_TRUE(text->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(text->alpha(), 1.0f);

  h.Frames(3, 0.125);  // half the animation
  // The text sinks 50 units in all, so half way it stands at 12 - 25 = -13. The alpha is checked
  // only as a range, which leaves the fade curve free to change.
  EXPECT_NEAR(text->transform().localPosition().y, 12.0f - 25.0f, 1e-3);
  EXPECT_GT(text->alpha(), 0.0f);
  EXPECT_LT(text->alpha(), 1.0f);
  h.Frames(4, 0.125);
  // When the animation ends the text is hidden and left at -38, so the next Show has to restore
  // both height and alpha.
  EXPECT_FALSE(text->gameObject().activeSelf());
  EXPECT_NEAR(text->transform().localPosition().y, 12.0f - 50.0f, 1e-3);

  // Shown again: the whole animation once more, from the start height.
  popup->Show(5);
  EXPECT_TRUE(text->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(text->alpha(), 1.0f);
  // A frame of zero length lets the animation place the text without moving it on, so the height
  // is still exactly the start height.
  h.Frame(0.0);
  EXPECT_NEAR(text->transform().localPosition().y, 12.0f, 1e-3);
}

// The game clock against a closed loopback port: it goes offline after its first request.
TEST_F(OptionAndDisplayWidgetsTest, OfflineTextFollowsTheClock) {
  TimeSystem::ResetStatics();
  MemoryTrustedTimeStore store;
  TimeSystem::SetTrustedTimeStore(&store);
  GameObject* object = UI("Offline");
  auto* text = object->AddComponent<engine::Text>();
  auto* offline = object->AddComponent<OfflineText>();
  offline->Setup(text);
  h.Frame();
  // A fatal check: if the clock began offline, the change this test waits for could never be seen.
  ASSERT_TRUE(TimeSystem::isOnline());
  EXPECT_FALSE(text->enabled());

  h.scene().CreateGameObject("Clock")->AddComponent<TimeSystem>("http://127.0.0.1:9/", nullptr,
                                                               std::chrono::milliseconds(500));
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The request ends in real time, not in frame time, so frames run with short sleeps until the
  // clock changes. The ten-second limit keeps a clock that stays online from hanging the test; the
  // fatal check after the loop then reports it.
  while (TimeSystem::isOnline() && std::chrono::steady_clock::now() < giveUp) {
    h.Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_FALSE(TimeSystem::isOnline());
  // Nobody called the widget: the change of the clock alone switched the text on.
  EXPECT_TRUE(text->enabled());

  // Disabled, it stops listening; enabled again it looks at once.
  object->SetActive(false);
  // Switched off by hand while the object is inactive, so the text can be on again only if the
  // widget checks the clock when it is enabled.
  text->SetEnabled(false);
  object->SetActive(true);
  EXPECT_TRUE(text->enabled());
  TimeSystem::ResetStatics();
}

}  // namespace
}  // namespace vestrel::test
