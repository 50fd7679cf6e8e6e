/*
 * Assembles the maze scene: one run object carries the game components, and separate canvases hold
 * the floor, the controls, the overlay and the popups. Drags and keys go to the joystick and pawn,
 * while the leave and torch buttons call the manager. The manager answers through two callbacks,
 * one showing trap damage in the view and one opening the defeat panel. The components share a
 * single maze generator and the saved run data, so they must be created before the objects that
 * receive pointers to them. The top bar is not notified of changes; it reads its values again
 * every frame.
 */
#include "game/scenes/MictlanScene.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/AppServices.h"
#include "game/app/LevelManager.h"
#include "game/cards/Utilities.h"
#include "game/battle/view/HeroAvatar.h"
#include "game/content/LibraryReferences.h"
#include "game/content/LiveContent.h"
#include "game/items/ItemSO.h"
#include "game/mictlan/DragReceiver.h"
#include "game/mictlan/ItemsCollectedDisplay.h"
#include "game/mictlan/ItemsObtainedDisplayer.h"
#include "game/mictlan/Joystick.h"
#include "game/mictlan/MazeGenerator.h"
#include "game/mictlan/MazeView.h"
#include "game/mictlan/MictlanManager.h"
#include "game/mictlan/MictlanSettingsDisplay.h"
#include "game/mictlan/MictlanText.h"
#include "game/mictlan/Pawn.h"
#include "game/mictlan/PawnMovementKeyInputReceiver.h"
#include "game/mictlan/Torch.h"
#include "game/mictlan/TransitionDisplayer.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/MictlanData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/scenes/HomeScene.h"
#include "game/scenes/ShellScenes.h"
#include "game/sfx/SoundType.h"
#include "game/ui/RewardsDisplayer.h"
#include "game/ui/general/HexColor.h"
#include "game/ui/general/ScreenCanvas.h"
#include "game/ui/general/UiParts.h"

namespace vestrel {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using ui_parts::Line;
using ui_parts::Place;
using ui_parts::PlainButton;

// The floor of the scene: the generator lives as long as the scene.
class MazeFloor : public engine::Component {
public:
  // Held by value, and its address is given to the pawn, the find popups, the view and the
  // manager. They all work on this one maze, so this component has to stay on the run object as
  // long as they do.
  MazeGenerator generator;
};

// The hero's values, the floor and the torch steps at the top; the torch button while one is owned.
class MictlanHud : public engine::Component {
public:
  // The texts and objects here are used without a null check, so the builder must fill them in
  // before the first LateUpdate.
  engine::Text* floorText = nullptr;
  engine::Text* heroText = nullptr;
  engine::Text* stepsText = nullptr;
  GameObject* stepsUI = nullptr;
  GameObject* torchButton = nullptr;
  // May be null; the hero's values then come from the saved run.
  HeroAvatar* avatar = nullptr;

protected:
  // Reads everything afresh, so no other code has to tell the bar about a change. It sits on the
  // run object rather than on the parts it hides; otherwise switching them off would also stop the
  // update that brings them back.
  void LateUpdate() override {
    const MictlanData& run = SaveMaster::mictlanData();
    floorText->SetText(fmt::format("{} - {}", MictlanText("id_mictlan"), run.currentFloor()));
    // The avatar's current values win over the saved ones, and the same choice is made for life,
    // energy and mana so that the three numbers come from one source.
    const int life = avatar != nullptr ? avatar->currentLifePoints() : run.currentLifePoints();
    const int energy = avatar != nullptr ? avatar->energy() : run.currentEnergy();
    const int mana = avatar != nullptr ? avatar->mana() : run.currentMana();
    heroText->SetText(fmt::format("{} {}   {} {}   {} {}", MictlanText("id_mictlan_life"), life,
                                  MictlanText("id_mictlan_energy"), energy, MictlanText("id_mictlan_mana"), mana));
    // The torch counter shows only while steps are left.
    stepsUI->SetActive(run.stepsLeftWithTorch() > 0);
    // The text is written even while the counter is hidden. With 12 steps left it shows "12" and
    // the localised word; at 0 the line above has already hidden it.
    stepsText->SetText(fmt::format("{} {}", run.stepsLeftWithTorch(), MictlanText("id_mictlan_steps")));
    // The content may name no torch item. The null test comes first, so the inventory is asked
    // only about a real item, and the button stays hidden without one.
    const ItemSO* torch = LiveContent::references().torch;
    torchButton->SetActive(torch != nullptr && SaveMaster::inventory().GetItemAmount(*torch) > 0);
  }
};

// The order decides what lies in front, whatever the order of creation: 0 for the maze, 10 for the
// controls, 20 for the overlay and 30 for the popups.
GameObject* Canvas(engine::Scene& scene, const char* name, int order) {
  return MakeScreenCanvas(scene, name, Vector2{SHELL_REFERENCE_WIDTH, SHELL_REFERENCE_HEIGHT}, order);
}

}  // namespace

// Call it once the saved run can be read, because pointers to that data are handed out while
// building. The scene systems come first, since the level manager is needed for the manager and
// the defeat button.
void BuildMictlanScene(engine::Scene& scene, const AppServices& services) {
  // The parts every scene has.
  LevelManager* level = BuildSceneSystems(scene, services).levelManager;

  // The run's parts.
  GameObject* run = scene.CreateGameObject("Mictlan Run");
  auto* floor = run->AddComponent<MazeFloor>();
  auto* torch = run->AddComponent<Torch>();
  auto* pawn = run->AddComponent<Pawn>();
  // The pawn gets the address of the saved run itself, not a copy made here, and the same
  // generator as the view and manager.
  pawn->Setup(&floor->generator, &SaveMaster::mictlanData(), torch);
  auto* joystick = run->AddComponent<Joystick>();
  joystick->Setup(pawn);
  auto* keysReceiver = run->AddComponent<PawnMovementKeyInputReceiver>();
  // The platform question is answered once, while the scene is built. The receiver gets the
  // joystick as well as the pawn, so both kinds of input meet in the same objects.
  keysReceiver->Setup(pawn, joystick, Utilities::IsPCVersion());
  auto* transition = run->AddComponent<TransitionDisplayer>();
  auto* popups = run->AddComponent<ItemsObtainedDisplayer>();
  popups->Setup(&SaveMaster::mictlanData(), &floor->generator);
  auto* avatar = run->AddComponent<HeroAvatar>();

  // The floor, drawn below everything; the whole area takes drags.
  GameObject* mazeCanvas = Canvas(scene, "Maze", 0);
  GameObject* backdrop = scene.CreateUIObject("Backdrop", mazeCanvas);
  backdrop->rectTransform()->Stretch();
  auto* backdropImage = backdrop->AddComponent<engine::Image>();
  backdropImage->SetColor(Color{0.0f, 0.0f, 0.02f, 1.0f});
  // The drag receiver sits on the stretched image, so a drag can begin anywhere on the floor that
  // no higher canvas covers.
  backdrop->AddComponent<DragReceiver>()->Setup(joystick);
  // Tiles and overlays are placed from the canvas centre, where the pawn stands.
  GameObject* mazeRoot = mazeCanvas;
  // Made before the controls but ordered above them: at 20 it covers the bar at 10 and stays under
  // the popups at 30.
  GameObject* overlayRoot = Canvas(scene, "Maze Overlay", 20);

  // The top bar and its controls.
  GameObject* hudCanvas = Canvas(scene, "Maze HUD", 10);
  GameObject* bar = Place(hudCanvas, "Top Bar", Vector2{0.5f, 1.0f}, Vector2{0.0f, -110.0f}, Vector2{1080.0f, 220.0f});
  bar->AddComponent<engine::Image>()->SetColor(Color{0.08f, 0.04f, 0.12f, 0.85f});
  auto* hud = run->AddComponent<MictlanHud>();
  hud->avatar = avatar;
  hud->floorText = Line(Place(bar, "Floor", Vector2{0.5f, 0.5f}, Vector2{-180.0f, 45.0f}, Vector2{620.0f, 90.0f}),
                           "", 58.0f, HexColor("#F2C45A"));
  hud->heroText = Line(Place(bar, "Hero", Vector2{0.5f, 0.5f}, Vector2{-180.0f, -45.0f}, Vector2{680.0f, 80.0f}),
                          "", 40.0f, HexColor("#F4E9D8"));
  // Added early so that the leave and torch buttons can refer to it; it is not set up until its
  // parts exist, at the end of this function.
  auto* manager = run->AddComponent<MictlanManager>();
  engine::Ref<MictlanManager> managerRef(manager);
  PlainButton(bar, MICTLAN_LEAVE_BUTTON, MictlanText("id_mictlan_leave"), Vector2{0.5f, 0.5f}, Vector2{390.0f, 0.0f},
            Vector2{240.0f, 140.0f}, HexColor("#7A4FA8"))
      ->onClick.Add([managerRef] {
        if (MictlanManager* m = managerRef.get()) m->LeaveMaze();
      });
  hud->stepsUI = Place(hudCanvas, "Torch Steps", Vector2{0.0f, 1.0f}, Vector2{190.0f, -290.0f}, Vector2{340.0f, 90.0f});
  hud->stepsUI->AddComponent<engine::Image>()->SetColor(Color{0.55f, 0.30f, 0.05f, 0.85f});
  hud->stepsText = Line(Place(hud->stepsUI, "Steps", Vector2{0.5f, 0.5f}, Vector2{0.0f, 0.0f}, Vector2{320.0f, 80.0f}),
                           "", 42.0f, Color::White());
  engine::Button* torchButton = PlainButton(hudCanvas, MICTLAN_TORCH_BUTTON, MictlanText("id_mictlan_torch"),
                                          Vector2{1.0f, 1.0f}, Vector2{-190.0f, -290.0f}, Vector2{340.0f, 110.0f},
                                          HexColor("#B5651D"));
  torchButton->onClick.Add([managerRef] {
    if (MictlanManager* m = managerRef.get()) m->UseTorch();
  });
  // The HUD switches this whole object on and off, so the button's label disappears with it.
  hud->torchButton = &torchButton->gameObject();

  // The rewards of a won battle, parked until claimed, in the home scene's popup.
  RewardsDisplayer* rewards = BuildRewardsPopup(scene, nullptr);
  // Shared by the collected list, the maze settings and the defeat panel.
  GameObject* popupCanvas = Canvas(scene, "Maze Popups", 30);

  // The run's finds so far.
  GameObject* collected = Place(popupCanvas, "Collected", Vector2{0.5f, 0.5f}, Vector2{0.0f, 0.0f},
                                Vector2{860.0f, 1100.0f});
  collected->AddComponent<engine::Image>()->SetColor(HexColor("#2B1B3D"));
  Line(Place(collected, "Title", Vector2{0.5f, 1.0f}, Vector2{0.0f, -90.0f}, Vector2{780.0f, 110.0f}),
          MictlanText("id_mictlan_collected"), 62.0f, HexColor("#F2C45A"));
  engine::Text* collectedList = Line(Place(collected, "List", Vector2{0.5f, 0.5f}, Vector2{0.0f, 20.0f},
                                              Vector2{780.0f, 780.0f}),
                                        "", 46.0f, Color::White());
  // Placed on the run object and not on the panel, so it stays active while the panel is hidden
  // and can still open it.
  auto* collectedDisplay = run->AddComponent<ItemsCollectedDisplay>();
  collectedDisplay->Setup(collected, collectedList);
  engine::Ref<ItemsCollectedDisplay> collectedRef(collectedDisplay);
  PlainButton(collected, "Close Collected", MictlanText("id_close"), Vector2{0.5f, 0.0f}, Vector2{0.0f, 100.0f},
            Vector2{400.0f, 120.0f}, HexColor("#7A4FA8"))
      ->onClick.Add([collectedRef] {
        if (ItemsCollectedDisplay* d = collectedRef.get()) d->Hide();
      });
  // Starts closed; the button below, on the controls canvas, opens it through the display.
  collected->SetActive(false);
  PlainButton(hudCanvas, "Open Collected", MictlanText("id_mictlan_collected"), Vector2{0.5f, 0.0f},
            Vector2{0.0f, 110.0f}, Vector2{360.0f, 110.0f}, HexColor("#5C677D"))
      ->onClick.Add([collectedRef] {
        if (ItemsCollectedDisplay* d = collectedRef.get()) d->Show();
      });

  // The maze's own settings.
  auto* settingsDisplay = run->AddComponent<MictlanSettingsDisplay>();
  // The settings build their own widgets under the popup canvas, so only the button that opens
  // them is made here.
  settingsDisplay->Build(scene, popupCanvas);
  engine::Ref<MictlanSettingsDisplay> settingsRef(settingsDisplay);
  PlainButton(hudCanvas, "Open Maze Settings", MictlanText("id_mictlan_settings"), Vector2{1.0f, 0.0f},
            Vector2{-170.0f, 110.0f}, Vector2{300.0f, 110.0f}, HexColor("#5C677D"))
      ->onClick.Add([settingsRef] {
        if (MictlanSettingsDisplay* d = settingsRef.get()) d->Show();
      });

  // The defeat screen.
  GameObject* defeat = Place(popupCanvas, "Defeat", Vector2{0.5f, 0.5f}, Vector2{0.0f, 0.0f}, Vector2{1080.0f, 1920.0f});
  // Replaces the fixed 1080 by 1920 size, so the panel covers the canvas on screens of other
  // shapes too.
  defeat->rectTransform()->Stretch();
  defeat->AddComponent<engine::Image>()->SetColor(Color{0.10f, 0.0f, 0.02f, 0.9f});
  Line(Place(defeat, "Title", Vector2{0.5f, 0.5f}, Vector2{0.0f, 160.0f}, Vector2{900.0f, 260.0f}),
          MictlanText("id_mictlan_defeat"), 70.0f, HexColor("#F25F5C"));
  // This button loads the home scene directly through the level manager, unlike the leave button,
  // which goes through LeaveMaze.
  engine::Ref<LevelManager> levelRef(level);
  PlainButton(defeat, MICTLAN_DEFEAT_HOME_BUTTON, MictlanText("id_mictlan_home"), Vector2{0.5f, 0.5f},
            Vector2{0.0f, -120.0f}, Vector2{520.0f, 140.0f}, HexColor("#7A4FA8"))
      ->onClick.Add([levelRef] {
        if (LevelManager* l = levelRef.get()) l->LoadHome();
      });
  // Stays hidden until the manager calls DefeatShown, connected at the end of this function.
  defeat->SetActive(false);

  auto* view = run->AddComponent<MazeView>();
  MazeView::Parts viewParts;
  viewParts.mazeGenerator = &floor->generator;
  viewParts.pawn = pawn;
  viewParts.torch = torch;
  viewParts.joystick = joystick;
  viewParts.transitionDisplayer = transition;
  viewParts.itemsObtainedDisplayer = popups;
  // Tiles go to the maze canvas at order 0 and overlays to the one at 20, both measured with the
  // reference size the canvases were made with.
  view->Setup(viewParts, scene, mazeRoot, overlayRoot, Vector2{SHELL_REFERENCE_WIDTH, SHELL_REFERENCE_HEIGHT});

  MictlanManager::Parts parts;
  // The shared parts must be the very objects given to the view, or the picture and the rules
  // would follow different mazes or pawns.
  parts.mazeGenerator = &floor->generator;
  parts.pawn = pawn;
  parts.torch = torch;
  parts.joystick = joystick;
  parts.transitionDisplayer = transition;
  parts.itemsObtainedDisplayer = popups;
  parts.heroAvatar = avatar;
  parts.levelManager = level;
  parts.rewardsDisplayer = rewards;
  manager->Setup(parts);
  engine::Ref<MazeView> viewRef(view);
  // Connected after Setup, so damage reported during Setup itself would not reach the view.
  manager->TrapDamageShown.Add([viewRef](int damage) {
    if (MazeView* v = viewRef.get()) v->ShowDamage(damage);
  });
  engine::Ref<GameObject> defeatRef(defeat);
  // A single slot filled by assignment: a later assignment replaces this handler, whereas
  // TrapDamageShown takes further listeners through Add.
  manager->DefeatShown = [defeatRef] {
    if (GameObject* d = defeatRef.get()) d->SetActive(true);
  };
}

}  // namespace vestrel
