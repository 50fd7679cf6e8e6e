/*
 * Builds one scene out of the shared widgets, wiring each by hand. RegisterWidgetGallery gives the
 * scene manager a builder, BuildWidgetGallery makes the systems, the canvas and the safe area, and
 * the helpers above it each add one band of widgets to that safe area. The helpers follow one
 * pattern: create the objects, add the component, then pass it its parts through Setup before
 * setting any state. They share no variables, only the parent object, and the bands keep apart by
 * fixed offsets from its top or bottom edge.
 */
#include "app/WidgetGallery.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/SafeAreaInset.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/app/AppServices.h"
#include "game/general/SOLibrary.h"
#include "game/localisation/TextLocalizerUI.h"
#include "game/scenes/ShellScenes.h"
#include "game/sfx/SfxPlayer.h"
#include "game/ui/general/ButtonHeaders.h"
#include "game/ui/general/CheckBox.h"
#include "game/ui/general/Header.h"
#include "game/ui/general/HeaderButton.h"
#include "game/ui/general/HexColor.h"
#include "game/ui/general/KeyInputHandler.h"
#include "game/ui/general/OfflineText.h"
#include "game/ui/general/ProgressBar.h"
#include "game/ui/general/PurchaseButton.h"
#include "game/ui/general/Resource.h"
#include "game/ui/general/ResourceGainedAnimation.h"
#include "game/ui/general/ScreenCanvas.h"
#include "game/ui/general/SortButton.h"
#include "game/ui/general/StarIcon.h"
#include "game/ui/general/TaskDisplayBackground.h"
#include "game/ui/general/TextHeaders.h"
#include "game/ui/general/TimeFrame.h"
#include "game/ui/general/UiParts.h"

namespace vestrel {

namespace {

using engine::Color;
using engine::GameObject;
using engine::HorizontalAlignment;
using engine::Vector2;
using engine::VerticalAlignment;

// The row count and the pitch from one row's top to the next. The content height in TaskList is
// worked out from both, so changing either keeps the scroll range right.
constexpr int ROWS = 20;
constexpr float ROW_HEIGHT = 130.0f;

using ui_parts::Fill;
using ui_parts::Place;

// A UiParts label over the whole parent, with a fixed text.
engine::Text* Label(GameObject* parent, const std::string& text, float size, Color color = Color::White(),
                    HorizontalAlignment align = HorizontalAlignment::Center) {
  engine::Text* label = ui_parts::Label(ui_parts::Stretched(parent, "Label"), size, color, align);
  label->SetText(text);
  return label;
}

// The counter and its gain animation are siblings at the same position and size, so the animation
// can be switched on and off without touching the counter. The item name serves twice, as the
// object's name and as the key for the definition in SOLibrary.
void ResourceCounter(GameObject* parent, const char* item, Vector2 position, Color color) {
  GameObject* counter = Place(parent, item, {0.5f, 1.0f}, position, {300.0f, 90.0f});
  Fill(counter, HexColor("#22303F"));
  Fill(Place(counter, "Icon", {0.0f, 0.5f}, {50.0f, 0.0f}, {60.0f, 60.0f}), color);
  engine::Text* amount = Label(counter, "", 48.0f);
  // Moves the left edge of the amount in by 60, which leaves a box 240 wide and shifts the centred
  // number 30 to the right, away from the icon.
  amount->rectTransform()->SetOffsetMin({60.0f, 0.0f});
  GameObject* gain = Place(parent, "Gain", {0.5f, 1.0f}, position, {300.0f, 90.0f});
  GameObject* moving = parent->scene().CreateUIObject("Moving", gain);
  auto* animation = gain->AddComponent<ResourceGainedAnimation>();
  animation->Setup(moving, Label(moving, "", 40.0f, HexColor("#7BD389")), nullptr);
  // Hidden once its parts are set; the object is then handed to Resource, which gets it as its
  // last part.
  gain->SetActive(false);
  // A definition the content does not hold leaves the counter at 0.
  counter->AddComponent<Resource>()->Setup(amount, nullptr, SOLibrary::GetItemSO(item), gain);
}

void TextTabs(GameObject* parent) {
  // The bar's background spans the safe area on wide screens; the headers keep their layout width.
  GameObject* strip = Place(parent, "Tab Strip", {0.5f, 1.0f}, {0.0f, -205.0f}, {0.0f, 110.0f});
  // With the anchors on both sides of the parent, the width of 0 given above means no difference
  // from the parent's width, so the strip fills it.
  strip->rectTransform()->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  Fill(strip, HexColor("#2E4057"));
  GameObject* bar = Place(parent, "Tabs", {0.5f, 1.0f}, {0.0f, -205.0f}, {1080.0f, 110.0f});
  GameObject* title = Place(bar, "Title Bar", {0.5f, 0.5f}, {}, {1080.0f, 110.0f});
  std::vector<Header*> headers;
  for (const char* name : {"Cards", "Items", "Shop"}) {
    // All three headers start at the centre of the bar; SetHeaderPositions spreads them once the
    // whole list is known.
    GameObject* object = Place(bar, name, {0.5f, 0.5f}, {}, {300.0f, 90.0f});
    GameObject* selected = Place(object, "Selected", {0.5f, 0.5f}, {}, {0.0f, 0.0f});
    selected->rectTransform()->Stretch();
    Fill(selected, HexColor("#4F6D7A"));
    auto* header = object->AddComponent<Header>();
    header->Setup(selected, Label(object, name, 46.0f));
    headers.push_back(header);
  }
  auto* tabs = bar->AddComponent<TextHeaders>();
  tabs->Setup(title, headers);
  tabs->SetHeaderPositions();
}

// A masked window 630 high over a taller content object. The rows hang from the top of the
// content, and the ScrollView added at the end moves that content behind the mask.
void TaskList(GameObject* parent) {
  GameObject* view = Place(parent, "Task List", {0.5f, 1.0f}, {0.0f, -705.0f}, {960.0f, 630.0f});
  Fill(view, HexColor("#1B2631"), true);
  view->AddComponent<engine::RectMask>();
  GameObject* content = parent->scene().CreateUIObject("Content", view);
  engine::RectTransform* rect = content->rectTransform();
  rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  // A pivot on the top edge makes position 0 show the first row, and makes the content grow
  // downwards when its height changes.
  rect->SetPivot({0.5f, 1.0f});
  // 20 rows of 130 plus the 10 above the first row make 2610, so 1980 of it lies outside the 630
  // high window and has to be scrolled to.
  rect->SetSizeDelta({0.0f, ROW_HEIGHT * ROWS + 10.0f});
  rect->SetAnchoredPosition({0.0f, 0.0f});
  for (int i = 0; i < ROWS; ++i) {
    GameObject* row = parent->scene().CreateUIObject("Task", content);
    engine::RectTransform* rowRect = row->rectTransform();
    rowRect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rowRect->SetPivot({0.5f, 1.0f});
    // Each row is 116 high in a pitch of 130, which leaves a gap of 14, and is 30 narrower than
    // the content.
    rowRect->SetSizeDelta({-30.0f, ROW_HEIGHT - 14.0f});
    // Tops run from -10 for row 0 to -2480 for row 19, whose lower edge at -2596 still lies inside
    // the content's 2610.
    rowRect->SetAnchoredPosition({0.0f, -10.0f - ROW_HEIGHT * static_cast<float>(i)});
    engine::Image* background = Fill(row, i % 2 == 0 ? HexColor("#34495E") : HexColor("#2C3E50"), true);
    engine::Text* description = Label(row, "Win " + std::to_string(i + 2) + " battles", 38.0f, Color::White(),
                                      HorizontalAlignment::Left);
    // Keeps the lowest 40 of the row free for the progress bar.
    description->rectTransform()->SetOffsetMin({30.0f, 40.0f});
    row->AddComponent<TaskDisplayBackground>()->Setup(background, description);
    for (int s = 0; s < 3; ++s) {
      // The three stars sit at -170, -115 and -60 from the row's right edge.
      GameObject* star = Place(row, "Star", {1.0f, 0.5f}, {-170.0f + 55.0f * static_cast<float>(s), 22.0f},
                               {46.0f, 46.0f});
      GameObject* empty = Place(star, "Empty", {0.5f, 0.5f}, {}, {46.0f, 46.0f});
      Fill(empty, HexColor("#566573"));
      GameObject* filled = Place(star, "Filled", {0.5f, 0.5f}, {}, {46.0f, 46.0f});
      Fill(filled, HexColor("#F4D03F"));
      auto* icon = star->AddComponent<StarIcon>();
      icon->Setup(empty, filled);
      // Rows cycle through 0, 1, 2 and 3 filled stars: row 2 fills the first two, and row 4 starts
      // again with none. Every star count is thus on view within four rows.
      icon->SetFilled(s < i % 4);
    }
    GameObject* bar = Place(row, "Progress", {0.0f, 0.0f}, {330.0f, 30.0f}, {600.0f, 30.0f});
    Fill(bar, HexColor("#17202A"));
    GameObject* fillObject = parent->scene().CreateUIObject("Fill", bar);
    fillObject->rectTransform()->Stretch();
    engine::Image* fill = Fill(fillObject, HexColor("#48C9B0"));
    // The image covers the whole bar and is cut off horizontally by its fill amount, so its
    // rectangle stays the same whatever the progress.
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    engine::Text* caption = Label(bar, "", 26.0f);
    auto* progress = bar->AddComponent<ProgressBar>();
    progress->Setup(fill, caption);
    // Sample progress towards the i + 2 battles of the description: row 2 shows 2 / 4, row 3 shows
    // 4 / 5. The remainder is below i + 2, so no row is complete, and the divisor is at least 2.
    const int done = (i * 3) % (i + 2);
    progress->SetUI(static_cast<float>(done) / static_cast<float>(i + 2),
                    std::to_string(done) + " / " + std::to_string(i + 2));
  }
  auto* scroll = view->AddComponent<engine::ScrollView>();
  scroll->SetContent(content->rectTransform());
}

void SortBar(GameObject* parent) {
  const struct {
    const char* label;
    SortType type;
  } sorts[] = {{"Name", SortType::Name}, {"Level", SortType::Level}, {"Rarity", SortType::Rarity},
               {"Upgrade", SortType::UpgradeAvailable}};
  std::vector<SortButton*> buttons;
  for (int i = 0; i < 4; ++i) {
    // Centres at -360, -120, 120 and 360; with a width of 220 that leaves 20 between neighbours.
    GameObject* object = Place(parent, sorts[i].label, {0.5f, 1.0f},
                               {-360.0f + 240.0f * static_cast<float>(i), -320.0f}, {220.0f, 70.0f});
    Fill(object, HexColor("#34495E"), true);
    GameObject* clicked = Place(object, "Clicked", {0.5f, 0.5f}, {}, {220.0f, 70.0f});
    Fill(clicked, HexColor("#5499C7"));
    Label(object, sorts[i].label, 36.0f);
    auto* sort = object->AddComponent<SortButton>();
    sort->Setup(clicked, sorts[i].type, object->AddComponent<engine::Button>());
    buttons.push_back(sort);
  }
  // The bar shows the order picked last.
  for (SortButton* button : buttons) {
    // Each handler keeps its own copy of the list, because the local vector is gone by the time a
    // button is clicked. It holds Refs, and each is tested before use, so a button that no longer
    // exists is skipped.
    std::vector<engine::Ref<SortButton>> all(buttons.begin(), buttons.end());
    button->SortButtonClicked = [all](SortType type) {
      for (const auto& b : all) {
        if (SortButton* other = b.get()) other->SetUI(type);
      }
    };
    // Every button gets the same starting order, just as a click would pass it on, so the bar
    // begins in a state that a click could also have produced.
    button->SetUI(SortType::Rarity);
  }
}

// Four options that differ in label and index. Each builds its own selection mark, lock cover and
// level text, and hands them to a TimeFrame together with the CanvasGroup and Button made on the
// same object.
void DurationOptions(GameObject* parent) {
  static const std::vector<int> OPEN_PER_LEVEL{1, 2, 3, 4};
  const char* labels[] = {"1 h", "2 h", "4 h", "8 h"};
  for (int i = 0; i < 4; ++i) {
    GameObject* option = Place(parent, "Duration", {0.5f, 1.0f}, {-360.0f + 240.0f * static_cast<float>(i), -1110.0f},
                               {220.0f, 120.0f});
    Fill(option, HexColor("#5D6D7E"), true);
    GameObject* selected = Place(option, "Selected", {0.5f, 0.0f}, {0.0f, 8.0f}, {200.0f, 10.0f});
    Fill(selected, HexColor("#F5B041"));
    // The duration takes the upper 80 of the 120, above the selection mark at the bottom edge.
    Label(option, labels[i], 44.0f)->rectTransform()->SetOffsetMin({0.0f, 40.0f});
    GameObject* lock = Place(option, "Lock", {0.5f, 0.5f}, {}, {220.0f, 120.0f});
    Fill(lock, Color{0.0f, 0.0f, 0.0f, 0.6f});
    // Under the duration, so both read while locked.
    auto* levelText = lock->scene().CreateUIObject("Level", lock)->AddComponent<TextLocalizerUI>();
    levelText->gameObject().rectTransform()->Stretch();
    // Leaves the level text the lowest 50 of the option.
    levelText->gameObject().rectTransform()->SetOffsetMax({0.0f, -70.0f});
    auto* levelLabel = levelText->gameObject().AddComponent<engine::Text>();
    levelLabel->SetFontSize(30.0f);
    levelLabel->SetAlignment(HorizontalAlignment::Center, VerticalAlignment::Middle);
    // The text component is connected before the string is set, so the string has a field to
    // appear in.
    levelText->SetTextField(levelLabel);
    levelText->SetLocalisedString(LocalisedString("id_unlocks_at_level", 0.0f));
    auto* frame = option->AddComponent<TimeFrame>();
    frame->Setup(selected, option->AddComponent<engine::CanvasGroup>(), lock, levelText,
                 option->AddComponent<engine::Button>());
    frame->SetIndex(i);
    // Only the second option, "2 h", starts selected.
    frame->SetUI(i == 1);
    // The table and the last value are the same for all four, so any difference in their locks
    // comes from the index.
    frame->SetLocked(i, OPEN_PER_LEVEL, 2);
  }
}

// Places the remaining single widgets from top to bottom: slider, text field, drop-down, and a
// last line shared by the purchase button and the check box. Positions are measured from the top
// edge of the parent.
void Controls(GameObject* parent) {
  GameObject* sliderObject = Place(parent, "Volume", {0.5f, 1.0f}, {0.0f, -1260.0f}, {800.0f, 40.0f});
  Fill(sliderObject, HexColor("#464C5C"), true);
  auto* slider = sliderObject->AddComponent<engine::Slider>();
  GameObject* fill = parent->scene().CreateUIObject("Fill", sliderObject);
  fill->rectTransform()->SetSizeDelta({0.0f, 0.0f});
  Fill(fill, HexColor("#58D68D"));
  GameObject* area = parent->scene().CreateUIObject("Area", sliderObject);
  area->rectTransform()->Stretch();
  // The handle is 70 high on a bar of 40, so it stands out 15 above and below.
  GameObject* handle = Place(area, "Handle", {0.5f, 0.5f}, {}, {70.0f, 70.0f});
  Fill(handle, Color::White());
  slider->SetFillRect(fill->rectTransform());
  slider->SetHandleRect(handle->rectTransform());
  // The range and the step come before the value, so 0.7 is set on a slider that already runs from
  // 0 to 1 in tenths.
  slider->SetRange(0.0f, 1.0f);
  slider->SetStepSize(0.1f);
  slider->SetValue(0.7f);

  GameObject* fieldObject = Place(parent, "Deck Name", {0.5f, 1.0f}, {0.0f, -1390.0f}, {800.0f, 100.0f});
  Fill(fieldObject, HexColor("#F2F3F4"), true);
  auto* field = fieldObject->AddComponent<engine::InputField>();
  engine::Text* fieldText = Label(fieldObject, "", 50.0f, HexColor("#17202A"), HorizontalAlignment::Left);
  fieldText->rectTransform()->SetOffsetMin({30.0f, 0.0f});
  field->SetTextComponent(fieldText);
  // Set before the text; the sample name has 11 characters and fits the 16.
  field->SetCharacterLimit(16);
  field->SetText("Jaguar deck");

  GameObject* dropObject = Place(parent, "Language", {0.5f, 1.0f}, {0.0f, -1520.0f}, {800.0f, 100.0f});
  Fill(dropObject, HexColor("#2874A6"), true);
  auto* dropdown = dropObject->AddComponent<engine::Dropdown>();
  // The caption label starts empty and is connected before the options arrive, so the drop-down
  // has a place to show its choice.
  dropdown->SetCaptionText(Label(dropObject, "", 50.0f));
  dropdown->SetOptions({"English", "Français", "Nederlands", "Español", "Português", "Italiano", "Deutsch"});

  GameObject* buy = Place(parent, "Buy", {0.5f, 1.0f}, {-170.0f, -1660.0f}, {460.0f, 120.0f});
  engine::Image* buyImage = Fill(buy, HexColor("#AF601A"), true);
  auto* buyButton = buy->AddComponent<engine::Button>();
  buyButton->SetTargetGraphic(buyImage);
  auto* caption = buy->scene().CreateUIObject("Caption", buy)->AddComponent<TextLocalizerUI>();
  caption->gameObject().rectTransform()->Stretch();
  // Keeps the right 190 of the 460 wide button for the price: the icon reaches from 185 to 135 off
  // the right edge and the number from 130 to 10, so neither runs into the caption.
  caption->gameObject().rectTransform()->SetOffsetMax({-190.0f, 0.0f});
  auto* captionText = caption->gameObject().AddComponent<engine::Text>();
  // Written straight into the text component, since this caption gets no localised string here,
  // unlike the level text of the duration options.
  captionText->SetText("Buy");
  captionText->SetFontSize(50.0f);
  captionText->SetAlignment(HorizontalAlignment::Center, VerticalAlignment::Middle);
  caption->SetTextField(captionText);
  engine::Image* costIcon = Fill(Place(buy, "Cost Icon", {1.0f, 0.5f}, {-160.0f, 0.0f}, {50.0f, 50.0f}),
                                 HexColor("#5DADE2"));
  GameObject* priceObject = Place(buy, "Price", {1.0f, 0.5f}, {-70.0f, 0.0f}, {120.0f, 80.0f});
  auto* price = priceObject->AddComponent<engine::Text>();
  price->SetFontSize(44.0f);
  price->SetAlignment(HorizontalAlignment::Center, VerticalAlignment::Middle);
  auto* purchase = buy->AddComponent<PurchaseButton>();
  purchase->Setup(buyButton, caption);
  // The icon and the number are connected before SetUI passes the item and the amount of 250 to
  // show in them.
  purchase->SetupPrice(costIcon, price, false);
  purchase->SetUI(SOLibrary::GetItemSO("Jade"), 250);

  GameObject* box = Place(parent, "Notifications", {0.5f, 1.0f}, {300.0f, -1660.0f}, {300.0f, 120.0f});
  GameObject* square = Place(box, "Box", {0.0f, 0.5f}, {50.0f, 0.0f}, {70.0f, 70.0f});
  Fill(square, Color::White(), true);
  GameObject* mark = Place(square, "Mark", {0.5f, 0.5f}, {}, {44.0f, 44.0f});
  Fill(mark, HexColor("#27AE60"));
  engine::Text* boxLabel = Label(box, "Alerts", 44.0f);
  boxLabel->rectTransform()->SetOffsetMin({100.0f, 0.0f});
  auto* check = box->AddComponent<CheckBox>();
  check->Setup(mark);
  check->SetState(true);
  // The button sits on the square alone, while the CheckBox is on the outer object that also holds
  // the label.
  auto* checkButton = square->AddComponent<engine::Button>();
  // The click handler holds a Ref instead of the raw pointer and tests it at each click, so it
  // does nothing once the check box is gone.
  engine::Ref<CheckBox> checkRef(check);
  checkButton->onClick.Add([checkRef] {
    if (CheckBox* c = checkRef.get()) c->ToggleState();
  });
}

void IconTabs(GameObject* parent) {
  GameObject* strip = Place(parent, "Main Tab Strip", {0.5f, 0.0f}, {0.0f, 75.0f}, {0.0f, 150.0f});
  // Stretched like the strip of the text tabs, but along the bottom edge; its centre at 75 puts
  // the lower edge of the 150 high strip at 0.
  strip->rectTransform()->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
  Fill(strip, HexColor("#283747"));
  GameObject* bar = Place(parent, "Main Tabs", {0.5f, 0.0f}, {0.0f, 75.0f}, {1080.0f, 150.0f});
  std::vector<HeaderButton*> tabs;
  for (const char* name : {"Shop", "Map", "Deck"}) {
    // Three tabs of 360 fill the 1080 wide bar exactly, so a fourth would need narrower ones.
    GameObject* tab = Place(bar, name, {0.5f, 0.5f}, {}, {360.0f, 150.0f});
    engine::Image* background = Fill(tab, Color::White(), true);
    engine::Text* text = Label(tab, name, 48.0f);
    auto* header = tab->AddComponent<HeaderButton>();
    header->Setup(tab->AddComponent<engine::Button>(), text, nullptr, background);
    tabs.push_back(header);
  }
  auto* headers = bar->AddComponent<ButtonHeaders>();
  // Both colours are set before the buttons are handed over and a tab is forced. The normal colour
  // equals the strip's, so unselected tabs blend into it and the selected one stands out.
  headers->normalBackgroundColor = HexColor("#283747");
  headers->selectedBackgroundColor = HexColor("#5499C7");
  headers->SetHeaderButtons(tabs);
  headers->SetHeaderPositions();
  headers->ForceToTab(1);
}

}  // namespace

// Bands from the top, by their centres: counters at -70, text tabs -205, sort buttons -320, task
// list -705, durations -1110, then the controls down to -1660. The last control ends at 1720 and
// the icon tabs take 150 from the bottom, so a safe area lower than 1870 makes them overlap. A new
// band has to fit between these offsets.
void BuildWidgetGallery(engine::Scene& scene, const AppServices& services) {
  GameObject* systems = scene.CreateGameObject("Scene Systems");
  systems->AddComponent<KeyInputHandler>()->Setup(services.input, nullptr);
  systems->AddComponent<SfxPlayer>()->Setup(services.audio, services.clips);

  GameObject* root = MakeScreenCanvas(scene, "Canvas", Vector2{SHELL_REFERENCE_WIDTH, SHELL_REFERENCE_HEIGHT});
  GameObject* background = scene.CreateUIObject("Background", root);
  background->rectTransform()->Stretch();
  // The background covers the whole canvas, so the margins outside the safe area are painted too,
  // in a different colour that makes its edges visible.
  Fill(background, HexColor("#0E1621"));

  // Everything that matters stays clear of notches, rounded corners and the home bar.
  GameObject* safe = scene.CreateUIObject("Safe Area", root);
  safe->rectTransform()->Stretch();
  safe->AddComponent<engine::SafeAreaInset>();
  Fill(safe, HexColor("#17202A"));

  ResourceCounter(safe, "Gold", {-360.0f, -70.0f}, HexColor("#F4D03F"));
  ResourceCounter(safe, "Jade", {-40.0f, -70.0f}, HexColor("#5DADE2"));
  GameObject* offline = Place(safe, "Offline", {0.5f, 1.0f}, {330.0f, -70.0f}, {340.0f, 90.0f});
  engine::Text* offlineText = Label(offline, "Offline", 40.0f, HexColor("#E74C3C"));
  offline->AddComponent<OfflineText>()->Setup(offlineText);
  TextTabs(safe);
  SortBar(safe);
  TaskList(safe);
  DurationOptions(safe);
  Controls(safe);
  IconTabs(safe);
}

void RegisterWidgetGallery(engine::SceneManager& scenes, const AppServices& services) {
  // The services are captured by value, so the builder does not depend on the caller's object
  // still existing when the scene is built.
  scenes.RegisterScene(WIDGET_GALLERY_SCENE, [services](engine::Scene& scene) { BuildWidgetGallery(scene, services); });
}

}  // namespace vestrel
