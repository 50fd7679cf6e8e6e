/*
 * Builds the temple tower as a scrollable column of floors and glides it upward after a win.
 * BuildTab runs Setup before Build, which creates one TempleStage per floor inside a mover driven
 * by a ScrollView. Enabling the tab redraws the floors and asks TempleManager where the mover
 * starts and whether it moves; Update then carries out the glide and saves the floor reached. A
 * tap on the open floor stores it in the manager and shows the preview, whose start button begins
 * that battle.
 */
#include "game/campaign/TempleTab.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/time/Time.h"
#include "engine/ui/ScrollView.h"
#include "game/campaign/BattlePreview.h"
#include "game/campaign/ModeViews.h"
#include "game/campaign/TempleStage.h"
#include "game/battle/view/BattlefieldBackground.h"
#include "game/general/TempleSettingsSO.h"
#include "game/localisation/LocalisedString.h"
#include "game/localisation/TextLocalizerUI.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/StatisticsData.h"
#include "game/ui/general/HexColor.h"

namespace vestrel {

using engine::Color;
using engine::GameObject;
using V = ModeViews;

namespace {
constexpr float TOWER_WIDTH = 1080.0f;

// Leaves FIRST_FLOOR_Y below the first floor and the same above the last, with one spacing less
// than there are floors: 3 floors need two spacings.
float TowerHeight(int floors) { return TempleTab::FIRST_FLOOR_Y * 2.0f + TempleTab::FLOOR_SPACING * (floors - 1); }
}  // namespace

GameObject* TempleTab::BuildTab(GameObject* parent, LevelManager* levelManager, DeckSelectionDisplay* deckList,
                                std::function<void()> onClose) {
  GameObject* tab = V::Stretched(parent, "Tab Temple");
  auto* temple = tab->AddComponent<TempleTab>();
  temple->Setup(levelManager, deckList);
  temple->Build();
  if (onClose) temple->Closed.Add(temple, std::move(onClose));
  return tab;
}

// A fresh manager has no floor chosen, so ShowBattlePreview must run before StartBattle can
// succeed.
void TempleTab::Setup(LevelManager* levelManager, DeckSelectionDisplay* deckList) {
  _temple = TempleManager(levelManager);
  _deckList = deckList;
}

// Meant to run once: it appends to _templeStages, and a second run would break the link between
// index and floor.
void TempleTab::Build() {
  GameObject* root = &gameObject();
  V::Fill(root, HexColor("#1F1A24"), true);
  engine::Ref<TempleTab> self(this);
  const int floors = TempleSettingsSO::AMT_OF_FLOORS;

  GameObject* view = V::Place(root, "Tower View", {0.5f, 0.5f}, {0.0f, -30.0f}, {TOWER_WIDTH, VIEW_HEIGHT});
  V::Picture(view, BattlefieldBackground::PicturePath(BackgroundType::Temple), false)->SetRaycastTarget(true);
  view->AddComponent<engine::RectMask>();
  // The tower stands on the view's foot; the mover goes down to bring the upper floors in.
  GameObject* mover = V::Place(view, "Mover", {0.5f, 0.0f}, {0.0f, 0.0f}, {TOWER_WIDTH, TowerHeight(floors)});
  // With anchor and pivot both at the foot, y = 0 puts the tower's foot on the view's foot, and a
  // negative y is how far it has sunk.
  mover->rectTransform()->SetPivot({0.5f, 0.0f});
  mover->rectTransform()->SetAnchoredPosition({0.0f, 0.0f});
  V::Fill(V::Place(mover, "Tower", {0.5f, 0.0f}, {0.0f, TowerHeight(floors) * 0.5f}, {560.0f, TowerHeight(floors)}),
          Color{0.16f, 0.12f, 0.10f, 0.85f});
  for (int floor = 1; floor <= floors; ++floor) {
    const float y = FIRST_FLOOR_Y + FLOOR_SPACING * (floor - 1);
    GameObject* stage = V::Place(mover, fmt::format("Floor {}", floor), {0.5f, 0.0f}, {0.0f, y}, {1000.0f, 380.0f});
    V::Fill(V::Place(stage, "Ledge", {0.5f, 0.0f}, {0.0f, 20.0f}, {980.0f, 40.0f}), HexColor("#6B5B4B"));
    GameObject* shine = V::Place(stage, "Shine", {0.5f, 0.5f}, {0.0f, 0.0f}, {300.0f, 300.0f});
    V::Fill(shine, Color{1.0f, 0.85f, 0.4f, 0.45f});
    GameObject* buttonObject = V::Place(stage, "Battle Button", {0.5f, 0.5f}, {0.0f, 0.0f}, {240.0f, 240.0f});
    engine::Image* buttonImage = V::Fill(buttonObject, V::LOCKED, true);
    auto* button = buttonObject->AddComponent<engine::Button>();
    button->SetTargetGraphic(buttonImage);
    engine::Image* soul = V::Picture(V::Place(buttonObject, "Soul", {0.5f, 0.5f}, {0.0f, 0.0f}, {170.0f, 170.0f}), "");
    GameObject* label = V::Place(stage, "Label", {0.5f, 0.5f}, {300.0f, 40.0f}, {330.0f, 200.0f});
    V::Fill(label, Color{0.1f, 0.08f, 0.07f, 0.8f});
    TextLocalizerUI* stageText =
        V::Localised(V::Place(label, "Floor", {0.5f, 1.0f}, {0.0f, -55.0f}, {320.0f, 90.0f}), LocalisedString(), 52.0f, V::GOLD);
    GameObject* cleared = V::Place(label, "Cleared", {0.5f, 0.0f}, {0.0f, 50.0f}, {320.0f, 80.0f});
    V::Localised(cleared, LocalisedString("id_temple_cleared"), 40.0f, HexColor("#8FD694"));
    engine::Image* hero = V::Picture(V::Place(stage, "Hero", {0.5f, 0.5f}, {-320.0f, 30.0f}, {280.0f, 320.0f}), "");
    auto* group = stage->AddComponent<engine::CanvasGroup>();
    // Has its effect when the group is enabled, which TempleStage::SetUI does for cleared floors.
    group->SetAlpha(0.55f);
    group->SetEnabled(false);
    auto* widget = stage->AddComponent<TempleStage>();
    // The values fill Parts in its order of declaration. Hero and soul are both images, so
    // swapping them would compile and show each in the other's place.
    widget->Setup({stageText, button, buttonImage, shine, hero, soul, label, group, cleared});
    engine::Ref<TempleStage> widgetRef(widget);
    button->onClick.Add([widgetRef] { if (TempleStage* s = widgetRef.get()) s->ShowBattlePreview(); });
    // Floor n sits at index n - 1, which DrawStages and templeStage rely on.
    _templeStages.emplace_back(widget);
  }
  auto* scroll = view->AddComponent<engine::ScrollView>();
  scroll->SetAxis(engine::ScrollView::Axis::Vertical);
  scroll->SetContent(mover->rectTransform());
  // The same lower bound goes to GetTowerMove, so a glide cannot aim beyond what the player can
  // scroll to.
  scroll->motion().SetLimits(LowestMoverPosition(), 0.0f);
  _mover = engine::Ref<engine::ScrollView>(scroll);

  GameObject* top = V::Place(root, "Top Bar", {0.5f, 1.0f}, {0.0f, -60.0f}, {TOWER_WIDTH, 120.0f});
  V::Fill(top, Color{0.18f, 0.14f, 0.12f, 0.92f});
  V::Localised(top, LocalisedString("id_place_temple"), 64.0f, V::GOLD);
  GameObject* bottom = V::Place(root, "Bottom Bar", {0.5f, 0.0f}, {0.0f, 70.0f}, {TOWER_WIDTH, 140.0f});
  V::Fill(bottom, Color{0.18f, 0.14f, 0.12f, 0.92f});
  V::MakeTextButton(bottom, "Home Button", LocalisedString("id_back_to_map"), {0.5f, 0.5f}, {0.0f, 0.0f},
                    {520.0f, 110.0f}, V::ACCENT, [self] { if (TempleTab* t = self.get()) t->Closed.Invoke(); });

  BattlePreview* preview = BattlePreview::Create(root, false, DECK_KEY, _deckList);
  _templeBattlePreview = engine::Ref<BattlePreview>(preview);
  preview->StartBattle = [self](int deck) { if (TempleTab* t = self.get()) t->StartBattle(deck); };
  DrawStages();
}

void TempleTab::DrawStages() {
  engine::Ref<TempleTab> self(this);
  for (std::size_t i = 0; i < _templeStages.size(); ++i) {
    if (TempleStage* stage = _templeStages[i].get()) {
      stage->SetUI(static_cast<int>(i) + 1, [self](int floor) { if (TempleTab* t = self.get()) t->ShowBattlePreview(floor); });
    }
  }
}

// The part of the tower that does not fit the view, as a negative number: a tower of 5000 in a
// view of 1500 gives -3500, which brings its top to the view's top.
float TempleTab::LowestMoverPosition() const { return -(TowerHeight(floorCount()) - VIEW_HEIGHT); }

// Runs at each enabling, so a floor won in between is marked as cleared and starts the glide.
void TempleTab::OnEnable() {
  DrawStages();
  SetMoverPosition();
}

void TempleTab::SetMover(float y) {
  if (engine::ScrollView* scroll = _mover.get()) scroll->SetScrollPosition(y);
}

float TempleTab::moverPosition() const {
  const engine::ScrollView* scroll = _mover.get();
  return scroll != nullptr ? scroll->scrollPosition() : 0.0f;
}

// The spacing is passed as negative because the mover sinks as the floors rise.
void TempleTab::SetMoverPosition() {
  const TempleManager::TowerMove move =
      TempleManager::GetTowerMove(moverOffset, -FLOOR_SPACING, LowestMoverPosition(), SaveMaster::playerData().lastTempleFloor(),
                                  SaveMaster::statisticsData().templeFloorCleared(), floorCount());
  SetMover(move.start);
  // A negative time means no glide is running. Resetting it first drops one left unfinished when
  // the tab was disabled.
  _moveTime = -1.0f;
  if (move.target) {
    _moveFrom = move.start;
    _moveTo = *move.target;
    _floorReached = move.floorReached;
    _moveTime = 0.0f;
  }
}

void TempleTab::Update() {
  if (_moveTime < 0.0f) return;
  _moveTime += time().deltaTime();
  // A duration of 0 or less finishes at once and avoids the division. The cap at 1 keeps a long
  // frame from overshooting the target.
  const float t = moveDuration > 0.0f ? std::min(_moveTime / moveDuration, 1.0f) : 1.0f;
  // Eased in and out, as a camera would glide.
  const float eased = t * t * (3.0f - 2.0f * t);
  SetMover(_moveFrom + (_moveTo - _moveFrom) * eased);
  if (t >= 1.0f) {
    _moveTime = -1.0f;
    // Remembered at the end of the glide, so a tab closed halfway plays it again at the next
    // opening.
    SaveMaster::playerData().SetLastTempleFloor(_floorReached);
    SaveMaster::RequestLocalSave();
  }
}

// The opponent can be dereferenced here because a successful SetCombatData has always stored one.
// A refused floor opens no preview.
void TempleTab::ShowBattlePreview(int floor) {
  if (!_temple.SetCombatData(floor)) return;
  if (BattlePreview* preview = _templeBattlePreview.get()) {
    preview->Show(LocalisedString("id_temple_floor", static_cast<float>(floor)), std::nullopt, _temple.rewardsShown(),
                  *_temple.enemyData());
  }
}

void TempleTab::StartBattle(int deckNrSelected) { _temple.StartBattle(deckNrSelected); }

// Floors count from 1. The result is null outside the tower, so callers have to test it.
TempleStage* TempleTab::templeStage(int floor) const {
  if (floor < 1 || floor > floorCount()) return nullptr;
  return _templeStages[static_cast<std::size_t>(floor - 1)].get();
}

}  // namespace vestrel
