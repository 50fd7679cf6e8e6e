/*
 * Shows the maze's entrance and carries out what the player chooses there. The state lives in the
 * save: the run's floor decides between the enter and continue groups, and the last completion day
 * decides whether the maze is open. The small query methods answer what is allowed; the actions
 * ask them again before changing anything, and Refresh uses them to show or grey out the controls.
 * Build creates the widgets once, Open makes them visible, and Refresh redraws them after changes
 * and on time updates. Entering or continuing hands over to MictlanManager through the run record.
 */
#include "game/mictlan/MictlanTab.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/LevelManager.h"
#include "game/general/MictlanSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/items/ItemSO.h"
#include "game/mictlan/MictlanText.h"
#include "game/saving/data/DeckData.h"
#include "game/saving/data/EstablishmentData.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/MictlanData.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/StatisticsData.h"
#include "game/sfx/SfxPlayer.h"
#include "game/sfx/SoundType.h"
#include "game/ui/DeckSelector.h"
#include "game/ui/general/HexColor.h"
#include "game/ui/general/RefreshInText.h"
#include "game/utilities/GameLimits.h"
#include "game/utilities/TimeSystem.h"

namespace vestrel {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// An item the library does not know counts as none owned, so the checks built on this refuse
// instead of failing.
int Owned(const char* itemName) {
  const ItemSO* item = SOLibrary::GetItemSO(itemName);
  return item != nullptr ? SaveMaster::inventory().GetItemAmount(*item) : 0;
}

// An amount of zero returns false without touching the inventory. Upgrade can ignore that result
// for a material that costs nothing, while RefreshMictlan depends on the true.
bool RemoveOwned(const char* itemName, int amount) {
  const ItemSO* item = SOLibrary::GetItemSO(itemName);
  return item != nullptr && amount > 0 && SaveMaster::inventory().RemoveItem(ItemData(*item, amount));
}

// The value is already in percent and is not multiplied: 2.5 becomes "2.50 %".
std::string Percent(float value) { return fmt::format("{:.2f} %", value); }

}  // namespace

// Opens by calendar day and not after a fixed number of hours: a maze completed late in the
// evening is open again once the day changes.
bool MictlanTab::ready() const {
  return TimeSystem::IsDifferentDay(SaveMaster::establishmentData().lastMictlanCompletionTime());
}
bool MictlanTab::hasSkullKey() const { return Owned(SKULL_KEY) >= 1; }
// Floor 0 means no run, the same sign MictlanManager::Start uses to choose between a new run and a
// saved one.
bool MictlanTab::runInProgress() const { return SaveMaster::mictlanData().currentFloor() > 0; }
// Needs both an open maze and a valid deck, so choosing another deck can enable the button without
// the day changing.
bool MictlanTab::enterInteractable() const {
  return ready() && SaveMaster::playerData().GetDeckData(deckNrSelected()).isValid();
}
// A key can be spent only while the maze is closed, so it is never used up on an entrance that is
// already open.
bool MictlanTab::refreshInteractable() const { return !ready() && hasSkullKey(); }

bool MictlanTab::upgradeInteractable() const {
  const int level = SaveMaster::establishmentData().mictlanLevel();
  // Owning exactly the required amount is enough. The level is tested first, so at MAX_LEVEL no
  // requirement is looked up.
  return level < MAX_LEVEL && Owned("Gold") >= GameLimits::GetGoldUpgradeRequirement(level) &&
         Owned("Wood") >= GameLimits::GetWoodUpgradeRequirement(level) &&
         Owned("Stone") >= GameLimits::GetStoneUpgradeRequirement(level);
}

// The first frame is open to everyone, so a new player can start. A later one opens once its own
// floor has been reached: for a frame starting at floor 20, a best floor of 19 is locked and 20 is
// open. An index past the table counts as locked, which also keeps the lookup in range.
bool MictlanTab::IsTimeFrameLocked(int index) const {
  if (index <= 0) return false;
  if (index >= static_cast<int>(MictlanSettingsSO::STARTING_FLOORS.size())) return true;
  return SaveMaster::statisticsData().highestFloorReachedInMictlan() <
         MictlanSettingsSO::STARTING_FLOORS[static_cast<std::size_t>(index)];
}

// Stores the index of the frame, not its floor; MictlanManager::Start turns it into a floor when a
// new run begins. A locked frame leaves the earlier choice in place.
bool MictlanTab::SelectStartingFloorTimeFrame(int index) {
  if (IsTimeFrameLocked(index)) return false;
  SaveMaster::establishmentData().SetLastMictlanTimeFrameSelected(index);
  Refresh();
  return true;
}

// The selector's choice wins where one was built; the tab's own number serves only the plain
// next-deck button.
int MictlanTab::deckNrSelected() const {
  return _deckSelector != nullptr ? _deckSelector->deckNrSelected() : _deckNrSelected;
}

void MictlanTab::SelectNextDeck() {
  PlayerData& player = SaveMaster::playerData();
  const int slots = std::max(player.deckSlotsUnlocked(), 1);
  // Deck numbers start at 1, so the remainder is taken before adding one: with three slots 1 goes
  // to 2, 2 to 3, and 3 back to 1. At least one slot is assumed, because a remainder by zero is
  // undefined.
  _deckNrSelected = _deckNrSelected % slots + 1;
  Refresh();
}

void MictlanTab::EnterMictlan() {
  if (!enterInteractable()) return;
  // The record must be prepared before the scene loads, since MictlanManager reads the run from it
  // in Start.
  SaveMaster::mictlanData().Initialize(deckNrSelected());
  if (_levelManager != nullptr) _levelManager->LoadMictlanScene();
}

// Leaves the record untouched; its floor above 0 makes MictlanManager load the saved floor instead
// of beginning a new run.
void MictlanTab::ContinueMictlan() {
  if (!runInProgress()) return;
  if (_levelManager != nullptr) _levelManager->LoadMictlanScene();
}

void MictlanTab::RefreshMictlan() {
  // The key is taken as part of the condition, so the entrance reopens only if the removal
  // succeeded.
  if (!refreshInteractable() || !RemoveOwned(SKULL_KEY, 1)) return;
  SaveMaster::establishmentData().RefreshMictlanEntrance();
  SaveMaster::RequestLocalSave();
  Refresh();
}

// Clears the run and asks for a save straight away, so an abandoned run does not come back after a
// restart. The next Refresh finds floor 0 and swaps the continue group for the enter group.
void MictlanTab::AbandonMictlan() {
  if (!runInProgress()) return;
  SaveMaster::ClearMictlanData();
  SaveMaster::RequestLocalSave();
  Refresh();
}

void MictlanTab::Upgrade() {
  if (!upgradeInteractable()) return;
  // Read once before UpgradeMictlan, so the three costs belong to the same level that
  // upgradeInteractable has just checked.
  const int level = SaveMaster::establishmentData().mictlanLevel();
  RemoveOwned("Gold", GameLimits::GetGoldUpgradeRequirement(level));
  RemoveOwned("Wood", GameLimits::GetWoodUpgradeRequirement(level));
  RemoveOwned("Stone", GameLimits::GetStoneUpgradeRequirement(level));
  SaveMaster::establishmentData().UpgradeMictlan();
  if (SfxPlayer* sfx = SfxPlayer::instance()) sfx->PlaySound(SoundType::Upgrade);
  Refresh();
}

void MictlanTab::ShowUpgradeTab() {
  _upgradeTab = true;
  Refresh();
}

void MictlanTab::ShowNormalTab() {
  _upgradeTab = false;
  Refresh();
}

void MictlanTab::Open() {
  // The root has to be active first, because Refresh returns early on a hidden one.
  if (_root != nullptr) _root->SetActive(true);
  Refresh();
}

void MictlanTab::Close() {
  if (_root != nullptr) _root->SetActive(false);
  // Listeners are told even when no widgets were built.
  Closed.Invoke();
}

// Subscribes only while enabled, so the countdown to the next day keeps moving on screen. The
// subscription is keyed by this pointer, which OnDisable uses to take it back.
void MictlanTab::OnEnable() {
  TimeSystem::TimeUpdated.Add(this, [this] { Refresh(); });
  // Shown again after the save changed elsewhere (a key bought, a run ended).
  Refresh();
}

// Must mirror OnEnable: a subscription left behind would go on calling a tab that is disabled or
// gone.
void MictlanTab::OnDisable() { TimeSystem::TimeUpdated.Remove(this); }

engine::Text* MictlanTab::MakeText(engine::Scene& scene, GameObject* parent, const char* name, float x, float y,
                                   float width, float size) {
  GameObject* object = scene.CreateUIObject(name, parent);
  // The box height follows the font: size 46 gives 110.4, room for about two lines, with word wrap
  // on below. Longer texts run past the box.
  object->rectTransform()->PlaceByCenter(Vector2{x, y}, Vector2{width, size * 2.4f});
  auto* text = object->AddComponent<engine::Text>();
  text->SetFontSize(size);
  text->SetColor(HexColor("#F4E9D8"));
  text->SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
  text->SetWordWrap(true);
  text->SetRaycastTarget(false);
  return text;
}

// The caption is a child stretched over the button, so it follows the button's size. The image
// comes first because the button needs it as its target graphic, and Refresh later recolours that
// image on the frame buttons.
engine::Button* MictlanTab::MakeButton(engine::Scene& scene, GameObject* parent, const char* name,
                                       const std::string& label, float x, float y, float width) {
  GameObject* object = scene.CreateUIObject(name, parent);
  object->rectTransform()->PlaceByCenter(Vector2{x, y}, Vector2{width, 130.0f});
  auto* image = object->AddComponent<engine::Image>();
  image->SetColor(HexColor("#7A4FA8"));
  auto* button = object->AddComponent<engine::Button>();
  button->SetTargetGraphic(image);
  GameObject* text = scene.CreateUIObject("Label", object);
  text->rectTransform()->Stretch();
  auto* caption = text->AddComponent<engine::Text>();
  caption->SetText(label);
  caption->SetFontSize(48.0f);
  caption->SetColor(Color::White());
  caption->SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
  caption->SetRaycastTarget(false);
  return button;
}

// Puts the enter group, the continue group and the upgrade page on the same panel area, so Refresh
// must keep just one of them visible. The title and the two tab buttons belong to the panel and
// stay in view on every page.
void MictlanTab::Build(engine::Scene& scene, GameObject* parent) {
  _root = scene.CreateUIObject("Mictlan Entrance", parent);
  _root->rectTransform()->Stretch();
  auto* backdrop = _root->AddComponent<engine::Image>();
  backdrop->SetColor(Color{0.05f, 0.02f, 0.08f, 0.92f});
  GameObject* panel = scene.CreateUIObject("Panel", _root);
  panel->rectTransform()->PlaceByCenter(Vector2{0.0f, 0.0f}, Vector2{980.0f, 1500.0f});
  panel->AddComponent<engine::Image>()->SetColor(HexColor("#2B1B3D"));
  _title = MakeText(scene, panel, "Title", 0.0f, 640.0f, 900.0f, 80.0f);
  _title->SetBold(true);
  MakeButton(scene, panel, "Close Entrance", MictlanText("id_close"), 330.0f, 640.0f, 240.0f)
      ->onClick.Add([this] { Close(); });
  MakeButton(scene, panel, "Entrance Tab", MictlanText("id_mictlan_entrance"), -230.0f, 480.0f, 420.0f)
      ->onClick.Add([this] { ShowNormalTab(); });
  MakeButton(scene, panel, "Upgrade Tab", MictlanText("id_mictlan_upgrades"), 230.0f, 480.0f, 420.0f)
      ->onClick.Add([this] { ShowUpgradeTab(); });

  _normalEnter = scene.CreateUIObject("Enter Group", panel);
  _normalEnter->rectTransform()->Stretch();
  _status = MakeText(scene, _normalEnter, "Status", 0.0f, 320.0f, 900.0f, 46.0f);
  _deckText = MakeText(scene, _normalEnter, "Deck", 0.0f, 190.0f, 900.0f, 50.0f);
  _deckButton = MakeButton(scene, _normalEnter, "Next Deck", MictlanText("id_deck") + " >", 0.0f, 80.0f, 420.0f);
  // The deck list has to be known before Build, because the choice between the selector and the
  // plain button is made once, here.
  if (_deckList != nullptr) {
    _deckSelector = _deckButton->gameObject().AddComponent<DeckSelector>();
    _deckSelector->Setup(_deckText, DECK_SELECTOR_KEY, _deckList);
    // A new deck can be valid where the old one was not, so the enter button has to be checked
    // again.
    _deckSelector->SelectedDeckUpdated = [this] { Refresh(); };
    _deckButton->onClick.Add([this] { _deckSelector->ShowDeckSelectionDisplay(); });
  } else {
    _deckButton->onClick.Add([this] { SelectNextDeck(); });
  }
  MakeText(scene, _normalEnter, "Starting Floor Label", 0.0f, -50.0f, 900.0f, 46.0f)
      ->SetText(MictlanText("id_mictlan_starting_floor"));
  for (int i = 0; i < 4; ++i) {
    const int floor = MictlanSettingsSO::STARTING_FLOORS[static_cast<std::size_t>(i)];
    _frames[static_cast<std::size_t>(i)] =
        MakeButton(scene, _normalEnter, ("Starting Floor " + std::to_string(floor)).c_str(), std::to_string(floor),
                   -345.0f + 230.0f * static_cast<float>(i), -170.0f, 200.0f);
    // The index is captured by value, so each button keeps its own frame after the loop has moved
    // on.
    _frames[static_cast<std::size_t>(i)]->onClick.Add([this, i] { SelectStartingFloorTimeFrame(i); });
  }
  _enterButton = MakeButton(scene, _normalEnter, "Enter Mictlan", MictlanText("id_mictlan_enter"), 0.0f, -360.0f, 600.0f);
  _enterButton->onClick.Add([this] { EnterMictlan(); });
  _refreshButton = MakeButton(scene, _normalEnter, "Refresh Mictlan", MictlanText("id_mictlan_refresh"), 0.0f, -520.0f, 700.0f);
  _refreshButton->onClick.Add([this] { RefreshMictlan(); });

  _normalContinue = scene.CreateUIObject("Continue Group", panel);
  _normalContinue->rectTransform()->Stretch();
  _currentFloorText = MakeText(scene, _normalContinue, "Current Floor", 0.0f, 200.0f, 900.0f, 70.0f);
  MakeButton(scene, _normalContinue, "Continue Mictlan", MictlanText("id_continue"), 0.0f, -100.0f, 600.0f)
      ->onClick.Add([this] { ContinueMictlan(); });
  MakeButton(scene, _normalContinue, "Abandon Mictlan", MictlanText("id_mictlan_abandon"), 0.0f, -280.0f, 600.0f)
      ->onClick.Add([this] { AbandonMictlan(); });

  _upgradePage = scene.CreateUIObject("Upgrade Page", panel);
  _upgradePage->rectTransform()->Stretch();
  _upgradeText = MakeText(scene, _upgradePage, "Upgrade Results", 0.0f, 120.0f, 900.0f, 44.0f);
  _upgradeButton = MakeButton(scene, _upgradePage, "Upgrade Mictlan", MictlanText("id_mictlan_upgrade"), 0.0f, -420.0f, 600.0f);
  _upgradeButton->onClick.Add([this] { Upgrade(); });
  // Built hidden; Open shows it.
  _root->SetActive(false);
}

void MictlanTab::Refresh() {
  // Time updates also arrive before Build and while the entrance is closed, so there may be
  // nothing to draw.
  if (_root == nullptr || !_root->activeSelf()) return;
  const EstablishmentData& establishment = SaveMaster::establishmentData();
  const int level = establishment.mictlanLevel();
  _title->SetText(MictlanText("id_mictlan"));
  // The two flags pick exactly one page: the upgrade page wins whether or not a run is in
  // progress, otherwise the run decides between continue and enter.
  _normalEnter->SetActive(!_upgradeTab && !runInProgress());
  _normalContinue->SetActive(!_upgradeTab && runInProgress());
  _upgradePage->SetActive(_upgradeTab);
  if (!_upgradeTab && runInProgress()) {
    _currentFloorText->SetText(fmt::format("{} {}", MictlanText("id_mictlan_floor"), SaveMaster::mictlanData().currentFloor()));
  }
  if (!_upgradeTab && !runInProgress()) {
    const bool isReady = ready();
    // While the maze is closed the line shows the time left until the next day and the keys owned
    // out of the one needed, for example 0/1.
    _status->SetText(isReady ? MictlanText("id_mictlan_ready")
                             : fmt::format("{} {}  ·  {} {}/1", MictlanText("id_mictlan_opens_in"),
                                           RefreshInText::Format(TimeSystem::GetTimeUntilNextDay()),
                                           MictlanText("id_item_skull_key"), Owned(SKULL_KEY)));
    if (_deckSelector != nullptr) {
      _deckSelector->UpdateUI();  // the name in the valid or invalid deck colour
    } else {
      // Without a selector to colour the name, an invalid deck is marked with a cross after it.
      const DeckData& deck = SaveMaster::playerData().GetDeckData(_deckNrSelected);
      _deckText->SetText(fmt::format("{}  {}", deck.deckName(), deck.isValid() ? "" : "✗"));
    }
    // The deck, enter and frame buttons give way to the refresh button while the maze is closed.
    // An open maze with an invalid deck still shows the enter button, but greyed out.
    _deckButton->gameObject().SetActive(isReady);
    _enterButton->gameObject().SetActive(isReady);
    _enterButton->SetInteractable(enterInteractable());
    _refreshButton->gameObject().SetActive(!isReady);
    _refreshButton->SetInteractable(refreshInteractable());
    for (std::size_t i = 0; i < _frames.size(); ++i) {
      _frames[i]->gameObject().SetActive(isReady);
      _frames[i]->SetInteractable(!IsTimeFrameLocked(static_cast<int>(i)));
      if (auto* image = _frames[i]->gameObject().GetComponent<engine::Image>()) {
        const bool selected = static_cast<int>(i) == establishment.lastMictlanTimeFrameSelected();
        // Selection is tested before the lock, so the chosen frame keeps its highlight colour even
        // if it is locked; its interactable state is set separately above.
        image->SetColor(selected ? HexColor("#D9A441") : IsTimeFrameLocked(static_cast<int>(i)) ? HexColor("#444444")
                                                                                              : HexColor("#7A4FA8"));
      }
    }
  }
  if (_upgradeTab) {
    // At MAX_LEVEL the next level is the current one, so both columns show the same numbers
    // instead of asking for a level that does not exist.
    const int next = std::min(level + 1, MAX_LEVEL);
    using M = MictlanSettingsSO;
    // Compares chances and fragment limits of this level and the next, then lists the costs for
    // the current level, the same ones Upgrade takes. Arguments are matched to the braces by
    // order, so a new row needs its label and both values added in the same place.
    _upgradeText->SetText(fmt::format(
        "{} {}\n\n{}: {} > {}\n{}: {} > {}\n{}: {} > {}\n{}: {} > {}\n\n{} {}  ·  {} {}  ·  {} {}",
        MictlanText("id_mictlan_level"), level, MictlanText("id_mictlan_chest_chance"), Percent(M::GetChestSpawnChance(level)),
        Percent(M::GetChestSpawnChance(next)), MictlanText("id_mictlan_trap_chance"), Percent(M::GetTrapSpawnChance(level)),
        Percent(M::GetTrapSpawnChance(next)), MictlanText("id_mictlan_fragment_chance"),
        Percent(M::GetFragmentSpawnChance(level)), Percent(M::GetFragmentSpawnChance(next)),
        MictlanText("id_mictlan_max_fragments"), M::GetMaxFragments(level), M::GetMaxFragments(next),
        MictlanText("id_item_gold"), GameLimits::GetGoldUpgradeRequirement(level), MictlanText("id_item_wood"),
        GameLimits::GetWoodUpgradeRequirement(level), MictlanText("id_item_stone"), GameLimits::GetStoneUpgradeRequirement(level)));
    _upgradeButton->SetInteractable(upgradeInteractable());
  }
}

}  // namespace vestrel
