/*
 * Assembles the home scene in code: the shared popups, a root canvas with one tab per map place
 * plus decks and duels, and the daily, tutorial, settings and duel parts on top. GameModeSelector
 * switches between the tabs by number, so the order of the tabs vector is a contract: the map is
 * 0, the places follow in HOME_PLACES order, then decks and duels. Taps on items lead to the one
 * ItemDisplay, and the rewards and message popups are likewise built once and handed to whoever
 * needs them. Popups come before the screens that take them, and the handlers built early get
 * their Setup once their partners exist.
 */
#include "game/scenes/HomeScene.h"

#include <span>
#include <string>
#include <vector>

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/accounts/AuthenticationManager.h"
#include "game/app/AppServices.h"
#include "game/arena_screens/ArenaTab.h"
#include "game/duel_screens/DuelTab.h"
#include "game/card_sale/CardSale.h"
#include "game/app/LevelManager.h"
#include "game/campaign/CampaignMapTab.h"
#include "game/campaign/RuinsTab.h"
#include "game/campaign/TempleTab.h"
#include "game/saving/data/CampaignData.h"
#include "game/battle/rules/BackgroundType.h"
#include "game/battle/rules/GameMode.h"
#include "game/general/GlobalSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/localisation/LocalisedString.h"
#include "game/login_rewards/LoginRewards.h"
#include "game/login_rewards/LoginRewardsDisplay.h"
#include "game/localisation/TextLocalizerUI.h"
#include "game/login/JoinDiscordDisplay.h"
#include "game/scenes/LoginScene.h"
#include "game/settings/SettingsScreen.h"
#include "game/tutorial/TutorialCanvas.h"
#include "game/mictlan/MictlanTab.h"
#include "game/saving/data/AchievementsData.h"
#include "game/saving/data/EnemyData.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/SaveMaster.h"
#include "game/scenes/HeroScreens.h"
#include "game/scenes/HomeDailyScreens.h"
#include "game/scenes/PalaceScreens.h"
#include "game/scenes/ShellPopup.h"
#include "game/scenes/ShellScenes.h"
#include "game/multiplayer/DuelHomeParts.h"
#include "game/ui/BattleRewardsManager.h"
#include "game/ui/DailyChangesHandler.h"
#include "game/ui/DeckSelectionDisplay.h"
#include "game/ui/DeckSelector.h"
#include "game/ui/EventButtons.h"
#include "game/ui/ExitButton.h"
#include "game/ui/GameModeSelector.h"
#include "game/ui/HomeItemUseContext.h"
#include "game/ui/HomeMapButton.h"
#include "game/ui/HomeMapView.h"
#include "game/ui/InventoryDisplay.h"
#include "game/ui/MerchantShipTab.h"
#include "game/ui/PalaceTab.h"
#include "game/ui/ItemBox.h"
#include "game/ui/ItemBoxTile.h"
#include "game/ui/ItemButton.h"
#include "game/ui/ItemDisplay.h"
#include "game/ui/RewardsDisplayer.h"
#include "game/ui/decks/DeckTab.h"
#include "game/ui/establishments/BuildingsScreens.h"
#include "game/ui/general/FadePanel.h"
#include "game/ui/general/Header.h"
#include "game/ui/general/HeroSelectButton.h"
#include "game/ui/general/HexColor.h"
#include "game/ui/general/MessageDisplay.h"
#include "game/ui/general/PopupBackground.h"
#include "game/ui/general/PurchaseButton.h"
#include "game/ui/general/RewardsPreview.h"
#include "game/ui/general/ScreenCanvas.h"
#include "game/ui/general/SelectableDeckDisplay.h"
#include "game/ui/general/TextButton.h"
#include "game/ui/general/TextHeaders.h"
#include "game/ui/general/UiParts.h"
#include "game/utilities/GameLimits.h"
#include "game/utilities/TimeSystem.h"

namespace vestrel {

namespace {

using engine::Color;
using engine::GameObject;
using engine::HorizontalAlignment;
using engine::Vector2;
using engine::VerticalAlignment;

// All positions and sizes in this file are in the units of this 1080 x 1920 reference, which is
// passed to each canvas made here.
constexpr float REFERENCE_WIDTH = 1080.0f;
constexpr float REFERENCE_HEIGHT = 1920.0f;
// Higher orders draw on top, and the steps follow how popups open from one another: an item tapped
// in the inventory (10) or among the rewards' boxes opens the item popup, and messages (40) cover
// the rest. The home canvas is 0 and the daily screens use 25, so keep that gap free.
constexpr int INVENTORY_SORTING = 10;
constexpr int DECK_LIST_SORTING = 15;
constexpr int ITEM_POPUP_SORTING = 20;
constexpr int REWARDS_SORTING = 30;
constexpr int MESSAGE_SORTING = 40;
constexpr int INVENTORY_BOXES = 20;
constexpr int REWARD_BOXES = 9;
constexpr int DECK_SLOT_PRICE = 200;  // jade for each further deck slot

const Color PANEL = HexColor("#F4EBD9");
const Color INK = HexColor("#3B2F2A");
const Color BAR = HexColor("#2D2420");
const Color ACCENT = HexColor("#C8553D");
const Color GREEN = HexColor("#2E7D4F");

using ui_parts::Fill;
using ui_parts::Label;
using ui_parts::Localised;
using ui_parts::MakeTextButton;
using ui_parts::Place;
using ui_parts::Stretched;

// Plain pointers into the scene, used only while a builder wires its popup; the struct owns
// nothing. A builder hangs its content on body, which the animation scales, and its controlling
// component on root.
struct Popup {
  GameObject* root = nullptr;
  FadePanel* backdrop = nullptr;
  GameObject* body = nullptr;
  PopupBackground* animation = nullptr;
};

// A canvas with a dark backdrop and a body that scales in when the canvas is switched on.
Popup MakePopup(engine::Scene& scene, const char* name, int sortingOrder, Vector2 bodySize, bool brightenOnClick) {
  Popup popup;
  popup.root = MakeScreenCanvas(scene, name, Vector2{REFERENCE_WIDTH, REFERENCE_HEIGHT}, sortingOrder);
  GameObject* backdropObject = Stretched(popup.root, "Backdrop");
  engine::Image* backdropImage = Fill(backdropObject, Color{0.0f, 0.0f, 0.0f, 0.7f}, true);
  backdropImage->SetEnabled(false);  // a backdrop darkens only from hidden
  popup.backdrop = backdropObject->AddComponent<FadePanel>();
  popup.backdrop->Setup(backdropImage, false, brightenOnClick);
  popup.body = Place(popup.root, "Body", {0.5f, 0.5f}, {0.0f, 0.0f}, bodySize);
  // Backdrop and body both take raycasts: the backdrop keeps taps from the screens below, and the
  // body keeps a tap on the panel from counting as a tap on the backdrop, which would dismiss a
  // popup built with brightenOnClick.
  Fill(popup.body, PANEL, true);
  popup.animation = popup.root->AddComponent<PopupBackground>();
  // With showOnEnable set, switching the root on is all it takes to play the opening. The builders
  // therefore finish with root->SetActive(false), so that the first real opening is an actual
  // switch from off to on.
  popup.animation->Setup(popup.backdrop, popup.body, /*showOnEnable=*/true);
  return popup;
}

ItemBox* MakeItemBox(GameObject* parent, const char* name, Vector2 position, float size, bool allowZero = false) {
  return ItemBoxTile::Build(parent, name, {0.5f, 0.5f}, position, size, allowZero);
}

// Built by hand instead of through MakePopup, so it has no PopupBackground and does not scale in;
// ItemDisplay gets the backdrop and the UI object itself. A tap on the backdrop brightens it, as
// the last argument of its Setup asks.
ItemDisplay* BuildItemPopup(engine::Scene& scene, HomeItemUseContext* context) {
  GameObject* root = MakeScreenCanvas(scene, "Item Popup", Vector2{REFERENCE_WIDTH, REFERENCE_HEIGHT}, ITEM_POPUP_SORTING);
  GameObject* backdropObject = Stretched(root, "Backdrop");
  engine::Image* backdropImage = Fill(backdropObject, Color{0.0f, 0.0f, 0.0f, 0.7f}, true);
  backdropImage->SetEnabled(false);
  auto* backdrop = backdropObject->AddComponent<FadePanel>();
  backdrop->Setup(backdropImage, false, true);
  GameObject* ui = Place(root, "UI", {0.5f, 0.5f}, {0.0f, 0.0f}, {860.0f, 900.0f});
  Fill(ui, PANEL, true);
  ItemBox* box = MakeItemBox(ui, "Item", {0.0f, 250.0f}, 260.0f);
  engine::Text* name = Label(Place(ui, "Name", {0.5f, 0.5f}, {0.0f, 60.0f}, {780.0f, 90.0f}), 60.0f, INK);
  engine::Text* description =
      Label(Place(ui, "Description", {0.5f, 0.5f}, {0.0f, -110.0f}, {760.0f, 230.0f}), 40.0f, HexColor("#5C4B43"));
  // The component and its buttons need each other: the button actions capture a Ref to the
  // display, and SetParts takes the finished buttons. So the display is added first, the buttons
  // follow, and the parts are handed over last.
  auto* display = root->AddComponent<ItemDisplay>();
  engine::Ref<ItemDisplay> ref(display);
  TextButton* use = MakeTextButton(ui, "Use", LocalisedString("id_use"), {0.5f, 0.5f}, {-200.0f, -330.0f},
                                   {340.0f, 120.0f}, GREEN, [ref] { if (ItemDisplay* d = ref.get()) d->UseOne(); });
  TextButton* useAll = MakeTextButton(ui, "Use All", LocalisedString("id_use_all", 0.0f), {0.5f, 0.5f},
                                      {200.0f, -330.0f}, {340.0f, 120.0f}, ACCENT,
                                      [ref] { if (ItemDisplay* d = ref.get()) d->UseAll(); });
  MakeTextButton(ui, "Close", LocalisedString("id_close"), {1.0f, 1.0f}, {-110.0f, -60.0f}, {180.0f, 80.0f}, BAR,
                 [ref] { if (ItemDisplay* d = ref.get()) d->Close(); });
  display->Setup(root, backdrop);
  display->SetParts({ui, box, name, description, use, useAll});
  display->SetUseContext(context);
  root->SetActive(false);
  return display;
}

}  // namespace

// Stands between two anonymous namespaces so that it has external linkage and code outside this
// file can call it. The backdrop is built without brightenOnClick, so a stray tap beside the panel
// does not dismiss rewards that wait to be claimed.
RewardsDisplayer* BuildRewardsPopup(engine::Scene& scene, ItemDisplay* itemDisplay) {
  Popup popup = MakePopup(scene, "Rewards Popup", REWARDS_SORTING, {900.0f, 1000.0f}, false);
  Localised(Place(popup.body, "Title", {0.5f, 1.0f}, {0.0f, -90.0f}, {800.0f, 110.0f}), LocalisedString("id_rewards"),
            72.0f, INK);
  GameObject* grid = Place(popup.body, "Rewards", {0.5f, 0.5f}, {0.0f, 60.0f}, {700.0f, 400.0f});
  std::vector<GameObject*> boxes;
  for (int i = 0; i < REWARD_BOXES; ++i) {
    const std::string boxName = "Reward " + std::to_string(i + 1);
    // The boxes all start at the same spot in the grid's centre; arranging them is left to the
    // RewardsPreview that receives them.
    boxes.push_back(&MakeItemBox(grid, boxName.c_str(), {0.0f, 0.0f}, 170.0f)->gameObject());
  }
  auto* preview = grid->AddComponent<RewardsPreview>();
  engine::Ref<ItemDisplay> items(itemDisplay);
  // The preview deals in plain objects, so the box is looked up again for each item. The tap
  // handler reads the item from the box when it is pressed, not when it is filled, and does
  // nothing if the item has no definition or the item popup is gone.
  preview->Setup(boxes, [items](GameObject& object, const ItemData& item) {
    if (auto* box = object.GetComponent<ItemBox>()) {
      box->SetItem(item, [items](ItemBox* b) {
        const ItemSO* definition = b->itemData().itemSO();
        if (ItemDisplay* d = items.get(); d != nullptr && definition != nullptr) d->Show(*definition);
      });
    }
  });
  GameObject* extra = Place(popup.body, "Extra", {0.5f, 0.5f}, {0.0f, -220.0f}, {780.0f, 100.0f});
  TextLocalizerUI* extraText = Localised(extra, LocalisedString(), 40.0f, HexColor("#5C4B43"));
  extra->SetActive(false);
  auto* displayer = popup.root->AddComponent<RewardsDisplayer>();
  engine::Ref<RewardsDisplayer> ref(displayer);
  TextButton* claim = MakeTextButton(popup.body, CLAIM_BUTTON, LocalisedString("id_claim"), {0.5f, 0.0f},
                                     {0.0f, 120.0f}, {420.0f, 130.0f}, GREEN,
                                     [ref] { if (RewardsDisplayer* d = ref.get()) d->ClaimRewards(); });
  // The exit button is tied to the claim button, so leaving this popup that way also runs
  // ClaimRewards.
  claim->gameObject().AddComponent<ExitButton>()->Setup(claim->button());
  displayer->Setup(popup.root, popup.backdrop);
  displayer->SetParts(popup.animation, preview, extraText);
  popup.root->SetActive(false);
  return displayer;
}

namespace {

MessageDisplay* BuildMessagePopup(engine::Scene& scene) {
  Popup popup = MakePopup(scene, "Message Popup", MESSAGE_SORTING, {880.0f, 720.0f}, true);
  engine::Text* title = Label(Place(popup.body, "Title", {0.5f, 1.0f}, {0.0f, -100.0f}, {800.0f, 120.0f}), 60.0f, INK);
  engine::Text* text =
      Label(Place(popup.body, "Text", {0.5f, 0.5f}, {0.0f, 10.0f}, {780.0f, 330.0f}), 40.0f, HexColor("#5C4B43"));
  auto* message = popup.root->AddComponent<MessageDisplay>();
  message->SetTexts(title, text, GREEN, ACCENT);
  message->Setup(popup.root, popup.backdrop);
  engine::Ref<PopupBackground> animation(popup.animation);
  engine::Ref<MessageDisplay> ref(message);
  // Closing goes in two steps. The OK button only asks the animation to close; hiding the message
  // hangs on the backdrop's deactivation, so the popup is not switched off in the middle of its
  // closing. A tap on the backdrop, which brightens it, ends at the same listener.
  popup.backdrop->_OnDeactivate.Add(message, [ref] { if (MessageDisplay* m = ref.get()) m->Hide(); });
  MakeTextButton(popup.body, "OK", LocalisedString("id_continue"), {0.5f, 0.0f}, {0.0f, 110.0f}, {380.0f, 120.0f},
                 BAR, [animation] { if (PopupBackground* a = animation.get()) a->Close(); });
  popup.root->SetActive(false);
  return message;
}

DeckSelectionDisplay* BuildDeckList(engine::Scene& scene) {
  Popup popup = MakePopup(scene, "Deck List", DECK_LIST_SORTING, {1000.0f, 1400.0f}, false);
  Localised(Place(popup.body, "Title", {0.5f, 1.0f}, {0.0f, -80.0f}, {900.0f, 100.0f}), LocalisedString("id_choose_deck"),
            60.0f, INK);
  std::vector<SelectableDeckDisplay*> slots;
  for (int i = 0; i < GameLimits::MAX_DECK_SLOTS; ++i) {
    // Three slots to a row, numbered left to right and then down. Slot i = 4 has column 1 and row
    // 1, so x = 0 and y = 330 - 330 = 0, and it is placed at (0, -20) as "Deck 5".
    const float x = static_cast<float>(i % 3 - 1) * 310.0f;
    const float y = 330.0f - static_cast<float>(i / 3) * 330.0f;
    const std::string slotName = "Deck " + std::to_string(i + 1);
    GameObject* slot = Place(popup.body, slotName.c_str(), {0.5f, 0.5f}, {x, y - 20.0f}, {290.0f, 310.0f});
    engine::Image* slotImage = Fill(slot, HexColor("#E3D3B5"), true);
    auto* row = slot->AddComponent<engine::Button>();
    row->SetTargetGraphic(slotImage);
    GameObject* selected = Stretched(slot, "Selected");
    Fill(selected, HexColor("#F9D56E"));
    // The stretched highlight grows by 8 units on each side, so a 290 x 310 slot gets one of 306 x
    // 326. As the first sibling it is drawn beneath the name, hero and lock content of the slot.
    selected->rectTransform()->SetOffsetMin({-8.0f, -8.0f});
    selected->rectTransform()->SetOffsetMax({8.0f, 8.0f});
    selected->SetAsFirstSibling();
    GameObject* unlocked = Stretched(slot, "Unlocked");
    engine::Text* name = Label(Place(unlocked, "Name", {0.5f, 1.0f}, {0.0f, -36.0f}, {270.0f, 60.0f}), 34.0f, INK);
    engine::Image* back = Fill(Place(unlocked, "Card Back", {0.5f, 0.5f}, {-60.0f, 10.0f}, {90.0f, 126.0f}), Color::White());
    back->SetPreserveAspect(true);
    HeroSelectButton* heroButton = HeroSelectButton::Build(unlocked, "Hero", {60.0f, 10.0f}, 110.0f, false);
    engine::Text* power = Label(Place(unlocked, "Power", {0.5f, 0.0f}, {-65.0f, 40.0f}, {130.0f, 50.0f}), 32.0f, INK);
    engine::Text* count = Label(Place(unlocked, "Cards", {0.5f, 0.0f}, {65.0f, 40.0f}, {130.0f, 50.0f}), 32.0f, INK);
    // Locked and unlocked content fill the same slot and are both built here;
    // SelectableDeckDisplay receives the two groups as parts and so can switch between them when a
    // slot is bought.
    GameObject* locked = Stretched(slot, "Locked");
    Fill(locked, HexColor("#7D6E63"));
    engine::Text* lockedName = Label(Place(locked, "Name", {0.5f, 1.0f}, {0.0f, -36.0f}, {270.0f, 60.0f}), 34.0f, Color::White());
    GameObject* buy = Place(locked, "Buy", {0.5f, 0.5f}, {0.0f, -40.0f}, {220.0f, 90.0f});
    engine::Image* buyImage = Fill(buy, GREEN, true);
    auto* buyButton = buy->AddComponent<engine::Button>();
    buyButton->SetTargetGraphic(buyImage);
    engine::Image* priceIcon = Fill(Place(buy, "Icon", {0.0f, 0.5f}, {45.0f, 0.0f}, {60.0f, 60.0f}), Color::White());
    engine::Text* priceText = Label(Place(buy, "Price", {0.5f, 0.5f}, {30.0f, 0.0f}, {140.0f, 80.0f}), 40.0f, Color::White());
    auto* purchase = buy->AddComponent<PurchaseButton>();
    purchase->Setup(buyButton, nullptr);
    purchase->SetupPrice(priceIcon, priceText, false);
    auto* display = slot->AddComponent<SelectableDeckDisplay>();
    SelectableDeckDisplay::Parts parts;
    parts.selectedUI = selected;
    parts.unlockedUI = unlocked;
    parts.lockedUI = locked;
    parts.deckNameUnlocked = name;
    parts.deckNameLocked = lockedName;
    parts.powerText = power;
    parts.cardAmountText = count;
    parts.cardBackside = back;
    parts.heroSelectButton = heroButton;
    parts.purchaseButton = purchase;
    parts.rowButton = row;
    // Deck numbers start at 1 while the loop starts at 0, so slots[0] is deck 1. Each slot is
    // given the same price in jade, whatever its number.
    display->Setup(parts, i + 1, SOLibrary::jade(), DECK_SLOT_PRICE);
    slots.push_back(display);
  }
  auto* list = popup.root->AddComponent<DeckSelectionDisplay>();
  list->Setup(popup.root, popup.backdrop);
  list->SetParts(popup.animation, slots);
  engine::Ref<DeckSelectionDisplay> ref(list);
  MakeTextButton(popup.body, "Close", LocalisedString("id_close"), {0.5f, 0.0f}, {0.0f, 80.0f}, {320.0f, 100.0f}, BAR,
                 [ref] { if (DeckSelectionDisplay* l = ref.get()) l->Close(); });
  popup.root->SetActive(false);
  return list;
}

ShellPopup* BuildInventory(engine::Scene& scene, ItemDisplay* itemDisplay) {
  Popup popup = MakePopup(scene, "Inventory", INVENTORY_SORTING, {1000.0f, 1500.0f}, false);
  auto* screen = popup.root->AddComponent<ShellPopup>();
  screen->Setup(popup.root, popup.backdrop);
  screen->SetPopupBackground(popup.animation);
  Localised(Place(popup.body, "Title", {0.5f, 1.0f}, {0.0f, -80.0f}, {900.0f, 100.0f}), LocalisedString("id_inventory"),
            64.0f, INK);
  GameObject* bar = Place(popup.body, "Tabs", {0.5f, 1.0f}, {0.0f, -190.0f}, {960.0f, 100.0f});
  GameObject* titleBar = Place(bar, "Title Bar", {0.5f, 0.5f}, {}, {960.0f, 100.0f});
  Fill(titleBar, HexColor("#E3D3B5"));
  std::vector<Header*> headers;
  // The position of a key in this list is the tab number its header passes to MoveToTab: 0 is all,
  // 1 resources, 2 cards and 3 maze. Reordering the keys therefore changes which tab each caption
  // opens.
  for (const char* key : {"id_inventory_all", "id_inventory_resources", "id_inventory_cards", "id_inventory_maze"}) {
    GameObject* object = Place(bar, key, {0.5f, 0.5f}, {}, {230.0f, 90.0f});
    // Fully transparent, so it draws nothing, but as a raycast target it gives the header a
    // surface to tap.
    Fill(object, Color{0, 0, 0, 0}, true);
    auto* button = object->AddComponent<engine::Button>();
    GameObject* selected = Stretched(object, "Selected");
    Fill(selected, ACCENT);
    TextLocalizerUI* text = Localised(Stretched(object, "Label"), LocalisedString(key), 30.0f, Color::White());
    auto* header = object->AddComponent<Header>();
    header->Setup(selected, text->textField());
    headers.push_back(header);
    (void)button;
  }
  auto* tabs = bar->AddComponent<TextHeaders>();
  // The count and width have to follow the header list and the bar: 960 over 4 headers gives 240
  // each, enough for headers 230 wide. All headers were placed at the bar's centre, so
  // SetHeaderPositions has to run after Setup has received them.
  tabs->headersShown = 4;
  tabs->width = 960.0f;
  tabs->normalTextColor = INK;
  tabs->Setup(titleBar, headers);
  tabs->SetHeaderPositions();
  for (std::size_t i = 0; i < headers.size(); ++i) {
    engine::Ref<TextHeaders> tabsRef(tabs);
    // Copied into a constant for each header, so that every listener keeps its own number and not
    // a reference to the loop counter.
    const int index = static_cast<int>(i);
    headers[i]->gameObject().GetComponent<engine::Button>()->onClick.Add([tabsRef, index] {
      if (TextHeaders* t = tabsRef.get()) t->MoveToTab(index);
    });
  }
  std::vector<ItemBox*> boxes;
  for (int i = 0; i < INVENTORY_BOXES; ++i) {
    // Four columns at -330, -110, 110 and 330, and a new row every 220 units. The last box, i =
    // 19, has column 3 and row 4 and lands at (330, -500), so INVENTORY_BOXES = 20 fills exactly
    // five rows; more boxes would run into the close button.
    const float x = static_cast<float>(i % 4) * 220.0f - 330.0f;
    const float y = 380.0f - static_cast<float>(i / 4) * 220.0f;
    const std::string boxName = "Item " + std::to_string(i + 1);
    boxes.push_back(MakeItemBox(popup.body, boxName.c_str(), {x, y}, 190.0f));
  }
  auto* inventory = popup.root->AddComponent<InventoryDisplay>();
  inventory->Setup(tabs, boxes, itemDisplay);
  engine::Ref<ShellPopup> ref(screen);
  TextButton* close = MakeTextButton(popup.body, "Close", LocalisedString("id_close"), {0.5f, 0.0f}, {0.0f, 90.0f},
                                     {320.0f, 110.0f}, BAR, [ref] { if (ShellPopup* s = ref.get()) s->Close(); });
  close->gameObject().AddComponent<ExitButton>()->Setup(close->button());
  popup.root->SetActive(false);
  return screen;
}

// A tab whose screen is not built yet: its name, a plain word that it is coming, the way back.
GameObject* BuildComingTab(GameObject* parent, const HomePlace& place, GameModeSelector* selector) {
  const std::string tabName = std::string("Tab ") + place.name;
  GameObject* tab = Stretched(parent, tabName.c_str());
  // The fill covers the whole tab and takes raycasts, so nothing behind the placeholder can be
  // tapped.
  Fill(tab, HexColor("#2D2420"), true);
  Localised(Place(tab, "Title", {0.5f, 0.5f}, {0.0f, 260.0f}, {960.0f, 140.0f}), LocalisedString(place.nameKey), 88.0f,
            HexColor("#F9D56E"));
  Localised(Place(tab, "Text", {0.5f, 0.5f}, {0.0f, 40.0f}, {900.0f, 260.0f}), LocalisedString("id_place_not_built"),
            46.0f, PANEL);
  engine::Ref<GameModeSelector> ref(selector);
  TextButton* back = MakeTextButton(tab, "Home Button", LocalisedString("id_back_to_map"), {0.5f, 0.5f},
                                    {0.0f, -240.0f}, {520.0f, 130.0f}, ACCENT,
                                    [ref] { if (GameModeSelector* s = ref.get()) s->ShowHomeTab(); });
  back->gameObject().AddComponent<ExitButton>()->Setup(back->button());
  return tab;
}

// Tab 1: the campaign map; its way back leads to the home map.
GameObject* BuildCampaignTab(GameObject* parent, GameModeSelector* selector, DeckSelectionDisplay* deckList,
                             LevelManager* level) {
  GameObject* tab = Stretched(parent, "Tab Campaign");
  auto* map = tab->AddComponent<CampaignMapTab>();
  map->Setup(level, deckList);
  map->Build();
  engine::Ref<GameModeSelector> ref(selector);
  // The map tab knows nothing of the selector; it only raises Closed, and this listener turns that
  // into the return to the home map.
  map->Closed.Add(map, [ref] { if (GameModeSelector* s = ref.get()) s->ShowHomeTab(); });
  return tab;
}

// The maze entrance fills its tab; it reads the save afresh each time the tab is shown, and its close
// leads back to the map.
GameObject* BuildMictlanTab(engine::Scene& scene, GameObject* parent, GameModeSelector* selector,
                            LevelManager* levelManager, DeckSelectionDisplay* deckList) {
  GameObject* tab = Stretched(parent, "Tab Mictlan");
  auto* entrance = tab->AddComponent<MictlanTab>();
  entrance->Setup(levelManager, deckList);
  entrance->Build(scene, tab);
  // Opened once here so that the first visit finds the entrance ready. Each closing then opens it
  // again in the listener below, after the home tab is shown; without that, a second visit would
  // meet a closed entrance.
  entrance->Open();
  engine::Ref<GameModeSelector> selectorRef(selector);
  engine::Ref<MictlanTab> entranceRef(entrance);
  entrance->Closed.Add(entrance, [selectorRef, entranceRef] {
    if (GameModeSelector* s = selectorRef.get()) s->ShowHomeTab();
    if (MictlanTab* e = entranceRef.get()) e->Open();  // ready for the next visit
  });
  return tab;
}

// What a place's tab may use of the home scene's shared parts.
struct PlaceTabContext {
  // Lives on the stack of BuildHomeScene and holds references and plain pointers, so it is valid
  // only while the tabs are being built. A callback must not capture it; the ones below copy the
  // selector into a Ref instead.
  engine::Scene& scene;
  GameObject* root;
  GameModeSelector* selector;
  LevelManager* levelManager;
  DeckSelectionDisplay* deckList;
  RewardsDisplayer* rewards;
  MessageDisplay* message;
  ItemDisplay* itemDisplay;
  const AppServices& services;
};

// The tab that map place opens; a place whose screen is not built yet gets the coming tab.
GameObject* BuildPlaceTab(const PlaceTabContext& c, const HomePlace& place) {
  switch (place.type) {
    case EstablishmentType::Mictlan:
      return BuildMictlanTab(c.scene, c.root, c.selector, c.levelManager, c.deckList);
    case EstablishmentType::Forest:
    case EstablishmentType::Mine:
    case EstablishmentType::CocoaGarden:
    case EstablishmentType::Marketplace:
      return BuildingsScreens::BuildPlaceTab(c.root, place.type, {c.rewards, c.itemDisplay, [s = engine::Ref<GameModeSelector>(c.selector)] {
        if (GameModeSelector* selector = s.get()) selector->ShowHomeTab();
      }});
    case EstablishmentType::Palace:
      // The palace and merchant ship builders answer their component, so its object is taken here
      // to give the tab itself, as the other builders do.
      return &BuildPalaceTab(c.root, c.selector)->gameObject();
    case EstablishmentType::MerchantShip:
      return &BuildMerchantShipTab(c.root, c.selector, c.itemDisplay)->gameObject();
    case EstablishmentType::Arena:
      return ArenaTab::BuildTab(c.scene, c.root, ArenaTab::HomeServices(c.services, c.levelManager, c.deckList, c.rewards,
                                                                c.itemDisplay, c.selector));
    case EstablishmentType::Temple:
      return TempleTab::BuildTab(c.root, c.levelManager, c.deckList, [s = engine::Ref<GameModeSelector>(c.selector)] {
        if (GameModeSelector* selector = s.get()) selector->ShowHomeTab();
      });
    case EstablishmentType::Ruins:
      return RuinsTab::BuildTab(c.root, c.levelManager, c.deckList, [s = engine::Ref<GameModeSelector>(c.selector)] {
        if (GameModeSelector* selector = s.get()) selector->ShowHomeTab();
      });
    // Any type without a case still gets a tab, never null. That matters to the caller, which
    // pushes one tab per place: a skipped place would shift the number of every tab after it.
    default:
      return BuildComingTab(c.root, place, c.selector);
  }
}

// What the later steps of BuildHomeScene need from the map. buttons[i] belongs to HOME_PLACES[i],
// an order the daily screens rely on for their go buttons. The merchant ship pointers stay null if
// the places contain no such type.
struct MapParts {
  GameObject* tab = nullptr;
  std::vector<HomeMapButton*> buttons;
  GameObject* merchantShipButton = nullptr;
  GameObject* merchantShipImage = nullptr;
  GameObject* newPlayerBenefitsButton = nullptr;
  GameObject* joinDiscordButton = nullptr;
  EventButtons* eventButtons = nullptr;
};

MapParts BuildMapTab(GameObject* parent, ShellPopup* inventory, ItemDisplay* itemDisplay, MessageDisplay* /*message*/) {
  MapParts parts;
  parts.tab = Stretched(parent, "Home Map");
  GameObject* view = Stretched(parts.tab, "Map View");
  Fill(view, HexColor("#4A7F3C"), true);
  // The map picture can be wider than the view, so the mask cuts off what lies outside while it
  // scrolls sideways. The place buttons are children of the picture and move with it.
  view->AddComponent<engine::RectMask>();
  GameObject* map = Stretched(view, "Map");
  engine::Image* picture = Fill(map, Color::White());
  picture->SetTexturePath(HOME_MAP_PICTURE);
  auto* scroll = view->AddComponent<engine::ScrollView>();
  scroll->SetAxis(engine::ScrollView::Axis::Horizontal);
  scroll->SetContent(map->rectTransform());
  view->AddComponent<HomeMapView>()->Setup(scroll, map->rectTransform(), HOME_MAP_ASPECT);

  for (const HomePlace& place : HOME_PLACES) {
    // Places are measured from the top of the picture and anchors from the bottom, hence the flip:
    // a place at y = 0.3 gets the anchor y = 0.7. Being fractions, the anchors hold their spot at
    // any size of the map.
    const Vector2 anchor{place.x, 1.0f - place.y};
    if (place.type == EstablishmentType::MerchantShip) {
      // The ship's picture is an object of its own, not a child of its button, so each can be
      // switched separately; both go to DailyChangesHandler. It is created before the button and
      // so lies beneath the plaque.
      parts.merchantShipImage = Place(map, "Merchant Ship Picture", anchor, {0.0f, 10.0f}, {300.0f, 240.0f});
      Fill(parts.merchantShipImage, Color::White())->SetTexturePath(MERCHANT_SHIP_PICTURE);
    }
    GameObject* object = Place(map, place.name, anchor, {0.0f, 0.0f}, {300.0f, 240.0f});
    engine::Image* area = Fill(object, Color{0, 0, 0, 0}, true);
    auto* areaButton = object->AddComponent<engine::Button>();
    areaButton->SetTargetGraphic(area);
    GameObject* plaque = Place(object, "Plaque", {0.5f, 0.0f}, {0.0f, -10.0f}, {300.0f, 70.0f});
    Fill(plaque, Color{0.18f, 0.14f, 0.12f, 0.85f});
    TextLocalizerUI* label = Localised(plaque, LocalisedString(place.nameKey), 36.0f, Color::White());
    auto* textButton = object->AddComponent<TextButton>();
    textButton->Setup(areaButton, label);
    GameObject* mark = Place(object, "Action Mark", {1.0f, 1.0f}, {-20.0f, -20.0f}, {40.0f, 40.0f});
    // While this overlay is active it lies over the area button and takes the taps, so a locked
    // place answers with InvisibleButtonClicked instead of ButtonClicked. Both buttons are always
    // wired; HomeMapButton receives the overlay in its parts, along with the bubble and its text
    // for the unlock hint.
    GameObject* invisible = Stretched(object, "Locked");
    Fill(invisible, Color{0.0f, 0.0f, 0.0f, 0.25f}, true);
    auto* invisibleButton = invisible->AddComponent<engine::Button>();
    GameObject* bubble = Place(object, "Clear To Unlock", {0.5f, 1.0f}, {0.0f, 50.0f}, {560.0f, 100.0f});
    Fill(bubble, Color{0.1f, 0.08f, 0.07f, 0.92f});
    TextLocalizerUI* bubbleText = Localised(Stretched(bubble, "Text"), LocalisedString(), 34.0f, Color::White());
    bubble->SetActive(false);
    auto* mapButton = object->AddComponent<HomeMapButton>();
    mapButton->Setup({textButton, invisible, mark, bubble, bubbleText}, place.type);
    engine::Ref<HomeMapButton> ref(mapButton);
    areaButton->onClick.Add([ref] { if (HomeMapButton* b = ref.get()) b->ButtonClicked(); });
    invisibleButton->onClick.Add([ref] { if (HomeMapButton* b = ref.get()) b->InvisibleButtonClicked(); });
    parts.buttons.push_back(mapButton);
    if (place.type == EstablishmentType::MerchantShip) parts.merchantShipButton = object;
  }

  // The player's main currencies along the top, the inventory at the right.
  GameObject* top = Place(parts.tab, "Top Bar", {0.5f, 1.0f}, {0.0f, -70.0f}, {0.0f, 140.0f});
  // Place gives a fixed anchor, so it is replaced by one that spans the top edge. With the bar
  // stretched this way a width of 0 means the full width of the parent, and a height of 140
  // centred at -70 keeps it flush with the top.
  top->rectTransform()->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  Fill(top, Color{0.18f, 0.14f, 0.12f, 0.8f});
  const ItemSO* currencies[] = {SOLibrary::gold(), SOLibrary::jade(), SOLibrary::feathers()};
  for (int i = 0; i < 3; ++i) {
    const std::string counterName = "Counter " + std::to_string(i + 1);
    // Counters are 230 wide and 250 apart, so their centres fall at 150, 400 and 650 from the
    // left. The loop's 3 has to match the length of currencies.
    GameObject* counter = Place(top, counterName.c_str(), {0.0f, 0.5f}, {150.0f + 250.0f * i, 0.0f}, {230.0f, 96.0f});
    engine::Image* background = Fill(counter, Color{0, 0, 0, 0.35f}, true);
    auto* button = counter->AddComponent<engine::Button>();
    button->SetTargetGraphic(background);
    engine::Image* icon = Fill(Place(counter, "Icon", {0.0f, 0.5f}, {45.0f, 0.0f}, {76.0f, 76.0f}), Color::White());
    icon->SetPreserveAspect(true);
    engine::Text* amount = Label(Place(counter, "Amount", {0.5f, 0.5f}, {40.0f, 0.0f}, {140.0f, 80.0f}), 42.0f,
                                 Color::White());
    counter->AddComponent<ItemButton>()->Setup(icon, button, amount, itemDisplay, currencies[i]);
  }
  engine::Ref<ShellPopup> inventoryRef(inventory);
  MakeTextButton(top, INVENTORY_BUTTON, LocalisedString("id_inventory"), {1.0f, 0.5f}, {-160.0f, 0.0f},
                 {280.0f, 96.0f}, ACCENT, [inventoryRef] { if (ShellPopup* s = inventoryRef.get()) s->Open(); });

  // The event buttons at the left edge, below the bar.
  GameObject* events = Place(parts.tab, "Event Buttons", {0.0f, 1.0f}, {170.0f, -260.0f}, {300.0f, 100.0f});
  // Both event buttons sit on the same spot and are handed together to EventButtons. They are made
  // without an action, so they do nothing until BuildHomeScene has passed one to the daily screens
  // and added a listener to the other.
  parts.newPlayerBenefitsButton = &MakeTextButton(events, "New Player Benefits", LocalisedString("id_new_player_benefits"),
                                                  {0.5f, 0.5f}, {0.0f, 0.0f}, {300.0f, 100.0f}, GREEN,
                                                  nullptr)->gameObject();  // opened by the daily screens
  parts.joinDiscordButton = &MakeTextButton(events, "Join Community", LocalisedString("id_join_community"), {0.5f, 0.5f},
                                            {0.0f, 0.0f}, {300.0f, 100.0f}, HexColor("#5865A8"),
                                            nullptr)->gameObject();  // opens the community invite
  parts.eventButtons = events->AddComponent<EventButtons>();
  parts.eventButtons->Setup(parts.newPlayerBenefitsButton, parts.joinDiscordButton);
  return parts;
}

}  // namespace

void BuildHomeScene(engine::Scene& scene, const AppServices& services) {
  SceneSystems systems = BuildSceneSystems(scene, services);
  // Made first so its Awake runs before any home screen wakes or starts.
  auto* daily = scene.CreateGameObject("Daily Changes")->AddComponent<DailyChangesHandler>();

  MessageDisplay* message = BuildMessagePopup(scene);
  // The popups form a chain: the message popup serves the item use context, the context serves the
  // item popup, and the item popup serves rewards and inventory. Each has to be built before the
  // next one takes it.
  auto* useContext = systems.systems->AddComponent<HomeItemUseContext>();
  useContext->Setup(message);
  ItemDisplay* itemDisplay = BuildItemPopup(scene, useContext);
  RewardsDisplayer* rewards = BuildRewardsPopup(scene, itemDisplay);
  DeckSelectionDisplay* deckList = BuildDeckList(scene);
  ShellPopup* inventory = BuildInventory(scene, itemDisplay);

  GameObject* root = MakeScreenCanvas(scene, "Home", Vector2{REFERENCE_WIDTH, REFERENCE_HEIGHT}, 0);
  // Added before the tabs because their ways back capture it, yet it gets its own Setup only after
  // the list of tabs is complete. Until then it must not be asked to show a tab.
  auto* selector = root->AddComponent<GameModeSelector>();
  MapParts map = BuildMapTab(root, inventory, itemDisplay, message);
  // These two take the numbers 0 and 1. The campaign is built directly and not through
  // BuildPlaceTab, which has no case for it, so this relies on the campaign being the first entry
  // of HOME_PLACES.
  std::vector<GameObject*> tabs{map.tab, BuildCampaignTab(root, selector, deckList, systems.levelManager)};
  const PlaceTabContext context{scene,   root,    selector,    systems.levelManager, deckList,
                                rewards, message, itemDisplay, services};
  // Starts at 1 because the first place already has its tab. The map itself holds tab 0, so
  // HOME_PLACES[i] ends up at tab i + 1: the place at index 3, for example, is shown as tab 4.
  for (std::size_t i = 1; i < HOME_PLACES.size(); ++i) tabs.push_back(BuildPlaceTab(context, HOME_PLACES[i]));
  // The deck tab has no place on the map: a button at the map's foot opens it.
  engine::Ref<GameModeSelector> selectorRef(selector);
  // Read just before the tab is pushed, when the size equals the index the new tab will get. A tab
  // inserted between this line and the push would make the button open the wrong one. duelsTab
  // below works the same way.
  const int decksTab = static_cast<int>(tabs.size());
  const DeckTab::Built decks = DeckTab::Build(root, deckList, [selectorRef] { if (GameModeSelector* s = selectorRef.get()) s->ShowHomeTab(); });
  tabs.push_back(decks.tab);
  DeckTab::ConnectHeroPopup(*decks.deckDisplay, BuildHeroInDeckPopup(scene));
  MakeTextButton(map.tab, DECKS_BUTTON, LocalisedString("id_decks"), {0.5f, 0.0f}, {0.0f, 90.0f}, {360.0f, 110.0f}, GREEN,
                 [selectorRef, decksTab] { if (GameModeSelector* s = selectorRef.get()) s->ShowGameMode(decksTab); });
  // The realtime duels have no place on the map either: a button beside the decks opens their tab.
  auto* battleRewards = systems.systems->AddComponent<BattleRewardsManager>();
  battleRewards->Setup(rewards);
  const int duelsTab = static_cast<int>(tabs.size());
  const DuelTab::Built duels = DuelTab::Build(scene, root, {DuelTab::HomeServices(services, systems.levelManager, systems.inputBlocker, itemDisplay, message),
                                              deckList, battleRewards, [selectorRef] { if (GameModeSelector* s = selectorRef.get()) s->ShowHomeTab(); }});
  tabs.push_back(duels.tab);
  MakeTextButton(map.tab, DUELS_BUTTON, LocalisedString("id_duels"), {0.5f, 0.0f}, {380.0f, 90.0f}, {260.0f, 110.0f},
                 ACCENT, [selectorRef, duelsTab] { if (GameModeSelector* s = selectorRef.get()) s->ShowGameMode(duelsTab); });
  // Only the map stays on. The loop has to come after the last push, or a tab added later would
  // remain visible over the map.
  for (std::size_t i = 1; i < tabs.size(); ++i) tabs[i]->SetActive(false);
  BuildHeroBadge(map.tab, BuildHeroEditor(scene));
  // The selector receives the finished list, so tabs pushed after this call would be missing from
  // the one it was given.
  selector->Setup(nullptr, tabs, map.buttons);
  engine::Ref<LoginRewardsDisplay> login(BuildHomeDailyScreens(map.tab, map.newPlayerBenefitsButton, map.buttons));

  GameObject* tutorial = tutorial_canvas::BuildHomeTutorial(scene, {systems.levelManager, selector, rewards, map.eventButtons});
  // The handler was created first of all but can be wired only now, when the popups, the tutorial
  // and the ship's button and picture exist.
  daily->Setup(message, rewards, tutorial, map.merchantShipButton, map.merchantShipImage);
  daily->hooks.getPlayerID = [] {
    // The manager is looked up at each call, so a later sign-in is seen; without a manager the ID
    // is an empty string.
    const AuthenticationManager* accounts = AuthenticationManager::instance();
    return accounts != nullptr ? accounts->GetPlayerID() : std::string();
  };
  daily->hooks.addAndShowLoginRewardIfNextDay = [login] {
    // The day check goes through the screen when it is there, so a new reward can also be shown.
    // If the screen is gone, the static call still adds the reward, and the player does not lose
    // the day.
    if (LoginRewardsDisplay* display = login.get()) {
      display->AddAndShowLoginRewardIfNextDay();
    } else {
      LoginRewards::AddLoginRewardIfNextDay();
    }
  };
  daily->hooks.refreshSaleIfNextDay = [] { CardSale::RefreshSaleIfNextDay(); };
  // The time is read when the hook runs, not when it is set, so a scene left open past the change
  // of day still compares against the current moment.
  daily->hooks.refreshTasksIfNextDay = [] { SaveMaster::achievementsData().RefreshIfDue(TimeSystem::currentDateTime()); };
  SettingsDisplay* settings = BuildSettingsScreen(scene, {systems.levelManager, systems.inputBlocker, rewards, message,
                                                          services.device, services.isFullScreen, services.setFullScreen});
  AddSettingsButton(map.tab, settings);
  engine::Ref<JoinDiscordDisplay> community(BuildJoinDiscordDisplay(scene, settings, map.eventButtons));
  // The button was made by MakeTextButton in BuildMapTab, so its Button component is there and is
  // used without a test. The listener is added only here because the invite screen needs the
  // settings and the event buttons first.
  map.joinDiscordButton->GetComponent<engine::Button>()->onClick.Add([community] {
    if (JoinDiscordDisplay* d = community.get()) d->Show();
  });
  // Comes last because it takes the duel tab's display and the fade panel of the level manager,
  // both made above.
  DuelHomeParts::Build(scene, {services.duelLayer, services.duelLobby, services.lobbyManager, systems.inputBlocker,
                               systems.levelManager->fadePanel(), services.device, {}, duels.display});
}

}  // namespace vestrel
