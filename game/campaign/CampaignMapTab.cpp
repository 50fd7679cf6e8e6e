/*
 * Builds the scrolling campaign map and links its buttons to the battle and chest popups. Setup
 * comes first, since Build passes the deck list on to the preview. Levels and chests are kept in
 * number order and looked up by number minus one. A level tap stores the battle in
 * CampaignManager, then opens the preview, whose fight button leads back to StartBattle here.
 * Progress is read from the save, so Refresh redraws the buttons whenever the tab is enabled.
 */
#include "game/campaign/CampaignMapTab.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/app/LevelManager.h"
#include "game/campaign/BattlePreview.h"
#include "game/campaign/CampaignChest.h"
#include "game/campaign/CampaignLevel.h"
#include "game/campaign/ChestRewardsDisplay.h"
#include "game/campaign/DashedLine.h"
#include "game/campaign/ModeViews.h"
#include "game/battle/view/BattlefieldBackground.h"
#include "game/localisation/LocalisedString.h"
#include "game/saving/data/CampaignData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/ui/general/HexColor.h"
#include "game/ui/general/StarIcon.h"

namespace vestrel {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using V = ModeViews;

namespace {

// Indexed by chest number minus one, so there must be an entry for each chest the map builds. The
// level buttons take their battlefield from the same table, which keeps the fight in the landscape
// seen on the map.
constexpr std::array<BackgroundType, 15> CHEST_LANDSCAPES{
    BackgroundType::Jungle,       BackgroundType::Plains,   BackgroundType::Sea,          BackgroundType::Rocky,
    BackgroundType::Wasteland,    BackgroundType::Jungle,   BackgroundType::FrostyTundra, BackgroundType::Plains,
    BackgroundType::Volcanic,     BackgroundType::Sea,      BackgroundType::Rocky,        BackgroundType::FrostyTundra,
    BackgroundType::Wasteland,    BackgroundType::Volcanic, BackgroundType::Temple};

constexpr const char* CHEST_PICTURE = "Pictures/Maze/Part1/chest";
constexpr float MAP_WIDTH = 1080.0f;

// A level button's centre in the map (x from the left, y down from the top, negative).
Vector2 LevelPoint(int level) {
  // Levels count from 1, but the divisions need a count from 0: otherwise the last level of a
  // chest would fall into the next section.
  const int index = level - 1;
  const int chest = index / CampaignData::AMT_OF_LEVELS_PER_CHEST;
  const int inChest = index % CampaignData::AMT_OF_LEVELS_PER_CHEST;
  // Skips the sections above, then the chest's own band, then half a spacing so that the button
  // sits in the middle of its slot. Level 1 thus lies at minus (CHEST_HEIGHT + LEVEL_SPACING / 2).
  const float y = -(chest * CampaignMapTab::SECTION_HEIGHT + CampaignMapTab::CHEST_HEIGHT +
                    (inChest + 0.5f) * CampaignMapTab::LEVEL_SPACING);
  // The sine makes the path wind around the map's middle: level 1 is at x = 540, level 2 at about
  // 540 + 330 * 0.891 = 834. Centres stay between 210 and 870, so the 126 wide buttons keep clear
  // of the map's edges.
  const float x = MAP_WIDTH * 0.5f + 330.0f * std::sin(static_cast<float>(index) * 1.1f);
  return {x, y};
}

}  // namespace

// Replaces the whole CampaignManager, so a level chosen earlier is forgotten. The manager keeps a
// plain pointer, so the LevelManager has to outlive its use here.
void CampaignMapTab::Setup(LevelManager* levelManager, DeckSelectionDisplay* deckList) {
  _levelManager = engine::Ref<LevelManager>(levelManager);
  _campaign = CampaignManager(levelManager);
  _deckList = deckList;
}

BackgroundType CampaignMapTab::LevelBackground(int level) {
  // Out-of-range levels take the nearest chest's landscape: 0 gives the first, a number past the
  // end gives the last.
  const int chest = std::clamp((level - 1) / CampaignData::AMT_OF_LEVELS_PER_CHEST, 0, CampaignData::AMT_OF_CHESTS - 1);
  return CHEST_LANDSCAPES[static_cast<std::size_t>(chest)];
}

// Turns the downward, negative y into a positive scroll distance and takes off half the view,
// which puts the level in the middle. Near the top this can be negative; SetScrollPosition clamps
// it.
float CampaignMapTab::ScrollPositionOf(int level) { return -LevelPoint(level).y - VIEW_HEIGHT * 0.5f; }

// Meant to run once, after Setup. Later siblings are drawn over earlier ones, so the order here is
// also the layering: landscapes, path, chests, levels, bars, popups.
void CampaignMapTab::Build() {
  GameObject* root = &gameObject();
  V::Fill(root, V::DARK, true);
  engine::Ref<CampaignMapTab> self(this);

  // The map: one landscape per chest, the path, the chests and the level buttons.
  GameObject* view = V::Place(root, "Map View", {0.5f, 0.5f}, {0.0f, -30.0f}, {MAP_WIDTH, VIEW_HEIGHT});
  V::Fill(view, HexColor("#23303A"), true);
  view->AddComponent<engine::RectMask>();
  const float height = SECTION_HEIGHT * CampaignData::AMT_OF_CHESTS;
  GameObject* map = V::Place(view, "Map", {0.5f, 1.0f}, {0.0f, 0.0f}, {MAP_WIDTH, height});
  // Hangs the map from its top edge, so position zero shows the first section and the rest extends
  // downwards. The position is set again after the pivot because it is measured from the pivot.
  map->rectTransform()->SetPivot({0.5f, 1.0f});
  map->rectTransform()->SetAnchoredPosition({0.0f, 0.0f});
  for (int chest = 1; chest <= CampaignData::AMT_OF_CHESTS; ++chest) {
    // Top edge of the section: 0 for chest 1, -SECTION_HEIGHT for chest 2, and so on down the map.
    const float top = -(chest - 1) * SECTION_HEIGHT;
    GameObject* land = V::Place(map, fmt::format("Landscape {}", chest), {0.0f, 1.0f},
                                {MAP_WIDTH * 0.5f, top - SECTION_HEIGHT * 0.5f}, {MAP_WIDTH, SECTION_HEIGHT});
    V::Picture(land, BattlefieldBackground::PicturePath(CHEST_LANDSCAPES[static_cast<std::size_t>(chest - 1)]), false);
    // A soft veil so the path and buttons read over any landscape.
    V::Fill(V::Stretched(land, "Veil"), Color{0.0f, 0.0f, 0.0f, 0.25f});
  }
  auto* path = V::Stretched(map, "Path")->AddComponent<DashedLine>();
  std::vector<Vector2> points;
  // The same LevelPoint places the buttons further down, so the line runs through their centres;
  // moving one without the other would part them.
  for (int level = 1; level <= CampaignData::AMT_OF_LEVELS; ++level) points.push_back(LevelPoint(level));
  path->SetLineRendererPositions(points, 38.0f, 18.0f, Color{1.0f, 0.95f, 0.8f, 0.85f});

  // The chests' popup is made first so the chests can name it; it is drawn last (over the map).
  ChestRewardsDisplay* chestPopup = ChestRewardsDisplay::Create(root);
  _chestRewardsDisplay = engine::Ref<ChestRewardsDisplay>(chestPopup);
  for (int chest = 1; chest <= CampaignData::AMT_OF_CHESTS; ++chest) {
    const float top = -(chest - 1) * SECTION_HEIGHT;
    GameObject* object = V::Place(map, fmt::format("Chest {}", chest), {0.0f, 1.0f},
                                  {MAP_WIDTH * 0.5f, top - CHEST_HEIGHT * 0.5f}, {520.0f, 270.0f});
    // The chest number is captured by value, as the loop variable is gone by the time of a tap.
    // The tap goes through ShowChest, which finds the widget that is added to this object below.
    V::MakeButton(object, Color{0.1f, 0.08f, 0.07f, 0.75f}, [self, chest] {
      if (CampaignMapTab* t = self.get()) t->ShowChest(chest);
    });
    GameObject* closed = V::Place(object, "Closed", {0.0f, 0.5f}, {130.0f, 0.0f}, {210.0f, 210.0f});
    V::Picture(closed, CHEST_PICTURE);
    GameObject* open = V::Place(object, "Open", {0.0f, 0.5f}, {130.0f, 0.0f}, {210.0f, 210.0f});
    // Both states use one picture; the open one is told apart by its green tint and the claimed
    // mark. CampaignChest::SetUI shows one of the two.
    V::Picture(open, CHEST_PICTURE)->SetColor(Color{0.6f, 1.0f, 0.6f, 1.0f});
    V::Fill(V::Place(open, "Claimed", {1.0f, 1.0f}, {-20.0f, -20.0f}, {60.0f, 60.0f}), V::GREEN);
    V::Localised(V::Place(object, "Title", {1.0f, 0.5f}, {-150.0f, 50.0f}, {280.0f, 70.0f}),
                 LocalisedString("id_campaign_chest", static_cast<float>(chest)), 44.0f, V::GOLD);
    engine::Text* counter = V::Label(V::Place(object, "Stars", {1.0f, 0.5f}, {-150.0f, -40.0f}, {280.0f, 70.0f}), 48.0f,
                                     Color::White());
    auto* widget = object->AddComponent<CampaignChest>();
    widget->Setup(closed, open, counter, _chestRewardsDisplay.get(), chest);
    // Appended in number order, which campaignChest relies on: chest n is at index n - 1.
    _campaignChests.emplace_back(widget);
  }
  for (int level = 1; level <= CampaignData::AMT_OF_LEVELS; ++level) {
    const Vector2 at = LevelPoint(level);
    GameObject* object = V::Place(map, fmt::format("Level {}", level), {0.0f, 1.0f}, at, {126.0f, 126.0f});
    GameObject* ring = V::Stretched(object, "Ring");
    V::Fill(ring, V::GOLD);
    // Grows the ring by 6 on each side, from 126 to 138. The face is made after it and covers the
    // middle, leaving a gold rim.
    ring->rectTransform()->SetOffsetMin({-6.0f, -6.0f});
    ring->rectTransform()->SetOffsetMax({6.0f, 6.0f});
    GameObject* faceObject = V::Stretched(object, "Face");
    engine::Image* face = V::Fill(faceObject, V::GREEN, true);
    auto* button = object->AddComponent<engine::Button>();
    button->SetTargetGraphic(face);
    V::Label(V::Stretched(faceObject, "Number"), 56.0f, Color::White())->SetText(std::to_string(level));
    std::array<StarIcon*, 3> stars{};
    for (int s = 0; s < 3; ++s) {
      // Offsets of -46, 0 and 46 spread the three stars along the lower edge of the button,
      // slightly below it.
      GameObject* star = V::Place(object, fmt::format("Star {}", s + 1), {0.5f, 0.0f}, {(s - 1) * 46.0f, -14.0f},
                                  {38.0f, 38.0f});
      GameObject* empty = V::Stretched(star, "Empty");
      V::Fill(empty, Color{0.2f, 0.2f, 0.2f, 0.9f});
      GameObject* filled = V::Stretched(star, "Filled");
      V::Fill(filled, V::GOLD);
      stars[static_cast<std::size_t>(s)] = star->AddComponent<StarIcon>();
      stars[static_cast<std::size_t>(s)]->Setup(empty, filled);
    }
    auto* widget = object->AddComponent<CampaignLevel>();
    // Gives the button its battlefield but not yet its number; that comes with SetCampaignLevelsUI
    // at the end of Build.
    widget->Setup(button, face, stars, LevelBackground(level));
    engine::Ref<CampaignLevel> widgetRef(widget);
    // The handle points to the level widget itself, so a click after it is gone is ignored.
    button->onClick.Add([widgetRef] { if (CampaignLevel* l = widgetRef.get()) l->ButtonClicked(); });
    _campaignLevels.emplace_back(widget);
  }
  auto* scroll = view->AddComponent<engine::ScrollView>();
  scroll->SetAxis(engine::ScrollView::Axis::Vertical);
  scroll->SetContent(map->rectTransform());
  _dragController = engine::Ref<engine::ScrollView>(scroll);

  // The bars over the map: the title at the top, the way back at the bottom.
  GameObject* top = V::Place(root, "Top Bar", {0.5f, 1.0f}, {0.0f, -60.0f}, {MAP_WIDTH, 120.0f});
  V::Fill(top, Color{0.18f, 0.14f, 0.12f, 0.92f});
  V::Localised(top, LocalisedString("id_place_campaign"), 64.0f, V::GOLD);
  GameObject* bottom = V::Place(root, "Bottom Bar", {0.5f, 0.0f}, {0.0f, 70.0f}, {MAP_WIDTH, 140.0f});
  V::Fill(bottom, Color{0.18f, 0.14f, 0.12f, 0.92f});
  V::MakeTextButton(bottom, "Home Button", LocalisedString("id_back_to_map"), {0.5f, 0.5f}, {0.0f, 0.0f},
                    {520.0f, 110.0f}, V::ACCENT, [self] { if (CampaignMapTab* t = self.get()) t->Closed.Invoke(); });

  // The popups, above the map and its bars.
  chestPopup->gameObject().SetAsLastSibling();
  // Created after the chest popup was moved to the end, so the preview lies above that popup too.
  BattlePreview* preview = BattlePreview::Create(root, true, DECK_KEY, _deckList);
  _battlePreview = engine::Ref<BattlePreview>(preview);
  // The preview has a single listener, and this is it: the picked deck number comes back here to
  // start the stored battle.
  preview->StartBattle = [self](int deck) { if (CampaignMapTab* t = self.get()) t->StartBattle(deck); };
  // Has to follow the level loop, since it walks the list filled there.
  SetCampaignLevelsUI();
}

void CampaignMapTab::Awake() { SaveMaster::campaignData().FixArraySizesV1300(); }

void CampaignMapTab::Start() {
  engine::ScrollView* scroll = _dragController.get();
  if (scroll == nullptr) return;
  // The limits are fitted to the map before a position is set, so the position is applied against
  // the real extent of the content.
  scroll->FitLimitsToContent();
  const CampaignData& campaign = SaveMaster::campaignData();
  // A first visit (nothing stored) opens at the highest open level.
  const float stored = campaign.dragControllerYpos();
  // Exactly 0 stands for nothing stored. Another value, as written when a battle starts, brings
  // the player back to where the map was left.
  SetScrollPosition(stored != 0.0f ? stored : ScrollPositionOf(campaign.highestLevelUnlocked()));
}

// Progress may have changed while the tab was hidden. Before Build the lists are empty, so an
// early call does nothing.
void CampaignMapTab::OnEnable() { Refresh(); }

float CampaignMapTab::scrollPosition() const {
  const engine::ScrollView* scroll = _dragController.get();
  return scroll != nullptr ? scroll->scrollPosition() : 0.0f;
}

void CampaignMapTab::SetScrollPosition(float position) {
  engine::ScrollView* scroll = _dragController.get();
  if (scroll == nullptr) return;
  const float low = 0.0f;
  // The furthest scroll puts the map's bottom edge at the view's bottom edge. The max keeps this
  // at 0 or more for a map shorter than the view, as std::clamp needs its upper bound not below
  // the lower.
  const float high = std::max(0.0f, SECTION_HEIGHT * CampaignData::AMT_OF_CHESTS - VIEW_HEIGHT);
  scroll->SetScrollPosition(std::clamp(position, low, high));
}

void CampaignMapTab::SetCampaignLevelsUI() {
  engine::Ref<CampaignMapTab> self(this);
  for (std::size_t i = 0; i < _campaignLevels.size(); ++i) {
    if (CampaignLevel* level = _campaignLevels[i].get()) {
      // Index i holds level i + 1. Configure also draws the button, so no separate Refresh is
      // needed after this.
      level->Configure(static_cast<int>(i) + 1, [self](int shown, BackgroundType background) {
        if (CampaignMapTab* t = self.get()) t->ShowBattlePreview(shown, background);
      });
    }
  }
}

// Redraws only; level numbers and callbacks from Configure stay as they are.
void CampaignMapTab::Refresh() {
  for (const auto& level : _campaignLevels) {
    if (CampaignLevel* l = level.get()) l->SetUI();
  }
  for (const auto& chest : _campaignChests) {
    if (CampaignChest* c = chest.get()) c->SetUI();
  }
}

void CampaignMapTab::ShowBattlePreview(int campaignLevel, BackgroundType backgroundType) {
  // A refused level opens no popup. Once this succeeds an opponent is stored, which is what allows
  // enemyData() to be dereferenced below.
  if (!_campaign.SetCombatData(campaignLevel, backgroundType)) return;
  if (BattlePreview* preview = _battlePreview.get()) {
    preview->Show(LocalisedString("id_campaign_level", static_cast<float>(campaignLevel)),
                  SaveMaster::campaignData().GetConditionsCompleted(campaignLevel), _campaign.rewardsShown(),
                  *_campaign.enemyData());
  }
}

// Sends the current scroll position along so that it is stored with the campaign data, where Start
// picks it up on the next visit.
void CampaignMapTab::StartBattle(int deckNrSelected) { _campaign.StartBattle(deckNrSelected, scrollPosition()); }

void CampaignMapTab::ShowChest(int chestNumber) {
  // Takes the same path as a tap on the map; an unknown chest number is ignored.
  if (CampaignChest* chest = campaignChest(chestNumber)) chest->ChestClicked();
}

CampaignLevel* CampaignMapTab::campaignLevel(int level) const {
  // Level numbers start at 1, so 0 and numbers past the end give null, as does a widget that no
  // longer exists. Callers have to test the result.
  if (level < 1 || level > static_cast<int>(_campaignLevels.size())) return nullptr;
  return _campaignLevels[static_cast<std::size_t>(level - 1)].get();
}

CampaignChest* CampaignMapTab::campaignChest(int chestNumber) const {
  // Checked before the cast below, where a number under 1 would wrap to a huge index.
  if (chestNumber < 1 || chestNumber > static_cast<int>(_campaignChests.size())) return nullptr;
  return _campaignChests[static_cast<std::size_t>(chestNumber - 1)].get();
}

}  // namespace vestrel
