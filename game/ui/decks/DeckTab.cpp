/*
 * Builds the deck tab in code: its header, card row, function bar, collection panel and the popup
 * canvases it opens. Build creates the objects section by section, collects pointers to them in
 * Parts structs, and hands those to the row, the collection and lastly the deck display, which run
 * the tab from then on. Local helpers make tabs, check boxes and popups and leave the popups
 * switched off. Button actions hold an engine::Ref to their target and test it at the click,
 * because tab and popups stand on separate canvases. ConnectHeroPopup is a separate step, for a
 * hero popup that Build does not make.
 */
#include "game/ui/decks/DeckTab.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "game/cards/CardType.h"
#include "game/battle/view/CardViewBuilder.h"
#include "game/battle/view/SimpleCardDisplay.h"
#include "game/cards/CardSO.h"
#include "game/battle/view/VestrelCard.h"
#include "game/battle/view/VestrelCardFace.h"
#include "game/general/SOLibrary.h"
#include "game/localisation/TextLocalizerUI.h"
#include "game/ui/DeckSelectionDisplay.h"
#include "game/ui/HeroInDeckSelectionDisplay.h"
#include "game/ui/general/HeroSelectButton.h"
#include "game/ui/HorizontalCardsDisplay.h"
#include "game/ui/decks/CardBacksideSelectionDisplay.h"
#include "game/ui/decks/CardCollectionDisplay.h"
#include "game/ui/decks/DeckDisplay.h"
#include "game/ui/decks/ExpandedDeckDisplay.h"
#include "game/ui/decks/FilterAndSortDisplay.h"
#include "game/ui/decks/SelectableCardBacksideDisplay.h"
#include "game/ui/establishments/BuildingsScreens.h"
#include "game/ui/establishments/BuildingsUi.h"
#include "game/ui/establishments/CardEditor.h"
#include "game/ui/general/CheckBox.h"
#include "game/ui/general/DragController.h"
#include "game/ui/general/FadePanel.h"
#include "game/ui/general/Header.h"
#include "game/ui/general/HexColor.h"
#include "game/ui/general/HorizontalDragController.h"
#include "game/ui/general/ScreenCanvas.h"
#include "game/ui/general/SortButton.h"
#include "game/ui/general/TextHeaders.h"
#include "game/ui/general/UiParts.h"
#include "game/utilities/GameLimits.h"

namespace vestrel {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using U = BuildingsUi;

const Color BACKGROUND = HexColor("#1B2631");
const Color PANEL = HexColor("#243447");
const Color BAR = HexColor("#17202A");
const Color BUTTON = HexColor("#2E86C1");
const Color GOOD = HexColor("#229954");
const Color WARN = HexColor("#C8553D");
const Color TAB = HexColor("#34495E");
const Color GOLD = HexColor("#F9D56E");

// Canvas orders for the screens that open over the tab; a higher number lies on top. The expanded
// deck has the lowest, so the popups can cover it, and the enlarged card the highest. The filter
// and card back popups share 16, so the order does not say which would win if both were open.
constexpr int FILTER_SORTING = 16;
constexpr int BACKS_SORTING = 16;
constexpr int EXPANDED_SORTING = 14;
constexpr int EDITOR_SORTING = 17;
constexpr int ENLARGED_SORTING = 18;
constexpr int BACK_WIDGETS = 16;  // as many as a deck's card back index can name
// The row's cards sit in scaled holders, so the two lengths below shrink on screen: a step of 250
// becomes 250 * 0.72 = 180, and the first card's x of -580 becomes about -418.
constexpr float ROW_CARD_SCALE = 0.72f;
constexpr float ROW_SPACING = 250.0f;         // in the row's scaled units
constexpr float ROW_FIRST_CARD_X = -580.0f;
constexpr float GRID_CARD_SCALE = 0.95f;
// Column and row steps of the collection grid, in unscaled units: GRID_CARD_SCALE shrinks the card
// views themselves and not the distances between them.
constexpr float GRID_COLUMN = 330.0f;
constexpr float GRID_ROW = 360.0f;
constexpr int GRID_COLUMNS = 3;

using ui_parts::Stretched;

// Wraps a method as a button action that does nothing once its target is gone. T is deduced from
// both arguments, so when the method belongs to a base class the caller must name that base, as in
// Call<CanvasDisplay>(display, &CanvasDisplay::Hide); otherwise the two deductions disagree and
// the call does not compile.
template <class T>
std::function<void()> Call(T* target, void (T::*method)()) {
  // The Ref is captured instead of the raw pointer, since a button on one canvas may outlive a
  // target on another.
  engine::Ref<T> ref(target);
  return [ref, method] {
    if (T* t = ref.get()) (t->*method)();
  };
}

// The caption is looked up from its key once, here. For a text whose key changes later,
// LocalisedLabel is the helper to use.
engine::Button* Button(GameObject* parent, const char* name, const char* key, Vector2 position, Vector2 size, Color color,
                       std::function<void()> action, float fontSize = 40.0f) {
  // MakeButton hands the caption back through this pointer, and it is used straight away to set
  // the translated text and the font size.
  engine::Text* caption = nullptr;
  engine::Button* button = U::MakeButton(parent, name, position, size, color, &caption, std::move(action));
  caption->SetText(U::Tr(key));
  caption->SetFontSize(fontSize);
  return button;
}

// Starts with an empty text and lets the localiser fill it in. The localiser is returned, not the
// text, so that its holder can switch the label to another key, as the collection's kind name
// needs.
TextLocalizerUI* LocalisedLabel(GameObject* object, const char* key, float size, Color color) {
  return ui_parts::Localise(U::Label(object, "", size, color), LocalisedString(key));
}

// A bar of text tabs; tab i's button moves the bar to i, which raises HeaderClicked.
TextHeaders* MakeTabs(GameObject* parent, const char* name, Vector2 position, float width, const std::vector<std::string>& captions) {
  // The captions share the bar's width equally: three captions on 820 units give tabs about 273
  // wide. The list must not be empty, because the width is divided by its size.
  GameObject* bar = U::Place(parent, name, {0.5f, 1.0f}, position, {width, 100.0f});
  GameObject* titleBar = U::Place(bar, "Title Bar", {0.5f, 0.5f}, {}, {width, 100.0f});
  U::Fill(titleBar, BAR);
  std::vector<Header*> headers;
  for (const std::string& caption : captions) {
    // Every header is created at the bar's centre. Their final places are left to TextHeaders,
    // which learns the count, width and gap further down.
    GameObject* object = U::Place(bar, caption.c_str(), {0.5f, 0.5f}, {}, {width / static_cast<float>(captions.size()), 90.0f});
    // The fill is fully transparent: nothing is drawn, yet the button has a surface that can be
    // clicked across the whole tab.
    U::Fill(object, Color{0, 0, 0, 0}, true);
    object->AddComponent<engine::Button>();
    // Made before the label so that the highlight lies behind the caption and does not hide it.
    GameObject* selected = Stretched(object, "Selected");
    U::Fill(selected, BUTTON);
    engine::Text* text = U::Label(object, caption, 38.0f, Color::White());
    auto* header = object->AddComponent<Header>();
    header->Setup(selected, text);
    headers.push_back(header);
  }
  auto* tabs = bar->AddComponent<TextHeaders>();
  // These fields are set before Setup and SetHeaderPositions, so that the placing of the headers
  // works with this bar's own measures.
  tabs->headersShown = static_cast<int>(captions.size());
  tabs->width = width;
  tabs->normalTextColor = HexColor("#AAB7B8");
  tabs->_gap = 0.0f;
  tabs->Setup(titleBar, headers);
  tabs->SetHeaderPositions();
  for (std::size_t i = 0; i < headers.size(); ++i) {
    engine::Ref<TextHeaders> ref(tabs);
    // A copy for each header, captured by value, so that a tab keeps its own number after the loop
    // has moved on.
    const int index = static_cast<int>(i);
    headers[i]->gameObject().GetComponent<engine::Button>()->onClick.Add([ref, index] {
      if (TextHeaders* t = ref.get()) t->MoveToTab(index);
    });
  }
  return tabs;
}

// The pieces a popup builder goes on with: root carries the canvas and is what gets switched on
// and off, backdrop is the dark full-screen layer behind, and body is the centred panel that takes
// the content.
struct Popup {
  GameObject* root = nullptr;
  FadePanel* backdrop = nullptr;
  GameObject* body = nullptr;
};

// Returns the popup still active and with no action on its backdrop. The caller adds its display
// component, says what a tap on the backdrop does, and switches root off when the content is
// complete.
Popup MakePopup(engine::Scene& scene, const char* name, int sorting, Vector2 bodySize) {
  Popup popup;
  popup.root = MakeScreenCanvas(scene, name, Vector2{1080.0f, 1920.0f}, sorting);
  GameObject* backdropObject = Stretched(popup.root, "Backdrop");
  engine::Image* backdropImage = U::Fill(backdropObject, Color{0.0f, 0.0f, 0.0f, 0.75f}, true);
  popup.backdrop = backdropObject->AddComponent<FadePanel>();
  popup.backdrop->Setup(backdropImage, false, false);
  popup.body = U::Place(popup.root, "Body", {0.5f, 0.5f}, {}, bodySize);
  // The body takes clicks itself, so a tap on the panel's empty space does not fall through to the
  // backdrop and close the popup.
  U::Fill(popup.body, PANEL, true);
  return popup;
}

// The button covers the whole 700 by 110 row, so a tap on the label toggles the box as well.
CheckBox* MakeCheckBox(GameObject* parent, const char* name, const char* key, Vector2 position) {
  GameObject* row = U::Place(parent, name, {0.5f, 1.0f}, position, {700.0f, 110.0f});
  engine::Image* rowImage = U::Fill(row, Color{1, 1, 1, 0.05f}, true);
  auto* button = row->AddComponent<engine::Button>();
  button->SetTargetGraphic(rowImage);
  GameObject* box = U::Place(row, "Box", {0.0f, 0.5f}, {70.0f, 0.0f}, {80.0f, 80.0f});
  U::Fill(box, Color::White());
  GameObject* mark = U::Place(box, "Check Mark", {0.5f, 0.5f}, {}, {56.0f, 56.0f});
  U::Fill(mark, GOOD);
  GameObject* label = U::Place(row, "Label", {0.0f, 0.5f}, {420.0f, 0.0f}, {520.0f, 100.0f});
  LocalisedLabel(label, key, 44.0f, Color::White());
  auto* checkBox = row->AddComponent<CheckBox>();
  checkBox->Setup(mark);
  // Boxes start ticked, which gives the six filters a common starting state before the player
  // touches one.
  checkBox->SetState(true);
  button->onClick.Add(Call(checkBox, &CheckBox::ToggleState));
  return checkBox;
}

// The popup closes in two ways: a tap on the backdrop just switches it off, while the Apply button
// calls the display's Apply first. The Reset button calls Reset and does not run the close action.
FilterAndSortDisplay* BuildFilterPopup(engine::Scene& scene) {
  Popup popup = MakePopup(scene, "Filter And Sort", FILTER_SORTING, {860.0f, 1200.0f});
  auto* display = popup.root->AddComponent<FilterAndSortDisplay>();
  display->Setup(popup.backdrop);
  // Closing switches the whole canvas off, not just the body, so the backdrop stops taking clicks
  // meant for the tab beneath.
  engine::Ref<GameObject> rootRef(popup.root);
  const auto close = [rootRef] {
    if (GameObject* r = rootRef.get()) r->SetActive(false);
  };
  popup.backdrop->_OnClick.Add(display, close);
  U::Label(U::Place(popup.body, "Title", {0.5f, 1.0f}, {0.0f, -70.0f}, {800.0f, 100.0f}), U::Tr("id_filter_and_sort"), 56.0f, GOLD);
  FilterAndSortDisplay::Parts parts;
  parts.textHeaders = MakeTabs(popup.body, "Tabs", {0.0f, -170.0f}, 800.0f, {U::Tr("id_filter"), U::Tr("id_sort")});
  // Filters and Sort fill the same rectangle, so just one should be visible at a time. The display
  // gets both through parts.tabs.
  GameObject* filters = U::Place(popup.body, "Filters", {0.5f, 1.0f}, {0.0f, -620.0f}, {860.0f, 780.0f});
  GameObject* sorts = U::Place(popup.body, "Sort", {0.5f, 1.0f}, {0.0f, -620.0f}, {860.0f, 780.0f});
  parts.commonCheckBox = MakeCheckBox(filters, "Common", "id_common", {0.0f, -70.0f});
  parts.rareCheckBox = MakeCheckBox(filters, "Rare", "id_rare", {0.0f, -190.0f});
  parts.legendaryCheckBox = MakeCheckBox(filters, "Legendary", "id_legendary", {0.0f, -310.0f});
  parts.meleeCheckBox = MakeCheckBox(filters, "Melee", "id_melee", {0.0f, -430.0f});
  parts.rangedCheckBox = MakeCheckBox(filters, "Ranged", "id_ranged", {0.0f, -550.0f});
  parts.lockedCheckBox = MakeCheckBox(filters, "Locked", "id_locked", {0.0f, -670.0f});
  const std::pair<SortType, const char*> sortChoices[] = {
      {SortType::Name, "id_sort_name"},         {SortType::Level, "id_sort_level"},
      {SortType::Rarity, "id_sort_rarity"},     {SortType::MaxHealth, "id_sort_health"},
      {SortType::AttackPower, "id_sort_attack"}, {SortType::UpgradeAvailable, "id_sort_upgrade"}};
  // The bound must match the length of sortChoices. Rows start at -70 and step by 120, so the
  // sixth stands at -70 - 600 = -670, level with the last check box on the other page.
  for (int i = 0; i < 6; ++i) {
    const auto [type, key] = sortChoices[i];
    // The key serves as object name too. No action is passed here; the button goes to its
    // SortButton together with the mark and the sort type.
    engine::Button* button = Button(sorts, key, key, {0.0f, -70.0f - 120.0f * static_cast<float>(i)}, {640.0f, 100.0f}, TAB, nullptr);
    GameObject* clicked = U::Place(&button->gameObject(), "Clicked", {0.0f, 0.5f}, {40.0f, 0.0f}, {40.0f, 40.0f});
    U::Fill(clicked, GOLD);
    auto* sortButton = button->gameObject().AddComponent<SortButton>();
    sortButton->Setup(clicked, type, button);
    parts.sortButtons.push_back(sortButton);
  }
  // The order must match the captions given to MakeTabs: index 0 is the filter page, index 1 the
  // sort page.
  parts.tabs = {filters, sorts};
  display->SetParts(parts);
  Button(popup.body, "Reset", "id_reset", {-210.0f, -1110.0f}, {360.0f, 110.0f}, WARN, Call(display, &FilterAndSortDisplay::Reset));
  engine::Ref<FilterAndSortDisplay> ref(display);
  // Apply runs while the popup is still active, and the canvas goes off afterwards. The lambda
  // keeps its own copies of ref and close, as it outlives this function.
  Button(popup.body, "Apply", "id_apply", {210.0f, -1110.0f}, {360.0f, 110.0f}, GOOD, [ref, close] {
    if (FilterAndSortDisplay* d = ref.get()) d->Apply();
    close();
  });
  popup.root->SetActive(false);
  return display;
}

// Builds a strip of card back widgets wider than its masked view. Centres stand at 90 + 164 * i,
// so six fit into the 1000 units (the sixth ends at 910 + 75 = 985) and the last of the sixteen is
// centred at 2550, reached by dragging.
CardBacksideSelectionDisplay* BuildBacksPopup(engine::Scene& scene) {
  Popup popup = MakePopup(scene, "Card Backs", BACKS_SORTING, {1040.0f, 700.0f});
  auto* display = popup.root->AddComponent<CardBacksideSelectionDisplay>();
  display->Setup(popup.root, popup.backdrop);
  popup.backdrop->_OnClick.Add(display, Call<CanvasDisplay>(display, &CanvasDisplay::Hide));
  U::Label(U::Place(popup.body, "Title", {0.5f, 1.0f}, {0.0f, -70.0f}, {900.0f, 100.0f}), U::Tr("id_choose_card_back"), 52.0f, GOLD);
  GameObject* view = U::Place(popup.body, "View", {0.5f, 0.5f}, {0.0f, -40.0f}, {1000.0f, 420.0f});
  view->AddComponent<engine::RectMask>();
  GameObject* content = U::Place(view, "Content", {0.5f, 0.5f}, {}, {1000.0f, 420.0f});
  std::vector<SelectableCardBacksideDisplay*> widgets;
  for (int i = 0; i < BACK_WIDGETS; ++i) {
    const std::string widgetName = "Back " + std::to_string(i);
    GameObject* widget = U::Place(content, widgetName.c_str(), {0.0f, 0.5f}, {90.0f + 164.0f * static_cast<float>(i), 0.0f}, {150.0f, 210.0f});
    GameObject* selected = Stretched(widget, "Selected");
    U::Fill(selected, GOLD);
    // The gold plate reaches 10 units past the picture on each side and was created before it, so
    // what shows is a border. Neighbouring pictures are 164 - 150 = 14 units apart, which leaves
    // room for it.
    selected->rectTransform()->SetOffsetMin({-10.0f, -10.0f});
    selected->rectTransform()->SetOffsetMax({10.0f, 10.0f});
    GameObject* picture = Stretched(widget, "Picture");
    engine::Image* image = U::Fill(picture, Color::White(), true);
    auto* button = picture->AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    auto* selectable = widget->AddComponent<SelectableCardBacksideDisplay>();
    selectable->Setup(button, image, selected);
    button->onClick.Add(Call(selectable, &SelectableCardBacksideDisplay::OnClick));
    widgets.push_back(selectable);
  }
  engine::Image* receiver = U::Fill(Stretched(view, "Receiver"), Color{0, 0, 0, 0}, true);
  auto* drag = view->AddComponent<HorizontalDragController>();
  drag->Setup(content, receiver);
  drag->SetReferenceMoverWidth(1000.0f);
  // With equal limits the strip cannot move yet. The display receives the drag controller below
  // and can widen them to suit the backs it shows.
  drag->SetLimits(0.0f, 0.0f);
  display->SetParts(drag, widgets);
  Button(popup.body, "Close", "id_close", {0.0f, -610.0f}, {320.0f, 100.0f}, TAB, Call<CanvasDisplay>(display, &CanvasDisplay::Hide));
  popup.root->SetActive(false);
  return display;
}

// A full-screen view, not a popup: its UI layer is opaque and no backdrop is passed to Setup, so
// it is left through the Close button. It also gets the tab's own cards canvas.
ExpandedDeckDisplay* BuildExpandedDeck(engine::Scene& scene, GameObject* cardsCanvas) {
  GameObject* root = MakeScreenCanvas(scene, "Expanded Deck", Vector2{1080.0f, 1920.0f}, EXPANDED_SORTING);
  auto* display = root->AddComponent<ExpandedDeckDisplay>();
  display->Setup(root, nullptr);
  GameObject* ui = Stretched(root, "UI");
  U::Fill(ui, BACKGROUND, true);
  ExpandedDeckDisplay::Parts parts;
  parts.ui = ui;
  parts.cardsCanvas = cardsCanvas;
  parts.deckName = U::Label(U::Place(ui, "Deck Name", {0.5f, 1.0f}, {-120.0f, -90.0f}, {700.0f, 100.0f}), "", 60.0f, GOLD);
  GameObject* hero = U::Place(ui, "Hero", {0.5f, 1.0f}, {400.0f, -110.0f}, {150.0f, 150.0f});
  parts.heroImage = U::Fill(hero, Color::White());
  parts.heroImage->SetPreserveAspect(true);
  GameObject* power = U::Place(ui, "Power", {0.5f, 1.0f}, {-120.0f, -180.0f}, {700.0f, 60.0f});
  U::Label(U::Place(power, "Caption", {0.0f, 0.5f}, {150.0f, 0.0f}, {300.0f, 60.0f}), U::Tr("id_deck_power"), 40.0f);
  parts.powerValue = U::Label(U::Place(power, "Value", {0.0f, 0.5f}, {400.0f, 0.0f}, {200.0f, 60.0f}), "", 44.0f, GOLD);
  GameObject* grid = U::Place(ui, "Cards", {0.5f, 1.0f}, {0.0f, -1060.0f}, {1080.0f, 1560.0f});
  // Scaling the grid lets the card positions below keep simple steps: the outer columns at -520
  // and 520 end up about 426 units either side of the centre, inside the 1080 wide screen.
  grid->transform().SetLocalScale({0.82f, 0.82f, 1.0f});
  for (int i = 0; i < GameLimits::STANDARD_DECK_SIZE; ++i) {
    VestrelCardFace* face = CardViewBuilder::Build(scene, grid, "Card " + std::to_string(i + 1));
    // Five cards to a row, with integer division giving the row. Card 7 has i = 6, so column 1 and
    // row 1: x = -520 + 260 = -260 and y = 700 - 350 = 350.
    face->transform().SetLocalPosition({-520.0f + 260.0f * static_cast<float>(i % 5), 700.0f - 350.0f * static_cast<float>(i / 5), 0.0f});
    parts.vestrelCards.push_back(face);
  }
  display->SetParts(parts);
  Button(ui, "Close", "id_close", {0.0f, -1820.0f}, {360.0f, 110.0f}, TAB, Call(display, &ExpandedDeckDisplay::Close));
  root->SetActive(false);
  return display;
}

// The card editor and the enlarged card, each on its own canvas above the tab.
std::function<void(const std::string&)> BuildCardEditorPopup(engine::Scene& scene, const std::function<void()>& closed) {
  GameObject* root = MakeScreenCanvas(scene, "Deck Card Editor", Vector2{1080.0f, 1920.0f}, EDITOR_SORTING);
  CardEditor* editor = BuildingsScreens::BuildCardEditor(root);
  engine::Ref<GameObject> rootRef(root);
  // The closed action runs after the editor's canvas is off. It is tested first because calling an
  // empty std::function throws.
  Button(&editor->gameObject(), "Close", "id_close", {400.0f, -70.0f}, {220.0f, 90.0f}, TAB, [rootRef, closed] {
    if (GameObject* r = rootRef.get()) r->SetActive(false);
    if (closed) closed();
  });
  root->SetActive(false);
  engine::Ref<CardEditor> editorRef(editor);
  // The returned function is how the popup is opened. It activates the canvas before calling Show,
  // so the editor is filled while active, and it may be copied freely since it holds Refs.
  return [rootRef, editorRef](const std::string& cardName) {
    if (GameObject* r = rootRef.get()) r->SetActive(true);
    if (CardEditor* e = editorRef.get()) e->Show(cardName);
  };
}

SimpleCardDisplay* BuildEnlargedCard(engine::Scene& scene) {
  Popup popup = MakePopup(scene, "Enlarged Card", ENLARGED_SORTING, {700.0f, 960.0f});
  auto* display = popup.root->AddComponent<SimpleCardDisplay>();
  display->Setup(popup.root, popup.backdrop);
  popup.backdrop->_OnClick.Add(display, Call<CanvasDisplay>(display, &CanvasDisplay::Hide));
  // The holder sits 60 above the body's centre, which leaves the bottom of the panel to the label.
  // The scale of 2.4 is set on the holder, so the face is built at its normal size.
  GameObject* holder = U::Place(popup.body, "Card Holder", {0.5f, 0.5f}, {0.0f, 60.0f}, CardViewBuilder::CARD_SIZE);
  holder->transform().SetLocalScale({2.4f, 2.4f, 1.0f});
  VestrelCardFace* face = CardViewBuilder::Build(scene, holder, "Enlarged Card");
  display->SetupCard(face, nullptr, nullptr);
  U::Label(U::Place(popup.body, "Locked", {0.5f, 0.0f}, {0.0f, 70.0f}, {640.0f, 80.0f}), U::Tr("id_card_locked"), 40.0f, GOLD);
  popup.root->SetActive(false);
  return display;
}

}  // namespace

// Expects a parent already in a scene, because the popups are created in that same scene on
// canvases of their own and not beneath the tab. deckList is made by the caller and just passed
// on, and back becomes the home button's action. The result gives the tab object and its deck
// display.
DeckTab::Built DeckTab::Build(GameObject* parent, DeckSelectionDisplay* deckList, std::function<void()> back) {
  engine::Scene& scene = parent->scene();
  Built built;
  built.tab = Stretched(parent, "Tab Decks");
  GameObject* cards = Stretched(built.tab, "Cards Canvas");
  U::Fill(cards, BACKGROUND, true);
  auto* deck = built.tab->AddComponent<DeckDisplay>();
  DeckDisplay::Parts parts;
  parts.deckSelectionDisplay = deckList;

  // The header: home, the deck tabs, the deck's name, count, power, card back and hero.
  Button(cards, "Home Button", "id_back_to_map", {-420.0f, -65.0f}, {220.0f, 100.0f}, WARN, back, 34.0f);
  // The third caption must stay third: its index 2 is DeckDisplay::TRIPLE_DOT_TAB_INDEX, the tab
  // that stands for the deck list and not for one deck.
  parts.textHeaders = MakeTabs(cards, "Deck Tabs", {110.0f, -65.0f}, 820.0f,
                               {U::Tr(LocalisedString("id_deck_number", 1.0f)), U::Tr(LocalisedString("id_deck_number", 2.0f)),
                                U::Tr("id_more_decks")});
  GameObject* nameObject = U::Place(cards, "Deck Name", {0.5f, 1.0f}, {-250.0f, -190.0f}, {540.0f, 90.0f});
  engine::Image* nameImage = U::Fill(nameObject, BAR, true);
  engine::Text* nameText = U::Label(nameObject, "", 44.0f, Color::White());
  auto* field = nameObject->AddComponent<engine::InputField>();
  field->SetTargetGraphic(nameImage);
  field->SetTextComponent(nameText);
  field->SetContentType(engine::InputField::ContentType::Name);
  field->SetCharacterLimit(20);
  parts.deckNameInputField = field;
  engine::Ref<DeckDisplay> deckRef(deck);
  // Raised when editing ends and not at each key press, so DeckDisplay judges a finished name. The
  // content type and the limit of 20 characters merely restrict what can be typed.
  field->onEndEdit.Add([deckRef](const std::string& text) {
    if (DeckDisplay* d = deckRef.get()) d->ValidateNewDeckName(text);
  });
  parts.amountInDeckText = U::Label(U::Place(cards, "Amount", {0.5f, 1.0f}, {80.0f, -170.0f}, {160.0f, 60.0f}), "", 44.0f, GOLD);
  GameObject* powerObject = U::Place(cards, "Power", {0.5f, 1.0f}, {80.0f, -225.0f}, {200.0f, 50.0f});
  U::Label(U::Place(powerObject, "Caption", {0.0f, 0.5f}, {50.0f, 0.0f}, {100.0f, 50.0f}), U::Tr("id_deck_power"), 30.0f);
  parts.powerText = U::Label(U::Place(powerObject, "Value", {0.0f, 0.5f}, {150.0f, 0.0f}, {100.0f, 50.0f}), "", 34.0f, GOLD);
  // The button has no caption, and its own image doubles as the picture of the chosen card back.
  // White is the neutral tint, so the picture keeps its colours.
  engine::Button* backButton = U::MakeButton(cards, "Card Back Button", {260.0f, -200.0f}, {100.0f, 140.0f}, Color::White(), nullptr,
                                             Call(deck, &DeckDisplay::ShowBacksideSelectionDisplay));
  parts.backsideSelectImage = backButton->gameObject().GetComponent<engine::Image>();
  // The same avatar button as the hero popup's and the hero screen's.
  parts.heroSelectButton = HeroSelectButton::Build(cards, "Hero Button", {0.0f, 0.0f}, 150.0f, false);
  // Replaces the position passed to Build, so that the avatar is anchored to the top centre like
  // the rest of the header.
  parts.heroSelectButton->gameObject().rectTransform()->PlaceByCenter({420.0f, -200.0f}, {150.0f, 150.0f}, {0.5f, 1.0f});

  // The deck's card row.
  GameObject* rowObject = U::Place(cards, "Deck Row", {0.5f, 1.0f}, {0.0f, -450.0f}, {1080.0f, 300.0f});
  rowObject->AddComponent<engine::RectMask>();
  GameObject* rowContent = U::Place(rowObject, "Row Content", {0.5f, 0.5f}, {}, {1080.0f, 300.0f});
  // Both holders stand at the row's origin: the gap is the mover's own x.
  GameObject* cardsParent = U::Place(rowContent, "Cards", {0.5f, 0.5f}, {}, {10.0f, 10.0f});
  GameObject* cardsMover = U::Place(rowContent, "Cards Mover", {0.5f, 0.5f}, {}, {10.0f, 10.0f});
  // With the same origin and the same scale, a local position means the same spot in either
  // holder, so a card can pass between them without a jump in place or size.
  for (GameObject* holder : {cardsParent, cardsMover}) holder->transform().SetLocalScale({ROW_CARD_SCALE, ROW_CARD_SCALE, 1.0f});
  HorizontalCardsDisplay::Parts rowParts;
  rowParts.cardsParent = cardsParent;
  rowParts.cardsMover = cardsMover;
  for (int i = 0; i < GameLimits::STANDARD_DECK_SIZE; ++i) {
    VestrelCardFace* face = CardViewBuilder::Build(scene, cardsParent, "Deck Card " + std::to_string(i + 1));
    face->transform().SetLocalPosition({ROW_FIRST_CARD_X + ROW_SPACING * static_cast<float>(i), 0.0f, 0.0f});
    // The row stores the card, where the collection and the expanded deck store the face. The list
    // is in row order, from left to right.
    rowParts.vestrelCards.push_back(face->card());
  }
  engine::Image* rowReceiver = U::Fill(Stretched(rowObject, "Receiver"), Color{0, 0, 0, 0}, true);
  auto* rowDrag = rowObject->AddComponent<HorizontalDragController>();
  // The controller moves the row's content, so both holders and the row buttons travel together
  // under the mask.
  rowDrag->Setup(rowContent, rowReceiver);
  rowDrag->SetReferenceMoverWidth(1080.0f);
  // Five cards count as visible, and each further one adds 250 * 0.72 = 180 units of travel to the
  // left. At the far limit the last card therefore stands where the fifth stands at rest, at about
  // x = 302. The deck size must not be below five, or the lower limit would rise above the upper.
  rowDrag->SetLimits(-(ROW_SPACING * ROW_CARD_SCALE) * (GameLimits::STANDARD_DECK_SIZE - 5), 0.0f);
  rowParts.dragController = rowDrag;
  GameObject* rowButtons = U::Place(rowContent, "Row Buttons", {0.0f, 0.5f}, {}, {10.0f, 10.0f});
  auto* row = rowObject->AddComponent<HorizontalCardsDisplay>();
  // Must be the spacing used to place the cards above, in the holders' own units and thus without
  // ROW_CARD_SCALE.
  row->_distanceBetweenCards = ROW_SPACING;
  row->_moveDistance = 240.0f;
  Button(rowButtons, "View", "id_view", {0.0f, 70.0f}, {150.0f, 70.0f}, BUTTON, Call(row, &HorizontalCardsDisplay::ViewSelectedCard), 30.0f);
  // The row is given this button by itself as well as the group, so it can treat Add differently
  // from View and Remove.
  rowParts.addButton = Button(rowButtons, "Add", "id_add", {0.0f, -10.0f}, {150.0f, 70.0f}, GOOD,
                              Call(row, &HorizontalCardsDisplay::AddSelectedCard), 30.0f);
  Button(rowButtons, "Remove", "id_remove", {0.0f, -90.0f}, {150.0f, 70.0f}, WARN,
         Call(row, &HorizontalCardsDisplay::RemoveSelectedCard), 30.0f);
  rowParts.buttons = rowButtons;
  // Hidden to begin with, since no card is selected when the tab is built.
  rowButtons->SetActive(false);
  row->Setup(rowParts);
  parts.horizontalCardsDisplay = row;

  // The function bar under the row, uncovered when the collection slides down.
  GameObject* functions = U::Place(cards, "Deck Functions", {0.5f, 1.0f}, {0.0f, -700.0f}, {1080.0f, 140.0f});
  U::Fill(functions, BAR);
  parts.randomizeButton = Button(functions, "Randomize", "id_randomize", {-420.0f, -70.0f}, {200.0f, 110.0f}, BUTTON,
                                 Call(deck, &DeckDisplay::Randomize), 32.0f);
  parts.deleteButton = Button(functions, "Delete", "id_clear_deck", {-210.0f, -70.0f}, {200.0f, 110.0f}, WARN,
                              Call(deck, &DeckDisplay::RemoveAll), 32.0f);
  // Stands exactly on the Delete button. DeckDisplay holds both and must show one at a time, or
  // the later one covers the other.
  parts.undoButton = Button(functions, "Undo", "id_undo", {-210.0f, -70.0f}, {200.0f, 110.0f}, GOOD,
                            Call(deck, &DeckDisplay::Undo), 32.0f);
  parts.copyButton = Button(functions, "Copy", "id_copy", {0.0f, -70.0f}, {200.0f, 110.0f}, TAB, Call(deck, &DeckDisplay::Copy), 32.0f);
  parts.pasteButton = Button(functions, "Paste", "id_paste", {210.0f, -70.0f}, {200.0f, 110.0f}, TAB, Call(deck, &DeckDisplay::Paste), 32.0f);
  parts.expandButton = Button(functions, "Expand", "id_expand", {420.0f, -70.0f}, {200.0f, 110.0f}, TAB,
                              Call(deck, &DeckDisplay::ShowExpandedDeckDisplay), 32.0f);

  // The collection panel.
  GameObject* panel = U::Place(cards, "Collection", {0.5f, 1.0f}, {0.0f, -1260.0f}, {1080.0f, 1320.0f});
  // The panel is 1320 high around -1260, so its top edge is at -600, just where the card row ends.
  // The function bar spans -630 to -770 and is therefore covered while the panel is up.
  U::Fill(panel, PANEL, true);
  auto* collection = panel->AddComponent<CardCollectionDisplay>();
  CardCollectionDisplay::Parts collectionParts;
  collectionParts.deckFunctions = functions;
  collectionParts.textHeaders = MakeTabs(panel, "Kind Tabs", {-90.0f, -60.0f}, 900.0f,
                                         {U::Tr("id_creatures"), U::Tr("id_spells"), U::Tr("id_counters")});
  // gameObject() returns a reference, so the leading & takes the address of the button's object,
  // not of the button. Hide and Show share one spot, and the collection gets both objects to
  // switch between them.
  collectionParts.hideButton = &Button(panel, "Hide", "id_collection_down", {480.0f, -60.0f}, {110.0f, 100.0f}, TAB,
                                       Call(collection, &CardCollectionDisplay::Hide), 30.0f)->gameObject();
  collectionParts.showButton = &Button(panel, "Show", "id_collection_up", {480.0f, -60.0f}, {110.0f, 100.0f}, GOOD,
                                       Call(collection, &CardCollectionDisplay::Show), 30.0f)->gameObject();
  collectionParts.cardTypeName = LocalisedLabel(U::Place(panel, "Kind Name", {0.5f, 1.0f}, {-300.0f, -160.0f}, {400.0f, 70.0f}),
                                                "id_creatures", 44.0f, GOLD);
  collectionParts.amountCollectedText = U::Label(U::Place(panel, "Collected", {0.5f, 1.0f}, {0.0f, -160.0f}, {200.0f, 70.0f}), "", 40.0f);
  // One popup serves two holders: the collection for its filter and sort choices, and the deck
  // display for opening it.
  FilterAndSortDisplay* filter = BuildFilterPopup(scene);
  collectionParts.filterAndSortDisplay = filter;
  parts.filterAndSortDisplay = filter;
  Button(panel, "Filter Button", "id_filter_and_sort", {330.0f, -160.0f}, {360.0f, 80.0f}, BUTTON,
         Call(deck, &DeckDisplay::ShowFilterAndSortDisplay), 32.0f);

  GameObject* view = U::Place(panel, "Grid View", {0.5f, 1.0f}, {0.0f, -760.0f}, {1080.0f, 1100.0f});
  view->AddComponent<engine::RectMask>();
  GameObject* content = U::Place(view, "Grid", {0.5f, 1.0f}, {0.0f, -550.0f}, {1080.0f, 1100.0f});
  // One set of card views serves the three kinds, so it is sized for the largest. If the kinds had
  // 40, 25 and 12 cards and the base amount were lower, 40 views would be built. The library must
  // be filled before Build, as the counts are read once, here.
  std::size_t largest = CardCollectionDisplay::BASE_CARD_AMOUNT;
  for (CardType kind : {CardType::Creature, CardType::Spell, CardType::Counter}) {
    largest = std::max(largest, SOLibrary::GetAllCardSOs(kind).size());
  }
  for (std::size_t i = 0; i < largest; ++i) {
    // The views stand in the grid itself (its centre is their origin): the scroll room is read from
    // their positions.
    VestrelCardFace* face = CardViewBuilder::Build(scene, content, "Collection Card " + std::to_string(i + 1));
    face->transform().SetLocalScale({GRID_CARD_SCALE, GRID_CARD_SCALE, 1.0f});
    // The remainder is cast to int before 1 is taken off, because an unsigned 0 - 1 would wrap
    // round. The columns stand at -330, 0 and 330. In y, 550 is the content's top edge and 190 the
    // drop to the first row's centre, so i = 4 lands in the middle column at 550 - 190 - 360 = 0.
    face->transform().SetLocalPosition({GRID_COLUMN * static_cast<float>(static_cast<int>(i % GRID_COLUMNS) - 1),
                                        550.0f - 190.0f - GRID_ROW * static_cast<float>(i / GRID_COLUMNS), 0.0f});
    collectionParts.vestrelCards.push_back(face);
  }
  // A child of the scrolling content, so the buttons move with the cards, and created after them
  // so that they lie on top.
  GameObject* buttons = U::Place(content, "Card Buttons", {0.5f, 0.5f}, {}, {10.0f, 10.0f});
  Button(buttons, "View", "id_view", {0.0f, 40.0f}, {180.0f, 80.0f}, BUTTON, Call(collection, &CardCollectionDisplay::ViewSelectedCard), 32.0f);
  collectionParts.addButton = Button(buttons, "Add", "id_add", {0.0f, -60.0f}, {180.0f, 80.0f}, GOOD,
                                     Call(collection, &CardCollectionDisplay::AddSelectedCard), 32.0f);
  collectionParts.buttons = buttons;
  buttons->SetActive(false);
  engine::Image* receiver = U::Fill(Stretched(view, "Receiver"), Color{0, 0, 0, 0}, true);
  auto* drag = view->AddComponent<DragController>();
  drag->Setup(content, receiver);
  // The grid rests with its top at the view's top (its centre 550 below); the collection adds the room
  // its cards need below.
  drag->SetReferenceMoverHeight(1100.0f);
  drag->SetLimits(-550.0f, -550.0f);
  collectionParts.dragController = drag;

  // The screens the tab opens.
  SimpleCardDisplay* enlarged = BuildEnlargedCard(scene);
  engine::Ref<SimpleCardDisplay> enlargedRef(enlarged);
  // A face that holds no card opens nothing.
  collection->openSimpleCardDisplay = [enlargedRef](VestrelCardFace& face) {
    if (SimpleCardDisplay* d = enlargedRef.get(); d != nullptr && face.card() != nullptr) d->Show(*face.card());
  };
  // Progress changed in the editor (a level, an effect): the collection and the row redraw.
  const auto refresh = [deckRef] {
    if (DeckDisplay* d = deckRef.get()) d->SetUI();
  };
  // Must be set before the next statement, which copies this function into the row. Row and
  // collection thus share one editor popup, and closing it refreshes the tab whichever of them
  // opened it.
  collection->openCardEditor = BuildCardEditorPopup(scene, refresh);
  row->openCardEditor = [open = collection->openCardEditor](VestrelCard& card) {
    // The editor is opened by the card's object name; a view without card data is skipped.
    if (card.cardSO() != nullptr) open(card.cardSO()->objectName());
  };
  collection->Setup(collectionParts);
  parts.cardCollectionDisplay = collection;
  parts.cardBacksideSelectionDisplay = BuildBacksPopup(scene);
  parts.expandedDeckDisplay = BuildExpandedDeck(scene, cards);
  // Comes last because Setup takes the finished Parts. The row and the collection have had their
  // own Setup by now, so the deck display receives components that are ready to use.
  deck->Setup(parts);
  built.deckDisplay = deck;
  return built;
}

// Joins the deck display to a hero popup built elsewhere. The request has a single listener, so a
// second call replaces the first popup. If the popup has been destroyed, a request does nothing.
void DeckTab::ConnectHeroPopup(DeckDisplay& deckDisplay, HeroInDeckSelectionDisplay* heroPopup) {
  engine::Ref<HeroInDeckSelectionDisplay> popupRef(heroPopup);
  engine::Ref<DeckDisplay> deckRef(&deckDisplay);
  deckDisplay.HeroInDeckSelectionRequested = [popupRef, deckRef](int deckNr) {
    if (HeroInDeckSelectionDisplay* popup = popupRef.get()) {
      // The popup receives the deck number and an action to run after a change, so it can have the
      // hero button redrawn without knowing DeckDisplay.
      popup->Open(deckNr, [deckRef] {
        if (DeckDisplay* d = deckRef.get()) d->SetHeroSelectButtonUI();
      });
    }
  };
}

}  // namespace vestrel
