/*
 * Lays out the hero screens in code: a popup for choosing a deck's hero, the full hero editor, and
 * the badge on the map tab that opens that editor. Each builder creates the widgets first and then
 * hands them to a display component, which holds the behaviour; little more than layout and click
 * wiring is decided here. Clicks reach the displays through Ref handles that are checked before
 * use. The editor has to exist before the badge, which takes it as an argument. The popup and the
 * editor are both left switched off when their builders return.
 */
#include "game/scenes/HeroScreens.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/cards/HeroSO.h"
#include "game/general/SOLibrary.h"
#include "game/localisation/LocalisedString.h"
#include "game/scenes/HeroScreenParts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/general/GlobalSettingsSO.h"
#include "game/localisation/TextLocalizerUI.h"
#include "game/ui/ExitButton.h"
#include "game/ui/HeroDisplay.h"
#include "game/ui/HeroEditor.h"
#include "game/ui/PalaceTab.h"
#include "game/ui/general/ExpGainedPopup.h"
#include "game/ui/general/FadePanel.h"
#include "game/ui/general/PurchaseButton.h"
#include "game/ui/general/Resource.h"
#include "game/ui/general/ScreenCanvas.h"
#include "game/ui/general/UpgradeResultDisplay.h"
#include "game/ui/HeroInDeckSelectionDisplay.h"
#include "game/ui/general/HeroSelectButton.h"
#include "game/ui/general/TextButton.h"

namespace vestrel {

namespace {

using engine::GameObject;
using namespace hub;

constexpr int DECK_HERO_POPUP_SORTING = 22;  // over the deck editor and the item popup
constexpr int HERO_SCREEN_SORTING = 12;  // over the home tabs, under the popups it may open
constexpr float HERO_BUTTON_SIZE = 200.0f;

// Buttons in rows of four, centred.
engine::Vector2 GridPosition(std::size_t i, std::size_t count, float top, float step) {
  // Indices fill a row from left to right before starting the next, so index 5 lands in row 1,
  // second from the left.
  const std::size_t row = i / 4;
  // The last row may hold fewer than four. The index must be below count: then row * 4 is also
  // below count and the unsigned subtraction cannot wrap around.
  const std::size_t inRow = std::min<std::size_t>(4, count - row * 4);
  // Shifts the column by half the row's width so that short rows are centred too. With a step of
  // 230 a full row sits at -345, -115, 115 and 345, while a last row of two sits at -115 and 115.
  const float x = (static_cast<float>(i % 4) - (static_cast<float>(inRow) - 1.0f) / 2.0f) * step;
  // The y runs downwards from top, one step for each row. With top -580 and step 230, row 1 lies
  // at -810.
  return {x, top - static_cast<float>(row) * step};
}

}  // namespace

HeroInDeckSelectionDisplay* BuildHeroInDeckPopup(engine::Scene& scene) {
  const std::vector<const HeroSO*> heroes = SOLibrary::GetAllHeroSOs();
  // Rounds up to whole rows: 4 heroes need one row, 5 need two, and an empty list needs none.
  const int rows = static_cast<int>((heroes.size() + 3) / 4);
  // The height grows by the same 230 that the grid below uses as its step. Two rows give 620 + 460
  // = 1080; the last row is centred at -810 and its buttons end at -910, which leaves 170 for the
  // close button. That remainder is the same for one row or more, as long as both numbers change
  // together.
  Popup popup = MakePopup(scene, DECK_HERO_POPUP, DECK_HERO_POPUP_SORTING,
                          {960.0f, 620.0f + static_cast<float>(rows) * 230.0f});
  Localised(Place(popup.body, "Title", {0.5f, 1.0f}, {0.0f, -70.0f}, {900.0f, 90.0f}),
            LocalisedString("id_deck_hero"), 56.0f, INK);
  Localised(Place(popup.body, "Dynamic Text", {0.5f, 1.0f}, {0.0f, -150.0f}, {900.0f, 60.0f}),
            LocalisedString("id_deck_hero_dynamic"), 34.0f, INK);
  // This button is never given a hero, unlike the ones in the loop, and goes to the display
  // separately from them. It also does not depend on a purchase.
  HeroSelectButton* dynamic = MakeHeroSelectButton(popup.body, DECK_HERO_DYNAMIC_BUTTON, {0.0f, 0.0f},
                                                   HERO_BUTTON_SIZE, false);
  // The button is created without an anchor of its own, so it is placed again here against the
  // body's top edge. The body's height depends on the number of heroes, and a position measured
  // from its middle would drift as rows are added.
  dynamic->gameObject().rectTransform()->PlaceByCenter({0.0f, -280.0f}, {HERO_BUTTON_SIZE, HERO_BUTTON_SIZE},
                                                       {0.5f, 1.0f});
  Localised(Place(popup.body, "Fixed Text", {0.5f, 1.0f}, {0.0f, -430.0f}, {900.0f, 60.0f}),
            LocalisedString("id_deck_hero_fixed"), 34.0f, INK);
  std::vector<HeroSelectButton*> fixed;
  for (std::size_t i = 0; i < heroes.size(); ++i) {
    const std::string name = "Hero " + heroes[i]->objectName();
    // The final true makes a hero's button pressable only once that hero has been purchased. The
    // hero editor passes false for the same argument.
    HeroSelectButton* button = MakeHeroSelectButton(popup.body, name.c_str(), {0.0f, 0.0f}, HERO_BUTTON_SIZE, true);
    button->gameObject().rectTransform()->PlaceByCenter(GridPosition(i, heroes.size(), -580.0f, 230.0f),
                                                        {HERO_BUTTON_SIZE, HERO_BUTTON_SIZE}, {0.5f, 1.0f});
    button->SetHero(heroes[i]);
    fixed.push_back(button);
  }
  auto* display = popup.root->AddComponent<HeroInDeckSelectionDisplay>();
  display->Setup(popup.root, popup.backdrop);
  display->SetParts(popup.animation, dynamic, fixed);
  // The close button's callback keeps this handle rather than the bare pointer, so a click does
  // nothing if the display no longer exists.
  engine::Ref<HeroInDeckSelectionDisplay> ref(display);
  TextButton* close = MakeTextButton(popup.body, "Close", LocalisedString("id_close"), {0.5f, 0.0f}, {0.0f, 80.0f},
                                     {320.0f, 100.0f}, BAR,
                                     [ref] { if (HeroInDeckSelectionDisplay* d = ref.get()) d->Close(); });
  close->gameObject().AddComponent<ExitButton>()->Setup(close->button());
  // Switched off last, with all parts set. Switching the root on again is what plays the opening,
  // because MakePopup sets the animation to show on enable.
  popup.root->SetActive(false);
  return display;
}

HeroEditor* BuildHeroEditor(engine::Scene& scene) {
  GameObject* root = MakeScreenCanvas(scene, HERO_SCREEN, engine::Vector2{1080.0f, 1920.0f}, HERO_SCREEN_SORTING);
  GameObject* backdropObject = Stretched(root, "Backdrop");
  engine::Image* backdropImage = Fill(backdropObject, engine::Color{0.0f, 0.0f, 0.0f, 0.75f}, true);
  // Starts disabled for the same reason as in MakePopup: the panel darkens only from hidden. There
  // is no PopupBackground on this screen, so the panel itself is told to darken when enabled.
  backdropImage->SetEnabled(false);
  auto* backdrop = backdropObject->AddComponent<FadePanel>();
  backdrop->Setup(backdropImage, /*darkenOnEnable=*/true, false);
  GameObject* ui = Stretched(root, "UI");
  // The offsets pull the stretched panel in by 30 at the sides and 60 at the top and bottom. At
  // the reference size that leaves 1020 by 1800 for everything placed inside it.
  ui->rectTransform()->SetOffsetMin({30.0f, 60.0f});
  ui->rectTransform()->SetOffsetMax({-30.0f, -60.0f});
  Fill(ui, PANEL, true);
  Localised(Place(ui, "Title", {0.5f, 1.0f}, {-120.0f, -80.0f}, {700.0f, 110.0f}), LocalisedString("id_heroes"), 72.0f,
            INK);
  GameObject* counter = Place(ui, "Counter", {1.0f, 1.0f}, {-170.0f, -80.0f}, {260.0f, 96.0f});
  Fill(counter, BAR);
  engine::Image* counterIcon = Fill(Place(counter, "Icon", {0.0f, 0.5f}, {48.0f, 0.0f}, {76.0f, 76.0f}),
                                    engine::Color::White());
  counterIcon->SetPreserveAspect(true);
  engine::Text* counterText = Label(Place(counter, "Amount", {0.5f, 0.5f}, {40.0f, 0.0f}, {170.0f, 80.0f}), 42.0f,
                                    engine::Color::White());
  auto* resource = counter->AddComponent<Resource>();
  resource->Setup(counterText, counterIcon, SOLibrary::gold(), nullptr);

  // The hero selection: the hero shown, its skill, select or buy, and every hero's button.
  GameObject* selection = Stretched(ui, "Hero Selection");
  engine::Image* heroImage = Fill(Place(selection, "Hero", {0.5f, 1.0f}, {0.0f, -430.0f}, {560.0f, 560.0f}),
                                  engine::Color::White());
  heroImage->SetPreserveAspect(true);
  engine::Text* heroName = Label(Place(selection, "Name", {0.5f, 1.0f}, {0.0f, -760.0f}, {900.0f, 90.0f}), 64.0f, INK);
  TextLocalizerUI* skill = Localised(Place(selection, "Skill", {0.5f, 1.0f}, {0.0f, -870.0f}, {900.0f, 130.0f}),
                                     LocalisedString(), 36.0f, INK);
  // Added well before its Setup because the button callbacks below need a handle to it. The parts
  // it works with are collected on the way and handed over at the end.
  auto* display = root->AddComponent<HeroEditor>();
  engine::Ref<HeroEditor> ref(display);
  TextButton* select = MakeTextButton(selection, "Select", LocalisedString("id_select"), {0.5f, 1.0f},
                                      {0.0f, -1010.0f}, {400.0f, 120.0f}, GREEN,
                                      [ref] { if (HeroEditor* e = ref.get()) e->Select(); });
  // Buy takes exactly the place and size of Select, so the two cover each other when both are on.
  // The editor receives both; this function does not choose between them.
  GameObject* buy = Place(selection, "Buy", {0.5f, 1.0f}, {0.0f, -1010.0f}, {400.0f, 120.0f});
  engine::Image* buyImage = Fill(buy, ACCENT, true);
  auto* buyButton = buy->AddComponent<engine::Button>();
  buyButton->SetTargetGraphic(buyImage);
  engine::Image* priceIcon = Fill(Place(buy, "Icon", {0.0f, 0.5f}, {65.0f, 0.0f}, {84.0f, 84.0f}), engine::Color::White());
  priceIcon->SetPreserveAspect(true);
  engine::Text* priceText = Label(Place(buy, "Price", {0.5f, 0.5f}, {45.0f, 0.0f}, {280.0f, 110.0f}), 52.0f,
                                  engine::Color::White());
  auto* purchase = buy->AddComponent<PurchaseButton>();
  purchase->Setup(buyButton, nullptr);
  purchase->SetupPrice(priceIcon, priceText, false);
  const std::vector<const HeroSO*> heroes = SOLibrary::GetAllHeroSOs();
  std::vector<HeroSelectButton*> buttons;
  for (std::size_t i = 0; i < heroes.size(); ++i) {
    const std::string name = "Hero " + heroes[i]->objectName();
    // The false keeps heroes that are not yet purchased pressable, since this is the screen that
    // also offers the purchase.
    HeroSelectButton* button = MakeHeroSelectButton(selection, name.c_str(), {0.0f, 0.0f}, 190.0f, false);
    // The panel does not grow with the number of heroes, unlike the deck popup. Rows are centred
    // 1220 and 1435 below the top; a third would be at 1650, level with the buttons at the bottom
    // of the 1800 high panel.
    button->gameObject().rectTransform()->PlaceByCenter(GridPosition(i, heroes.size(), -1220.0f, 215.0f),
                                                        {190.0f, 190.0f}, {0.5f, 1.0f});
    button->SetHero(heroes[i]);
    buttons.push_back(button);
  }
  // Sits in the same spot as the "Heroes" button of the level information, so the two tabs are
  // switched back and forth from one place.
  MakeTextButton(selection, "Level Info", LocalisedString("id_hero_level_info"), {0.5f, 0.0f}, {-230.0f, 90.0f},
                 {420.0f, 110.0f}, BAR, [ref] { if (HeroEditor* e = ref.get()) e->ShowExtraInfoTab(); });

  // The level information: what the hero level gives now and at the next level.
  GameObject* extra = Stretched(ui, "Level Information");
  TextLocalizerUI* level = Localised(Place(extra, "Level", {0.5f, 1.0f}, {0.0f, -300.0f}, {900.0f, 110.0f}),
                                     LocalisedString(), 72.0f, INK);
  engine::Text* exp = Label(Place(extra, "Experience", {0.5f, 1.0f}, {0.0f, -420.0f}, {900.0f, 80.0f}), 48.0f, INK);
  Localised(Place(extra, "Life Title", {0.5f, 1.0f}, {0.0f, -560.0f}, {900.0f, 70.0f}),
            LocalisedString("id_hero_life_points"), 44.0f, INK);
  GameObject* lifeRow = Place(extra, "Life Points", {0.5f, 1.0f}, {0.0f, -660.0f}, {600.0f, 100.0f});
  engine::Text* lifeNow = Label(Place(lifeRow, "Now", {0.5f, 0.5f}, {-200.0f, 0.0f}, {180.0f, 100.0f}), 64.0f, INK);
  GameObject* arrow = Place(lifeRow, "Arrow", {0.5f, 0.5f}, {0.0f, 0.0f}, {120.0f, 100.0f});
  Localised(arrow, LocalisedString("id_arrow_right"), 64.0f, INK);
  engine::Text* lifeNext = Label(Place(lifeRow, "Next", {0.5f, 0.5f}, {200.0f, 0.0f}, {180.0f, 100.0f}), 64.0f, GREEN);
  // Gets both numbers, the arrow between them and the two colours, so the whole life points row is
  // driven by this one component.
  auto* life = lifeRow->AddComponent<UpgradeResultDisplay>();
  life->Setup(lifeNow, lifeNext, arrow, INK, GREEN, false);
  TextLocalizerUI* extraText = Localised(Place(extra, "Text", {0.5f, 1.0f}, {0.0f, -860.0f}, {900.0f, 240.0f}),
                                         LocalisedString(), 38.0f, INK);
  MakeTextButton(extra, "Heroes", LocalisedString("id_heroes"), {0.5f, 0.0f}, {-230.0f, 90.0f}, {420.0f, 110.0f}, BAR,
                 [ref] { if (HeroEditor* e = ref.get()) e->ShowHeroSelectionTab(); });
  // Both tabs fill the same area, so one has to be off. The screen starts on the hero selection.
  extra->SetActive(false);

  // Placed on the panel and not in a tab, so it stays available whichever tab is shown. It calls
  // the same ShowOrHide toggle as the map badge.
  TextButton* close = MakeTextButton(ui, "Close", LocalisedString("id_close"), {0.5f, 0.0f}, {230.0f, 90.0f},
                                     {420.0f, 110.0f}, ACCENT, [ref] { if (HeroEditor* e = ref.get()) e->ShowOrHide(); });
  (void)close;

  display->Setup(root, backdrop);
  HeroEditor::Parts parts;
  parts.heroImage = heroImage;
  parts.heroName = heroName;
  parts.skillDescription = skill;
  parts.heroLevelText = level;
  parts.extraInfoText = extraText;
  parts.expText = exp;
  parts.lifePointsUpgradeDisplay = life;
  parts.purchaseButton = purchase;
  parts.selectButton = select;
  parts.heroSelectionTab = selection;
  parts.extraInfoTab = extra;
  parts.ui = ui;
  parts.heroSelectButtons = buttons;
  parts.goldResource = resource;
  display->SetParts(parts);
  // The search runs once, at build time. The palace tab must already be in the scene when this
  // function is called, or the editor is not given it.
  display->SetPalaceTab(scene.FindObjectOfType<PalaceTab>(true));
  root->SetActive(false);
  return display;
}

// The badge only reads as a summary and a way in: a tap toggles the editor. With no editor behind
// the handle the tap does nothing.
HeroDisplay* BuildHeroBadge(GameObject* mapTab, HeroEditor* heroEditor) {
  // Between the event buttons at the left and the daily buttons at the right, under the top bar.
  GameObject* badge = Place(mapTab, HERO_BADGE, {0.5f, 1.0f}, {20.0f, -250.0f}, {400.0f, 160.0f});
  engine::Image* background = Fill(badge, engine::Color{0.18f, 0.14f, 0.12f, 0.85f}, true);
  auto* button = badge->AddComponent<engine::Button>();
  button->SetTargetGraphic(background);
  // The golden frame is 140 wide and the avatar on it 126, which leaves a border of 7 on each
  // side. The level mark hangs on the frame's lower right corner and moves with it.
  GameObject* avatarFrame = Place(badge, "Avatar Frame", {0.0f, 0.5f}, {78.0f, 0.0f}, {140.0f, 140.0f});
  Fill(avatarFrame, GOLDEN);
  engine::Image* avatar = Fill(Place(avatarFrame, "Avatar", {0.5f, 0.5f}, {0.0f, 0.0f}, {126.0f, 126.0f}),
                               engine::Color::White());
  avatar->SetPreserveAspect(true);
  GameObject* levelObject = Place(avatarFrame, "Level", {1.0f, 0.0f}, {-10.0f, 10.0f}, {64.0f, 64.0f});
  Fill(levelObject, ACCENT);
  engine::Text* levelText = Label(levelObject, 36.0f, engine::Color::White());
  engine::Text* name = Label(Place(badge, "Display Name", {0.0f, 0.5f}, {275.0f, 32.0f}, {230.0f, 60.0f}), 34.0f,
                             engine::Color::White(), engine::HorizontalAlignment::Left);
  GameObject* barBack = Place(badge, "Experience", {0.0f, 0.5f}, {275.0f, -28.0f}, {230.0f, 34.0f});
  Fill(barBack, engine::Color{0.35f, 0.29f, 0.26f, 1.0f});
  engine::Image* bar = Fill(Stretched(barBack, "Fill"), GOLDEN);
  // As a filled image the bar shows progress by its horizontal fill amount, while its rectangle
  // keeps the full width of the track.
  bar->SetType(engine::Image::Type::Filled);
  bar->SetFillMethod(engine::Image::FillMethod::Horizontal);
  GameObject* popupObject = Place(badge, "Experience Gained", {0.0f, 0.5f}, {330.0f, -62.0f}, {140.0f, 44.0f});
  engine::Text* popupText = Label(popupObject, 34.0f, GOLDEN);
  auto* popup = popupObject->AddComponent<ExpGainedPopup>();
  // The popup and the HeroDisplay below are given the same bar, so a change to how one of them
  // fills it also affects the other.
  popup->Setup(popupText, bar);
  auto* display = badge->AddComponent<HeroDisplay>();
  display->Setup({avatar, levelText, name, bar, popup});
  engine::Ref<HeroEditor> editor(heroEditor);
  button->onClick.Add([editor] { if (HeroEditor* e = editor.get()) e->ShowOrHide(); });
  return display;
}

}  // namespace vestrel
