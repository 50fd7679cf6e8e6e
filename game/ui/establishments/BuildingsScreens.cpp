/*
 * Builds the building tabs, the card editor and the card pack screens in code. Each screen builder
 * creates its objects, collects the pointers its component needs in a Parts struct and passes that
 * struct to Setup as the last building step. The three building tabs share MakeFrame, which adds
 * the upgrade side and leaves the normal side to the caller. Button callbacks hold a Ref to the
 * component and do nothing when it yields null. Creation order matters throughout, because later
 * siblings are drawn over earlier ones.
 */
#include "game/ui/establishments/BuildingsScreens.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/SafeAreaInset.h"
#include "engine/ui/Text.h"
#include "game/battle/view/CardViewBuilder.h"
#include "game/battle/view/VestrelCardFace.h"
#include "game/general/EstablishmentSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/general/VestrelCardSettingsSO.h"
#include "game/localisation/TextLocalizerUI.h"
#include "game/saving/data/CardProgressData.h"
#include "game/ui/ExitButton.h"
#include "game/ui/ItemRequirement.h"
#include "game/ui/establishments/BuildingsUi.h"
#include "game/ui/establishments/CardEditor.h"
#include "game/ui/establishments/CardPackAnimator.h"
#include "game/ui/establishments/CardPackDisplay.h"
#include "game/ui/establishments/CocoaGardenTab.h"
#include "game/ui/establishments/MarketplaceTab.h"
#include "game/ui/establishments/WorkersTab.h"
#include "game/ui/general/HexColor.h"
#include "game/ui/general/PurchaseButton.h"
#include "game/ui/general/Resource.h"
#include "game/ui/general/ResourceGainedAnimation.h"
#include "game/ui/general/UiParts.h"

namespace vestrel {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using U = BuildingsUi;

const Color PANEL = HexColor("#1B2631");
const Color BUTTON = HexColor("#2E86C1");
const Color GOOD = HexColor("#229954");
const Color TAB = HexColor("#34495E");
// The forest, mine and cocoa garden pictures appear on both the normal and the upgrade tab; the
// marketplace picture appears only on the upgrade tab, as offers fill its normal tab.
constexpr const char* FOREST_PICTURE = "Pictures/Buildings/Forest";
constexpr const char* MINE_PICTURE = "Pictures/Buildings/Mine";
constexpr const char* COCOA_GARDEN_PICTURE = "Pictures/Buildings/CocoaGarden";
constexpr const char* MARKETPLACE_PICTURE = "Pictures/Buildings/Marketplace";
constexpr const char* CARD_PACK_PICTURE = "Pictures/Buildings/CardPack";

// The building's own picture, framed.
void Picture(GameObject* parent, const char* path, Vector2 position, Vector2 size) {
  // The frame is 16 larger than the picture centred in it, which leaves a border of 8 on each
  // side: a 440 × 302 picture gets a 456 × 318 frame.
  GameObject* frame = U::Place(parent, "Picture Frame", {0.5f, 1.0f}, position, {size.x + 16.0f, size.y + 16.0f});
  U::Fill(frame, HexColor("#7E5109"));
  GameObject* picture = U::Place(frame, "Picture", {0.5f, 0.5f}, {}, size);
  U::Fill(picture, Color::White())->SetTexturePath(path);
}

// A purchase button: caption on the left, the price's item and amount on the right.
PurchaseButton* MakePurchaseButton(GameObject* parent, const char* name, Vector2 position, Vector2 size, const char* captionKey) {
  // The parts are placed by shares of the width, so one layout serves several sizes. At width 700
  // the caption stops 294 from the right edge, the icon is centred 238 from it, and the price, 182
  // wide, is centred 98 from it. No click handler is added here; the PurchaseButton gets the
  // button and the caption's localizer.
  engine::Button* button = ui_parts::FilledButton(parent, name, {0.5f, 1.0f}, position, size, HexColor("#AF601A"), {});
  GameObject* object = &button->gameObject();
  GameObject* captionObject = ui_parts::Stretched(object, "Caption");
  captionObject->rectTransform()->SetOffsetMax({-size.x * 0.42f, 0.0f});
  auto* captionText = captionObject->AddComponent<engine::Text>();
  captionText->SetFontSize(44.0f);
  captionText->SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
  auto* caption = captionObject->AddComponent<TextLocalizerUI>();
  caption->SetTextField(captionText);
  caption->SetLocalisedString(captionKey);
  engine::Image* icon = U::Fill(U::Place(object, "Cost Icon", {1.0f, 0.5f}, {-size.x * 0.34f, 0.0f}, {60.0f, 60.0f}), Color::White());
  icon->SetPreserveAspect(true);
  GameObject* priceObject = U::Place(object, "Price", {1.0f, 0.5f}, {-size.x * 0.14f, 0.0f}, {size.x * 0.26f, size.y});
  auto* price = priceObject->AddComponent<engine::Text>();
  price->SetFontSize(44.0f);
  price->SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
  auto* purchase = object->AddComponent<PurchaseButton>();
  purchase->Setup(button, caption);
  purchase->SetupPrice(icon, price, false);
  return purchase;
}

// The text is returned for screens that change their title later; the card editor keeps it, the
// other callers ignore it.
engine::Text* Title(GameObject* parent, const char* key, float y) {
  GameObject* object = U::Place(parent, "Title", {0.5f, 1.0f}, {0.0f, y}, {1000.0f, 100.0f});
  engine::Text* text = U::Label(object, U::Tr(key), 64.0f, HexColor("#F7DC6F"));
  text->SetBold(true);
  return text;
}

// A progress bar with a caption over it.
void ProgressBar(GameObject* parent, float y, engine::Image** fill, engine::Text** caption) {
  // Both out pointers are written without a check and must not be null. The fill covers the whole
  // bar and is cut horizontally by its fill type, so progress needs no resizing. The caption is
  // created after the fill so that it is drawn over it.
  GameObject* bar = U::Place(parent, "Progress", {0.5f, 1.0f}, {0.0f, y}, {900.0f, 80.0f});
  U::Fill(bar, HexColor("#17202A"));
  GameObject* fillObject = ui_parts::Stretched(bar, "Fill");
  *fill = U::Fill(fillObject, HexColor("#48C9B0"));
  (*fill)->SetType(engine::Image::Type::Filled);
  (*fill)->SetFillMethod(engine::Image::FillMethod::Horizontal);
  *caption = U::Label(bar, "", 48.0f);
}

// The frame's two tabs and the upgrade tab's content; the normal tab is left for the building.
// One cost row: the item's icon and name, then what is held against what is needed.
ItemRequirement* CostRow(GameObject* parent, const ItemSO* item, float y, ItemDisplay* itemDisplay) {
  GameObject* row = U::Place(parent, "Cost", {0.5f, 1.0f}, {0.0f, y}, {960.0f, 84.0f});
  U::Fill(row, HexColor("#212F3D"), true);  // the whole row opens the item popup
  engine::Image* icon = U::Icon(row, item, {-420.0f, 0.0f}, 70.0f);
  engine::Text* name = U::Label(row, U::NameOf(item), 44.0f, Color::White(), true);
  // The icon's centre lies 60 from the left edge of the 960 wide row and the icon is 70 wide, so
  // it ends at 95; the name starts at 110 to stay clear of it.
  name->rectTransform()->SetOffsetMin({110.0f, 0.0f});
  GameObject* amountObject = U::Place(row, "Owned", {1.0f, 0.5f}, {-190.0f, 0.0f}, {360.0f, 84.0f});
  engine::Text* amount = U::Label(amountObject, "", 46.0f);
  auto* requirement = row->AddComponent<ItemRequirement>();
  requirement->Setup(icon, amount, itemDisplay);
  return requirement;
}

// A template because the callbacks call ShowNormalTab, ShowUpgradeTab and Upgrade on the concrete
// tab type. It adds the component to root and returns the frame's parts, but does not call Setup:
// the caller fills the normal tab first and then passes both sets of parts on.
template <class Tab>
EstablishmentFrame::Parts MakeFrame(GameObject* root, const char* titleKey, const char* picture, Tab** tabOut,
                                    ItemDisplay* itemDisplay) {
  U::Fill(root, PANEL, true);
  Title(root, titleKey, -70.0f);
  EstablishmentFrame::Parts parts;
  // Both panels take the same space, with their top edge at -200 in root. Positions inside them
  // count from that edge, so a child at -200 sits at -400 in root.
  parts.normalTab = U::Place(root, "Normal Tab", {0.5f, 1.0f}, {0.0f, -900.0f}, {1080.0f, 1400.0f});
  parts.upgradeTab = U::Place(root, "Upgrade Tab", {0.5f, 1.0f}, {0.0f, -900.0f}, {1080.0f, 1400.0f});
  auto* tab = root->AddComponent<Tab>();
  *tabOut = tab;
  // The component has to exist before the buttons, since their callbacks capture this reference to
  // it.
  engine::Ref<Tab> ref(tab);
  engine::Text* caption = nullptr;
  U::MakeButton(root, "Work Tab", {-250.0f, -170.0f}, {440.0f, 100.0f}, TAB, &caption, [ref] {
    if (Tab* t = ref.get()) t->ShowNormalTab();
  });
  // The same caption pointer serves several buttons and the next MakeButton overwrites it, so each
  // text is set before another button is built.
  caption->SetText(U::Tr("id_building_work"));
  U::MakeButton(root, "Upgrade Tab Button", {250.0f, -170.0f}, {440.0f, 100.0f}, TAB, &caption, [ref] {
    if (Tab* t = ref.get()) t->ShowUpgradeTab();
  });
  caption->SetText(U::Tr("id_building_upgrade"));

  GameObject* upgrade = parts.upgradeTab;
  parts.levelText = U::Label(U::Place(upgrade, "Level", {0.5f, 1.0f}, {0.0f, -60.0f}, {1000.0f, 90.0f}), "", 58.0f);
  GameObject* tables = U::Place(upgrade, "Tables", {0.5f, 1.0f}, {0.0f, -330.0f}, {960.0f, 420.0f});
  U::Fill(tables, HexColor("#212F3D"));
  parts.tablesText = U::Label(tables, "", 44.0f, Color::White(), true);
  parts.tablesText->rectTransform()->SetOffsetMin({40.0f, 0.0f});
  GameObject* costs = U::Place(upgrade, "Costs", {0.5f, 1.0f}, {0.0f, -720.0f}, {960.0f, 280.0f});
  const auto* settings = SOLibrary::establishmentSettings();
  // Without settings the wood and stone entries are null, while gold is still there; CostRow then
  // receives a null item.
  const ItemSO* items[] = {SOLibrary::gold(), settings != nullptr ? settings->wood() : nullptr,
                           settings != nullptr ? settings->stone() : nullptr};
  // The loop runs over the requirements but reads items by the same index, so there must not be
  // more requirements than the three items. The rows lie at -46, -140 and -234; being 84 high, the
  // last ends at -276, just inside the 280 high panel.
  for (std::size_t i = 0; i < parts.requirements.size(); ++i) {
    parts.requirements[i] = CostRow(costs, items[i], -46.0f - 94.0f * static_cast<float>(i), itemDisplay);
  }
  parts.costText = U::Label(costs, "", 46.0f, HexColor("#F7DC6F"));
  parts.upgradeButton = U::MakeButton(upgrade, "Upgrade", {0.0f, -960.0f}, {600.0f, 130.0f}, GOOD, &parts.upgradeCaption, [ref] {
    if (Tab* t = ref.get()) t->Upgrade();
  });
  Picture(upgrade, picture, {0.0f, -1230.0f}, {440.0f, 302.0f});
  // The frame starts on its normal tab.
  upgrade->SetActive(false);
  return parts;
}

}  // namespace

// The loop's limit of six must match the item list. Entries that come from the settings are null
// when there are none.
void BuildingsScreens::BuildResourceBar(GameObject* parent) {
  const auto* settings = SOLibrary::establishmentSettings();
  const ItemSO* items[] = {SOLibrary::gold(), settings ? settings->cocoaBeans() : nullptr, settings ? settings->wood() : nullptr,
                           settings ? settings->stone() : nullptr, SOLibrary::jade(), SOLibrary::feathers()};
  for (int i = 0; i < 6; ++i) {
    // Centres run from -450 to 450 in steps of 180, so counters 170 wide have gaps of 10 and span
    // -535 to 535, which fits a width of 1080.
    GameObject* counter = U::Place(parent, "Counter", {0.5f, 1.0f}, {-450.0f + 180.0f * static_cast<float>(i), -50.0f}, {170.0f, 80.0f});
    U::Fill(counter, HexColor("#22303F"));
    engine::Image* icon = U::Icon(counter, items[i], {-50.0f, 0.0f}, 60.0f);
    engine::Text* amount = U::Label(counter, "", 36.0f);
    // The icon ends 65 from the counter's left edge; the amount starts at 70.
    amount->rectTransform()->SetOffsetMin({70.0f, 0.0f});
    // The gain object covers the same place as the counter but is its sibling, so it can be
    // switched on and off without touching the counter. Being created later, it is drawn over it.
    GameObject* gain = U::Place(parent, "Gain", {0.5f, 1.0f}, {-450.0f + 180.0f * static_cast<float>(i), -50.0f}, {170.0f, 80.0f});
    GameObject* moving = parent->scene().CreateUIObject("Moving", gain);
    gain->AddComponent<ResourceGainedAnimation>()->Setup(moving, U::Label(moving, "", 34.0f, HexColor("#7BD389")), nullptr);
    gain->SetActive(false);
    // Resource comes last because its Setup takes the amount, the icon and the gain object made
    // above.
    counter->AddComponent<Resource>()->Setup(amount, icon, items[i], gain);
  }
}

GameObject* BuildingsScreens::BuildPlaceTab(GameObject* parent, EstablishmentType type, PlaceLinks links) {
  // Other types are turned away before anything is created, so a null result leaves the parent
  // unchanged. Callers have to expect null.
  if (type != EstablishmentType::Forest && type != EstablishmentType::Mine && type != EstablishmentType::CocoaGarden &&
      type != EstablishmentType::Marketplace) {
    return nullptr;
  }
  const char* names[] = {"Tab Forest", "Tab Mine", "Tab Cocoa Garden", "Tab Marketplace"};
  // The index follows the order of names. The last branch can only mean the marketplace, because
  // the check above let just four types through; the default case of the switch below relies on
  // the same check.
  const int index = type == EstablishmentType::Forest ? 0 : type == EstablishmentType::Mine ? 1 : type == EstablishmentType::CocoaGarden ? 2 : 3;
  GameObject* tab = ui_parts::Stretched(parent, names[index]);
  // The background belongs to the tab itself, not to the inset object below, so it reaches the
  // parent's edges while the controls stay inside the safe area.
  U::Fill(tab, HexColor("#0E1621"), true);
  GameObject* safe = ui_parts::Stretched(tab, "Safe Area");
  safe->AddComponent<engine::SafeAreaInset>();
  BuildResourceBar(safe);
  GameObject* content = ui_parts::Stretched(safe, "Content");
  // The top 100 are kept for the resource bar, whose counters reach from -10 to -90.
  content->rectTransform()->SetOffsetMax({0.0f, -100.0f});
  EstablishmentFrame* frame = nullptr;
  switch (type) {
    case EstablishmentType::Forest:
      frame = BuildWorkersTab(content, WorkersSite::Forest, links.itemDisplay);
      break;
    case EstablishmentType::Mine:
      frame = BuildWorkersTab(content, WorkersSite::Mine, links.itemDisplay);
      break;
    case EstablishmentType::CocoaGarden:
      frame = BuildCocoaGardenTab(content, links.itemDisplay);
      break;
    default:
      frame = BuildMarketplaceTab(content, links.itemDisplay);
      break;
  }
  // Reached with a built frame in every case: each branch assigns the tab its builder returns,
  // after that tab's own Setup.
  frame->SetRewardsDisplayer(links.rewards);
  // Bottom left, clear of the screens' own buttons.
  GameObject* backObject = U::Place(safe, "Home Button", {0.0f, 0.0f}, {190.0f, 90.0f}, {340.0f, 120.0f});
  engine::Image* image = U::Fill(backObject, HexColor("#C8553D"), true);
  auto* back = backObject->AddComponent<engine::Button>();
  back->SetTargetGraphic(image);
  U::Label(backObject, U::Tr("id_back_to_map"), 44.0f);
  // links was passed by value, so the function can be moved out of it; links.back must not be used
  // after this. An empty function is not added, and the button then has no handler from here.
  if (links.back) back->onClick.Add(std::move(links.back));
  backObject->AddComponent<ExitButton>()->Setup(back);
  return tab;
}

// One builder serves both sites, which differ in object name, title, picture and hint. The hire
// and collect views cover the same area and both are left active, so which one shows is up to the
// WorkersTab that receives them.
WorkersTab* BuildingsScreens::BuildWorkersTab(GameObject* parent, WorkersSite site, ItemDisplay* itemDisplay) {
  GameObject* root = ui_parts::Stretched(parent, site == WorkersSite::Forest ? "Forest" : "Mine");
  WorkersTab* tab = nullptr;
  EstablishmentFrame::Parts frame = MakeFrame<WorkersTab>(root, site == WorkersSite::Forest ? "id_title_forest" : "id_title_mine",
                                                             site == WorkersSite::Forest ? FOREST_PICTURE : MINE_PICTURE, &tab, itemDisplay);
  Picture(frame.normalTab, site == WorkersSite::Forest ? FOREST_PICTURE : MINE_PICTURE, {0.0f, -1070.0f}, {560.0f, 385.0f});
  // The site is set before Setup, so the tab already knows which one it serves when its parts
  // arrive.
  tab->SetSite(site);
  engine::Ref<WorkersTab> ref(tab);
  WorkersTab::Parts parts;
  parts.hireView = ui_parts::Stretched(frame.normalTab, "Hire");
  parts.collectView = ui_parts::Stretched(frame.normalTab, "Collect");
  U::Label(U::Place(parts.hireView, "Choose", {0.5f, 1.0f}, {0.0f, -60.0f}, {1000.0f, 80.0f}), U::Tr("id_choose_time_frame"), 46.0f);
  for (int i = 0; i < 4; ++i) {
    // The four centres are -360, -120, 120 and 360; buttons 220 wide leave gaps of 20.
    const float x = -360.0f + 240.0f * static_cast<float>(i);
    // The callback copies i, so each button keeps its own index after the loop ends. The captions
    // stay unset here and go to the tab through timeFrameTexts.
    parts.timeFrames[static_cast<std::size_t>(i)] =
        U::MakeButton(parts.hireView, "Time Frame", {x, -230.0f}, {220.0f, 170.0f}, TAB,
                      &parts.timeFrameTexts[static_cast<std::size_t>(i)], [ref, i] {
                        if (WorkersTab* t = ref.get()) t->SelectTimeFrame(i);
                      });
  }
  // Unlike the collect button below, this one gets no callback here; the tab receives the
  // PurchaseButton in its parts.
  parts.hireButton = MakePurchaseButton(parts.hireView, "Hire", {0.0f, -480.0f}, {700.0f, 130.0f}, "id_hire_workers");
  U::Label(U::Place(parts.hireView, "Hint", {0.5f, 1.0f}, {0.0f, -640.0f}, {1000.0f, 160.0f}),
           U::Tr(site == WorkersSite::Forest ? "id_forest_hint" : "id_mine_hint"), 40.0f, HexColor("#AEB6BF"));

  U::Label(U::Place(parts.collectView, "Working", {0.5f, 1.0f}, {0.0f, -60.0f}, {1000.0f, 80.0f}), U::Tr("id_workers_at_work"), 46.0f);
  // The bar's fill and caption are written straight into parts, as the loot text is below, so the
  // tab can update them later.
  ProgressBar(parts.collectView, -200.0f, &parts.progressFill, &parts.progressCaption);
  GameObject* found = U::Place(parts.collectView, "Found", {0.5f, 1.0f}, {0.0f, -420.0f}, {960.0f, 240.0f});
  U::Fill(found, HexColor("#212F3D"));
  U::Label(U::Place(found, "Found Title", {0.5f, 1.0f}, {0.0f, -40.0f}, {900.0f, 60.0f}), U::Tr("id_found_so_far"), 40.0f, HexColor("#AEB6BF"));
  parts.lootText = U::Label(U::Place(found, "Loot", {0.5f, 0.0f}, {0.0f, 80.0f}, {900.0f, 140.0f}), "", 44.0f);
  engine::Text* collectCaption = nullptr;
  parts.collectButton = U::MakeButton(parts.collectView, "Collect", {0.0f, -650.0f}, {600.0f, 130.0f}, GOOD, &collectCaption, [ref] {
    if (WorkersTab* t = ref.get()) t->CollectLoot();
  });
  collectCaption->SetText(U::Tr("id_harvest_collect"));
  // Setup has to follow the last assignment to parts, or the tab would be given null pointers for
  // what is still unbuilt.
  tab->Setup(frame, parts);
  return tab;
}

// The garden has no hiring step, so progress, loot and the collect button sit directly on the
// normal tab instead of in two views that take turns. The rest follows the collect view of
// BuildWorkersTab, at the same positions.
CocoaGardenTab* BuildingsScreens::BuildCocoaGardenTab(GameObject* parent, ItemDisplay* itemDisplay) {
  GameObject* root = ui_parts::Stretched(parent, "Cocoa Garden");
  CocoaGardenTab* tab = nullptr;
  EstablishmentFrame::Parts frame = MakeFrame<CocoaGardenTab>(root, "id_title_cocoa_garden", COCOA_GARDEN_PICTURE, &tab, itemDisplay);
  Picture(frame.normalTab, COCOA_GARDEN_PICTURE, {0.0f, -1130.0f}, {500.0f, 344.0f});
  engine::Ref<CocoaGardenTab> ref(tab);
  CocoaGardenTab::Parts parts;
  U::Label(U::Place(frame.normalTab, "Growing", {0.5f, 1.0f}, {0.0f, -60.0f}, {1000.0f, 80.0f}), U::Tr("id_garden_growing"), 46.0f);
  ProgressBar(frame.normalTab, -200.0f, &parts.progressFill, &parts.progressCaption);
  GameObject* found = U::Place(frame.normalTab, "Grown", {0.5f, 1.0f}, {0.0f, -420.0f}, {960.0f, 240.0f});
  U::Fill(found, HexColor("#212F3D"));
  U::Label(U::Place(found, "Grown Title", {0.5f, 1.0f}, {0.0f, -40.0f}, {900.0f, 60.0f}), U::Tr("id_found_so_far"), 40.0f, HexColor("#AEB6BF"));
  parts.lootText = U::Label(U::Place(found, "Loot", {0.5f, 0.0f}, {0.0f, 80.0f}, {900.0f, 140.0f}), "", 44.0f);
  engine::Text* caption = nullptr;
  parts.collectButton = U::MakeButton(frame.normalTab, "Collect", {0.0f, -650.0f}, {600.0f, 130.0f}, GOOD, &caption, [ref] {
    if (CocoaGardenTab* t = ref.get()) t->CollectLoot();
  });
  caption->SetText(U::Tr("id_harvest_collect"));
  U::Label(U::Place(frame.normalTab, "Hint", {0.5f, 1.0f}, {0.0f, -820.0f}, {1000.0f, 160.0f}), U::Tr("id_garden_hint"), 40.0f,
           HexColor("#AEB6BF"));
  tab->Setup(frame, parts);
  return tab;
}

MarketplaceTab* BuildingsScreens::BuildMarketplaceTab(GameObject* parent, ItemDisplay* itemDisplay) {
  GameObject* root = ui_parts::Stretched(parent, "Marketplace");
  MarketplaceTab* tab = nullptr;
  EstablishmentFrame::Parts frame = MakeFrame<MarketplaceTab>(root, "id_title_marketplace", MARKETPLACE_PICTURE, &tab, itemDisplay);
  engine::Ref<MarketplaceTab> ref(tab);
  MarketplaceTab::Parts parts;
  // A key's position is also the number passed to SetTab and the index in tabButtons, so
  // reordering the keys changes which tab a caption opens.
  const char* tabKeys[] = {"id_tab_gold", "id_tab_arena_tokens", "id_tab_obsidian"};
  for (int i = 0; i < 3; ++i) {
    engine::Text* caption = nullptr;
    parts.tabButtons[static_cast<std::size_t>(i)] =
        U::MakeButton(frame.normalTab, "Currency Tab", {-340.0f + 340.0f * static_cast<float>(i), -110.0f}, {320.0f, 90.0f}, TAB, &caption,
                      [ref, i] {
                        if (MarketplaceTab* t = ref.get()) t->SetTab(i);
                      });
    caption->SetText(U::Tr(tabKeys[i]));
  }
  // Offers fill two columns row by row: i = 0 lies at (-245, -370) and i = 3 at (245, -705). Boxes
  // of 470 × 320 in steps of 490 and 335 leave gaps of 20 and 15. The integer division i / 2 gives
  // the row.
  for (int i = 0; i < MarketplaceTab::SLOTS; ++i) {
    const float x = -245.0f + 490.0f * static_cast<float>(i % 2);
    const float y = -370.0f - 335.0f * static_cast<float>(i / 2);
    GameObject* box = U::Place(frame.normalTab, "Offer", {0.5f, 1.0f}, {x, y}, {470.0f, 320.0f});
    U::Fill(box, HexColor("#212F3D"));
    // A reference, so the assignments below fill the slot inside parts and not a copy.
    MarketplaceTab::Slot& slot = parts.slots[static_cast<std::size_t>(i)];
    slot.group = box->AddComponent<engine::CanvasGroup>();
    slot.icon = U::Icon(box, nullptr, {-140.0f, 50.0f}, 140.0f);
    slot.amount = U::Label(U::Place(box, "Amount", {0.5f, 0.5f}, {80.0f, 50.0f}, {280.0f, 160.0f}), "", 40.0f);
    slot.purchase = MakePurchaseButton(box, "Buy", {0.0f, -255.0f}, {430.0f, 100.0f}, "id_offer_buy");
    slot.discountBadge = U::Place(box, "Discount", {1.0f, 1.0f}, {-60.0f, -35.0f}, {120.0f, 60.0f});
    U::Fill(slot.discountBadge, HexColor("#C0392B"));
    slot.discountText = U::Label(slot.discountBadge, "", 36.0f);
    // The overlay is the last child of the box and takes touches, so while active it covers the
    // whole offer, the buy button included. It is not hidden here; the tab gets it to switch.
    slot.overlay = ui_parts::Stretched(box, "Overlay");
    U::Fill(slot.overlay, Color{0.0f, 0.0f, 0.0f, 0.55f}, true);
    slot.overlayText = U::Label(slot.overlay, "", 52.0f, HexColor("#F5B041"));
    slot.overlayText->SetBold(true);
  }
  engine::Text* caption = nullptr;
  parts.refreshButton = U::MakeButton(frame.normalTab, "Refresh", {-200.0f, -1330.0f}, {420.0f, 110.0f}, BUTTON, &caption, [ref] {
    if (MarketplaceTab* t = ref.get()) t->RefreshItems();
  });
  caption->SetText(U::Tr("id_offer_refresh"));
  // The count of refreshes is a separate text beside the button and starts empty; the tab fills it
  // through parts.
  parts.refreshesText = U::Label(U::Place(frame.normalTab, "Remaining", {0.5f, 1.0f}, {250.0f, -1330.0f}, {440.0f, 110.0f}), "", 42.0f);
  tab->Setup(frame, parts);
  return tab;
}

// The editor has two panels in the same place below a card preview, with the upgrade panel shown
// first. Callbacks pass tab numbers and button positions to the CardEditor, which holds the logic;
// this method only lays out the controls and connects them.
CardEditor* BuildingsScreens::BuildCardEditor(GameObject* parent) {
  GameObject* root = ui_parts::Stretched(parent, "Card Editor");
  U::Fill(root, PANEL, true);
  auto* editor = root->AddComponent<CardEditor>();
  engine::Ref<CardEditor> ref(editor);
  CardEditor::Parts parts;
  parts.title = Title(root, "id_title_card_editor", -70.0f);
  GameObject* cardHolder = U::Place(root, "Preview", {0.5f, 1.0f}, {0.0f, -500.0f}, CardViewBuilder::CARD_SIZE);
  // The holder is scaled, not the card, so the card built inside keeps its normal size and layout
  // and just appears 1.8 times as large.
  cardHolder->transform().SetLocalScale({1.8f, 1.8f, 1.0f});
  parts.card = CardViewBuilder::Build(root->scene(), cardHolder, "Preview Card");
  engine::Text* caption = nullptr;
  // The numbers passed to ShowTab are 0 for the upgrade panel and 1 for the effects panel.
  parts.upgradeTabButton = U::MakeButton(root, "Upgrade Tab", {-250.0f, -930.0f}, {440.0f, 100.0f}, TAB, &caption, [ref] {
    if (CardEditor* e = ref.get()) e->ShowTab(0);
  });
  caption->SetText(U::Tr("id_building_upgrade"));
  parts.effectsTabButton = U::MakeButton(root, "Effects Tab", {250.0f, -930.0f}, {440.0f, 100.0f}, TAB, &caption, [ref] {
    if (CardEditor* e = ref.get()) e->ShowTab(1);
  });
  caption->SetText(U::Tr("id_card_effects"));

  parts.upgradeTab = U::Place(root, "Upgrade", {0.5f, 1.0f}, {0.0f, -1400.0f}, {1080.0f, 800.0f});
  GameObject* needs = U::Place(parts.upgradeTab, "Needs", {0.5f, 1.0f}, {0.0f, -140.0f}, {960.0f, 220.0f});
  U::Fill(needs, HexColor("#212F3D"));
  parts.requirements = U::Label(needs, "", 48.0f, Color::White(), true);
  parts.requirements->rectTransform()->SetOffsetMin({40.0f, 0.0f});
  // The row is 1000 wide, from -500 to 500. Less takes -495 to -385, the count -360 to 160, More
  // 175 to 285 and Add 300 to 500, so widening one control means moving its neighbours.
  parts.soulsRow = U::Place(parts.upgradeTab, "Souls", {0.5f, 1.0f}, {0.0f, -330.0f}, {1000.0f, 110.0f});
  parts.soulsMinus = U::MakeButton(parts.soulsRow, "Less", {-440.0f, -55.0f}, {110.0f, 100.0f}, TAB, &caption, [ref] {
    if (CardEditor* e = ref.get()) e->DecreaseSouls();
  });
  caption->SetText("-");
  parts.soulsText = U::Label(U::Place(parts.soulsRow, "Count", {0.5f, 0.5f}, {-100.0f, 0.0f}, {520.0f, 100.0f}), "", 40.0f);
  parts.soulsPlus = U::MakeButton(parts.soulsRow, "More", {230.0f, -55.0f}, {110.0f, 100.0f}, TAB, &caption, [ref] {
    if (CardEditor* e = ref.get()) e->IncreaseSouls();
  });
  caption->SetText("+");
  parts.soulsAdd = U::MakeButton(parts.soulsRow, "Add Souls", {400.0f, -55.0f}, {200.0f, 100.0f}, BUTTON, &caption, [ref] {
    if (CardEditor* e = ref.get()) e->AddSouls();
  });
  caption->SetText(U::Tr("id_souls_add"));
  parts.upgradeButton = U::MakeButton(parts.upgradeTab, "Upgrade Card", {0.0f, -500.0f}, {600.0f, 130.0f}, GOOD, &caption, [ref] {
    if (CardEditor* e = ref.get()) e->UpgradeCard();
  });
  caption->SetText(U::Tr("id_building_upgrade"));

  parts.effectsTab = U::Place(root, "Effects", {0.5f, 1.0f}, {0.0f, -1400.0f}, {1080.0f, 800.0f});
  // The first button carries -1, which is not an index into the material pairs. It is there even
  // when the settings are missing.
  parts.effectIndexes.push_back(-1);
  if (const auto* settings = SOLibrary::vestrelCardSettings()) {
    // The number of pairs is limited by the effects the progress data can hold, and then to seven.
    // With the -1 entry that makes at most eight buttons, two rows of four. A third row would
    // reach from -355 to -505 and run into the buttons at -500.
    const int pairs = std::min(static_cast<int>(settings->materialPairs().size()), CardProgressData::AMOUNT_OF_EFFECTS);
    for (int i = 0; i < pairs && i < 7; ++i) parts.effectIndexes.push_back(i);
  }
  for (std::size_t i = 0; i < parts.effectIndexes.size(); ++i) {
    const float x = -375.0f + 250.0f * static_cast<float>(i % 4);
    const float y = -90.0f - 170.0f * static_cast<float>(i / 4);
    engine::Text* text = nullptr;
    // The callback passes the button's position, not the effect's index. Position 3, for example,
    // stands for effectIndexes[3], which is 2. effectIndexes, effectButtons and effectTexts must
    // therefore keep the same order and length.
    const int button = static_cast<int>(i);
    parts.effectButtons.push_back(U::MakeButton(parts.effectsTab, "Effect", {x, y}, {230.0f, 150.0f}, TAB, &text, [ref, button] {
      if (CardEditor* e = ref.get()) e->SetCustomizeTabUI(button);
    }));
    text->SetFontSize(36.0f);
    parts.effectTexts.push_back(text);
  }
  // The buy and select buttons share one place and size, and neither is hidden here, so the editor
  // has to show one at a time.
  parts.buyEffect = MakePurchaseButton(parts.effectsTab, "Buy Effect", {0.0f, -500.0f}, {600.0f, 130.0f}, "id_offer_buy");
  parts.selectEffect = U::MakeButton(parts.effectsTab, "Select Effect", {0.0f, -500.0f}, {600.0f, 130.0f}, GOOD, &caption, [ref] {
    if (CardEditor* e = ref.get()) e->SelectEffect();
  });
  caption->SetText(U::Tr("id_effect_select"));
  // Hidden so that the editor opens on the upgrade panel, which lies in the same place.
  parts.effectsTab->SetActive(false);
  editor->Setup(parts);
  return editor;
}

// The animator is built separately and only passed on to the display, so it has to exist before
// this call.
CardPackDisplay* BuildingsScreens::BuildCardPackOffer(GameObject* parent, CardPackAnimator* animator) {
  GameObject* root = ui_parts::Stretched(parent, "Card Pack Offer");
  U::Fill(root, PANEL, true);
  Title(root, "id_title_card_pack", -70.0f);
  GameObject* picture = U::Place(root, "Pack", {0.5f, 1.0f}, {0.0f, -480.0f}, {420.0f, 560.0f});
  U::Fill(picture, Color::White())->SetTexturePath(CARD_PACK_PICTURE);
  // Fetches the image that Fill has just added, so that the picture keeps its proportions inside
  // the 420 × 560 box.
  picture->GetComponent<engine::Image>()->SetPreserveAspect(true);
  CardPackDisplay::Parts parts;
  const char* rows[] = {"Legendary", "Rare", "Common"};
  const Color colours[] = {HexColor("#F39C12"), HexColor("#5DADE2"), HexColor("#D5D8DC")};
  // Addresses of the members in parts, so the loop can fill them by index. Row names, colours and
  // targets are matched by position and have to be reordered together.
  TextLocalizerUI** texts[] = {&parts.legendaryCardDescription, &parts.rareCardDescription, &parts.commonCardDescription};
  for (int i = 0; i < 3; ++i) {
    GameObject* row = U::Place(root, rows[i], {0.5f, 1.0f}, {0.0f, -860.0f - 100.0f * static_cast<float>(i)}, {900.0f, 90.0f});
    U::Fill(row, HexColor("#212F3D"));
    engine::Text* label = U::Label(row, "", 48.0f, colours[i]);
    // The label starts empty and the localizer is what the display receives, so the text of each
    // row is set through it later.
    auto* localizer = label->gameObject().AddComponent<TextLocalizerUI>();
    localizer->SetTextField(label);
    *texts[i] = localizer;
  }
  U::Label(U::Place(root, "Hint", {0.5f, 1.0f}, {0.0f, -1240.0f}, {960.0f, 160.0f}), U::Tr("id_pack_offer_hint"), 38.0f,
           HexColor("#AEB6BF"));
  parts.purchaseButton = MakePurchaseButton(root, "Buy Pack", {0.0f, -1420.0f}, {640.0f, 140.0f}, "id_offer_buy");
  parts.cardPackAnimator = animator;
  auto* display = root->AddComponent<CardPackDisplay>();
  display->Setup(parts);
  return display;
}

// Builds the reveal in two layers: the pile of cards with its buttons, and over it a page of
// results that starts hidden. Both layers send a tap to ShowNextCard, so the animator decides what
// a tap means at that moment.
CardPackAnimator* BuildingsScreens::BuildCardPackAnimator(GameObject* parent) {
  constexpr int VIEWS = 10;
  constexpr int TILES = 16;
  GameObject* root = ui_parts::Stretched(parent, "Card Reveal");
  U::Fill(root, Color{0.04f, 0.06f, 0.09f, 0.96f}, true);
  auto* animator = root->AddComponent<CardPackAnimator>();
  engine::Ref<CardPackAnimator> ref(animator);
  CardPackAnimator::Parts parts;
  Title(root, "id_title_card_pack", -70.0f);
  parts.pile = U::Place(root, "Pile", {0.5f, 0.5f}, {-200.0f, 150.0f}, {1080.0f, 1200.0f});
  // Taps anywhere on the pile turn or send away the top card.
  auto* tapArea = parts.pile->AddComponent<engine::Button>();
  // The fill is invisible, but it takes touches and so gives the button its tap area over the
  // whole pile.
  U::Fill(parts.pile, Color::Clear(), true);
  tapArea->onClick.Add([ref] {
    if (CardPackAnimator* a = ref.get()) a->ShowNextCard();
  });
  // The deepest view first, so the top card (view 0) is drawn over the others.
  parts.views.resize(VIEWS);
  // Sized in advance because the loop below fills both lists by index from the back. The counter
  // there is a signed int, since the test i >= 0 would always hold for an unsigned one.
  parts.viewGroups.resize(VIEWS);
  for (int i = VIEWS - 1; i >= 0; --i) {
    GameObject* slot = U::Place(parts.pile, "Pile View", {0.5f, 0.5f}, {}, CardViewBuilder::CARD_SIZE);
    // The group and the card of a slot share an index, so views[i] is always inside the object
    // that viewGroups[i] controls.
    parts.viewGroups[static_cast<std::size_t>(i)] = slot->AddComponent<engine::CanvasGroup>();
    parts.views[static_cast<std::size_t>(i)] = CardViewBuilder::Build(root->scene(), slot, "Revealed Card");
  }
  // Centred on the same point as the pile and created after it, so it is drawn over the cards when
  // shown.
  parts.soul = U::Place(root, "Soul", {0.5f, 0.5f}, {-200.0f, 150.0f}, {520.0f, 520.0f});
  U::Fill(parts.soul, HexColor("#1F2A36"));
  parts.soulIcon = U::Icon(parts.soul, nullptr, {0.0f, 60.0f}, 300.0f);
  parts.soulText = U::Label(U::Place(parts.soul, "Soul Name", {0.5f, 0.0f}, {0.0f, 70.0f}, {500.0f, 90.0f}), "", 48.0f);
  parts.soul->SetActive(false);
  U::Label(U::Place(root, "Tap Hint", {0.5f, 0.0f}, {0.0f, 330.0f}, {1000.0f, 80.0f}), U::Tr("id_tap_to_reveal"), 42.0f, HexColor("#AEB6BF"));
  parts.buttons = U::Place(root, "Reveal Buttons", {0.5f, 0.0f}, {0.0f, 180.0f}, {1080.0f, 140.0f});
  engine::Text* caption = nullptr;
  engine::Button* autoButton = U::MakeButton(parts.buttons, "Auto", {-240.0f, -70.0f}, {400.0f, 120.0f}, TAB, &caption, [ref] {
    if (CardPackAnimator* a = ref.get()) a->ToggleAutoMode();
  });
  caption->SetText(U::Tr("id_reveal_auto"));
  GameObject* autoOn = ui_parts::Stretched(&autoButton->gameObject(), "Auto On");
  parts.autoBackground = U::Fill(autoOn, HexColor("#F39C12"));
  // The highlight is created after the button's caption and would cover it; as first sibling it is
  // drawn behind.
  autoOn->SetAsFirstSibling();
  U::MakeButton(parts.buttons, "Skip", {240.0f, -70.0f}, {400.0f, 120.0f}, TAB, &caption, [ref] {
    if (CardPackAnimator* a = ref.get()) a->Skip();
  });
  caption->SetText(U::Tr("id_reveal_skip"));

  parts.results = ui_parts::Stretched(root, "Results");
  U::Fill(parts.results, Color{0.06f, 0.09f, 0.13f, 0.98f}, true);
  // The whole results page is a button. The page buttons are created later and lie above it, so
  // they get their own touches.
  auto* close = parts.results->AddComponent<engine::Button>();
  close->onClick.Add([ref] {
    if (CardPackAnimator* a = ref.get()) a->ShowNextCard();
  });
  Title(parts.results, "id_cards_obtained", -70.0f);
  // Sixteen tiles make four rows of four: i = 0 lies at (-405, -270) and i = 15 at (405, -1260).
  // Tiles of 250 × 310 in steps of 270 and 330 leave gaps of 20 both ways.
  for (int i = 0; i < TILES; ++i) {
    const float x = -405.0f + 270.0f * static_cast<float>(i % 4);
    const float y = -270.0f - 330.0f * static_cast<float>(i / 4);
    CardPackAnimator::Tile tile;
    tile.root = U::Place(parts.results, "Result", {0.5f, 1.0f}, {x, y}, {250.0f, 310.0f});
    U::Fill(tile.root, HexColor("#2C3E50"));
    GameObject* art = U::Place(tile.root, "Artwork", {0.5f, 1.0f}, {0.0f, -80.0f}, {230.0f, 140.0f});
    tile.artwork = art->AddComponent<engine::Image>();
    // The artwork lets touches through, so a tap on it can still reach the page's button.
    tile.artwork->SetRaycastTarget(false);
    tile.text = U::Label(U::Place(tile.root, "Result Text", {0.5f, 0.0f}, {0.0f, 75.0f}, {240.0f, 140.0f}), "", 32.0f);
    tile.soulIcon = U::Icon(tile.root, nullptr, {70.0f, 40.0f}, 110.0f);
    // The tile is copied into the list; its pointers refer to scene objects, so they outlast this
    // local variable.
    parts.tiles.push_back(tile);
  }
  parts.previousPage = U::MakeButton(parts.results, "Previous", {-300.0f, -1650.0f}, {260.0f, 110.0f}, BUTTON, &caption, [ref] {
    if (CardPackAnimator* a = ref.get()) a->PreviousPage();
  });
  caption->SetText("<");
  parts.nextPage = U::MakeButton(parts.results, "Next", {300.0f, -1650.0f}, {260.0f, 110.0f}, BUTTON, &caption, [ref] {
    if (CardPackAnimator* a = ref.get()) a->NextPage();
  });
  caption->SetText(">");
  parts.pageText = U::Label(U::Place(parts.results, "Page", {0.5f, 1.0f}, {0.0f, -1650.0f}, {300.0f, 110.0f}), "", 44.0f);
  U::Label(U::Place(parts.results, "Close Hint", {0.5f, 0.0f}, {0.0f, 90.0f}, {1000.0f, 80.0f}), U::Tr("id_tap_to_close"), 40.0f,
           HexColor("#AEB6BF"));
  // Hidden only after everything on it is built; until it is shown, the pile beneath receives the
  // taps.
  parts.results->SetActive(false);
  animator->Setup(parts);
  return animator;
}

}  // namespace vestrel
