/*
 * Builds one home-hub screen, picked by name, into a scene, and holds two components that play the
 * arena demo without input. Duel names are passed on whole, arena names get the full scene
 * systems, and the other names share a canvas with background and safe area. For "arena-battle",
 * one component opens an opponent and starts the battle, and the other, placed in the battlefield
 * scene, leaves it after the result. A static flag links the two visits to the arena screen, so
 * the second one starts no new battle.
 */
#include "app/HomeScreens.h"

#include "app/DuelShowcase.h"

#include <string>

#include "app/LobbyShowcase.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/SafeAreaInset.h"
#include "game/app/AppServices.h"
#include "game/app/LevelManager.h"
#include "game/battle/view/BattleResultManager.h"
#include "game/arena_screens/DetailedArenaPlayerDisplay.h"
#include "game/items/ItemSO.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/SaveMaster.h"
#include "game/arena_screens/ArenaPlayerDisplay.h"
#include "game/arena_screens/ArenaTab.h"
#include "game/card_sale/CardSaleDisplayer.h"
#include "game/login_rewards/LoginRewards.h"
#include "game/login_rewards/LoginRewardsDisplay.h"
#include "game/scenes/ShellScenes.h"
#include "game/sfx/SfxPlayer.h"
#include "game/task_screens/NewPlayerBenefitsManager.h"
#include "game/task_screens/TasksDisplay.h"
#include "game/task_screens/TasksScreen.h"
#include "game/ui/general/HexColor.h"
#include "game/ui/general/KeyInputHandler.h"
#include "game/ui/general/ScreenCanvas.h"

namespace vestrel {

namespace {

// The arena showcase's steps: once the tab has its opponents, the first one's popup opens; for
// "arena-battle" its battle button is pressed once per run (one entry item given when none is
// held), the computer plays the player's side, and back on this screen the result shows.
class ArenaPopupOpener : public engine::Component {
public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<ArenaPopupOpener>(*this); }
  ArenaTab* tab = nullptr;
  bool battle = false;
  // Static so that it outlives the component: an opener built anew after the battle finds it true
  // and does nothing, not even open the popup.
  inline static bool s_battleStarted = false;

protected:
  // Runs as a sequence spread over frames: wait for an active opponent row, click it once, then
  // press battle in a later frame. Each early return means "try again next frame".
  void Update() override {
    if (tab == nullptr || (battle && s_battleStarted)) return;
    if (!_opened) {
      for (ArenaPlayerDisplay* row : tab->playersToBattleDisplays()) {
        // Inactive rows hold no opponent to click. While no row is active the loop ends without
        // setting _opened, so the search repeats.
        if (!row->gameObject().activeSelf()) continue;
        _opened = true;
        row->BackgroundClick();
        return;
      }
      return;
    }
    // "arena-popup" stops here for good; "arena-battle" waits until the popup is active.
    if (!battle || !tab->detailedArenaPlayerDisplay()->gameObject().activeSelf()) return;
    // A null entry item means there is nothing to give. With 0 held, one is added and the button
    // state is refreshed, because the check below reads that state and not the inventory.
    if (const ItemSO* entry = tab->entryCostItem(); entry != nullptr && SaveMaster::inventory().GetItemAmount(*entry) < 1) {
      SaveMaster::inventory().AddItem(ItemData(*entry, 1));
      tab->detailedArenaPlayerDisplay()->SetBattleButtonInteractable();
    }
    if (!tab->detailedArenaPlayerDisplay()->battleButtonInteractable()) return;
    // Set before the call, so no later Update can press the button a second time.
    s_battleStarted = true;
    tab->StartBattle();
  }

private:
  bool _opened = false;
};

// Presses the battle result's Continue two seconds after the result.
class BattleLeaver : public engine::Component {
public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<BattleLeaver>(*this); }

protected:
  void Update() override {
    if (_left) return;
    // The result manager may not exist in the first frames, so the search repeats until it is
    // found and the pointer is then kept.
    if (_judge == nullptr) _judge = gameObject().scene().FindObjectOfType<BattleResultManager>();
    if (_judge == nullptr || !_judge->battleFinished()) return;
    // Counts updates, not time: 120 of them are two seconds at 60 frames per second. The count
    // starts with the first update that sees the battle finished.
    if (++_framesSinceResult < 120) return;
    _left = true;
    _judge->LeaveBattle();
  }

private:
  BattleResultManager* _judge = nullptr;
  int _framesSinceResult = 0;
  bool _left = false;
};

}  // namespace

// Does nothing for scenes other than the battlefield, so the caller need not check the name first.
void AddBattleLeaver(engine::Scene& scene) {
  if (scene.name() == LevelManager::BATTLEFIELD) scene.CreateGameObject("Battle Leaver")->AddComponent<BattleLeaver>();
}

// A name accepted here needs its own branch in BuildHomeScreen, since a name that matches none of
// them ends up on the tasks screen.
bool IsHomeScreenName(std::string_view name) {
  return name == "tasks" || name == "tasks-weekly" || name == "tasks-achievements" || name == "login" ||
         name == "benefits" || name == "sale" || name == "arena" || name == "arena-popup" || name == "arena-battle" ||
         IsDuelScreenName(name) || IsLobbyShowcaseName(name);
}

void BuildHomeScreen(engine::Scene& scene, const AppServices& services, std::string_view name) {
  // Comes first because the duel builder makes its own canvas and scene systems; building any here
  // as well would double them.
  if (IsDuelScreenName(name)) {
    BuildDuelScreen(scene, services, name);
    return;
  }
  if (name == "arena" || name == "arena-popup" || name == "arena-battle") {
    // The arena tab as on the home map, on the server given with --server.
    SceneSystems systems = BuildSceneSystems(scene, services);
    engine::GameObject* canvas =
        MakeScreenCanvas(scene, "Canvas", engine::Vector2{SHELL_REFERENCE_WIDTH, SHELL_REFERENCE_HEIGHT});
    engine::GameObject* safe = scene.CreateUIObject("Safe Area", canvas);
    safe->rectTransform()->Stretch();
    safe->AddComponent<engine::SafeAreaInset>();
    engine::GameObject* page = ArenaTab::BuildTab(
        scene, safe, ArenaTab::HomeServices(services, systems.levelManager, nullptr, nullptr, nullptr, nullptr));
    if (name != "arena") {
      auto* steps = systems.systems->AddComponent<ArenaPopupOpener>();
      // The fields are filled after the component is added; while tab is null its Update does
      // nothing.
      steps->tab = page->GetComponent<ArenaTab>();
      steps->battle = name == "arena-battle";
    }
    return;
  }
  engine::GameObject* systems = scene.CreateGameObject("Scene Systems");
  systems->AddComponent<KeyInputHandler>()->Setup(services.input, nullptr);
  systems->AddComponent<SfxPlayer>()->Setup(services.audio, services.clips);

  engine::GameObject* root =
      MakeScreenCanvas(scene, "Canvas", engine::Vector2{SHELL_REFERENCE_WIDTH, SHELL_REFERENCE_HEIGHT});
  engine::GameObject* background = scene.CreateUIObject("Background", root);
  // Hangs on the canvas, not on the safe area, so the insets do not shrink the coloured surface.
  background->rectTransform()->Stretch();
  background->AddComponent<engine::Image>()->SetColor(HexColor("#0E1621"));
  engine::GameObject* safe = scene.CreateUIObject("Safe Area", root);
  safe->rectTransform()->Stretch();
  safe->AddComponent<engine::SafeAreaInset>();

  if (IsLobbyShowcaseName(name)) {
    BuildLobbyShowcase(scene, name);
    return;
  }
  if (name == "login") {
    // As on a home-scene load: a new game day adds its reward.
    LoginRewards::AddLoginRewardIfNextDay();
    LoginRewardsDisplay::Build(safe)->Show();
    return;
  }
  if (name == "sale") {
    CardSaleDisplayer::Build(safe)->gameObject().SetActive(true);
    return;
  }
  if (name == "benefits") {
    NewPlayerBenefitsManager::Build(safe)->Show();
    return;
  }
  TasksDisplay* tasks = BuildTasksScreen(safe);
  // Weekly is tab 1, achievements tab 2; "tasks" falls through to 0.
  const int tab = name == "tasks-weekly" ? 1 : name == "tasks-achievements" ? 2 : 0;
  // The screen keeps its tab between openings: the tab first, then the opening draws it.
  tasks->ShowTab(tab);
  tasks->Show();
}

void RegisterHomeScreen(engine::SceneManager& scenes, const AppServices& services, std::string name) {
  // Captures copies, because the builder runs when the scene is loaded, after the reference and
  // the string passed in may be gone. The view BuildHomeScreen receives points into the captured
  // string.
  scenes.RegisterScene(HOME_SCREEN_SCENE,
                       [services, name](engine::Scene& scene) { BuildHomeScreen(scene, services, name); });
}

}  // namespace vestrel
