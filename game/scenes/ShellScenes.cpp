/*
 * Registers a builder for each scene name and makes the parts that scenes share, along with a
 * plain stand-by scene for a name that has no builder. When the stand-by scene is built, the
 * shared systems come first, and the LevelManager they return is passed on to the buttons that
 * lead to other scenes. Separate canvases keep content, popup, input block and fade in a fixed
 * order of depth. Actions that run on a later click hold a Ref to their target and do nothing once
 * it is gone.
 */
#include "game/scenes/ShellScenes.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/AppServices.h"
#include "game/app/LevelManager.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/scenes/LoginScene.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/HomeScene.h"
#include "game/scenes/MictlanScene.h"
#include "game/scenes/ShellPopup.h"
#include "game/sfx/SfxPlayer.h"
#include "game/ui/general/AutoReviewPopup.h"
#include "game/sfx/SoundType.h"
#include "game/ui/general/FadePanel.h"
#include "game/ui/general/HexColor.h"
#include "game/ui/general/InputBlocker.h"
#include "game/ui/general/KeyInputHandler.h"
#include "game/ui/general/PopupBackground.h"
#include "game/ui/general/ScreenCanvas.h"
#include "game/ui/general/UiParts.h"

namespace vestrel {

namespace {

using engine::Color;
using engine::GameObject;
using engine::HorizontalAlignment;
using engine::Vector2;
using ui_parts::Place;
using engine::VerticalAlignment;

// Higher orders are drawn on top: content at 0, the popup at 10, the input block at 50 and the
// fade at 100. A new canvas that the block should cover has to stay below 50, and the fade must
// remain the highest to hide everything during a change of scene.
constexpr int POPUP_SORTING_ORDER = 10;
constexpr int BLOCKER_SORTING_ORDER = 50;
constexpr int FADE_SORTING_ORDER = 100;
constexpr float BUTTON_WIDTH = 700.0f;
constexpr float BUTTON_HEIGHT = 150.0f;
// Distance between the centres of neighbouring buttons; with a height of 150 it leaves a gap of
// 40.
constexpr float BUTTON_SPACING = 190.0f;

// Holds bare pointers, so it should be filled from string literals, which live as long as the
// program; a pointer into a temporary string would dangle.
struct SceneLook {
  const char* background;
  const char* accent;
  const char* tagline;
};

// Compares three names and gives the battlefield's look to anything else, so an unknown name still
// gets usable colours and a tagline.
SceneLook LookOf(const std::string& name) {
  if (name == "Login") return {"#14213D", "#FCA311", "Sign in to begin"};
  if (name == "Home") return {"#1F3B2C", "#7BD389", "The village square"};
  if (name == "Mictlan") return {"#2B1B3D", "#B388EB", "The maze below"};
  return {"#3D1F1F", "#F25F5C", "The battlefield"};
}

// Gives the canvases made here one reference size, so positions and sizes mean the same on each of
// them.
GameObject* MakeCanvas(engine::Scene& scene, const char* name, int sortingOrder) {
  return MakeScreenCanvas(scene, name, Vector2{SHELL_REFERENCE_WIDTH, SHELL_REFERENCE_HEIGHT}, sortingOrder);
}

// With raycast on, the image also catches touches meant for what lies below it; a plain background
// passes false.
engine::Image* FullScreenImage(const char* name, GameObject* parent, Color color, bool raycast) {
  return ui_parts::Fill(ui_parts::Stretched(parent, name), color, raycast);
}

// A button that plays the click and then runs the action.
engine::Button* MakeButton(GameObject* parent, const std::string& name, const std::string& label,
                           Vector2 position, Color color, std::function<void()> action) {
  GameObject* object = Place(parent, name.c_str(), Vector2{0.5f, 0.5f}, position, Vector2{BUTTON_WIDTH, BUTTON_HEIGHT});
  engine::Image* image = ui_parts::Fill(object, color, true);
  auto* button = object->AddComponent<engine::Button>();
  button->SetTargetGraphic(image);
  // The player is looked up at each click, so a missing SfxPlayer costs only the sound and the
  // action still runs. The action itself must not be empty, since calling an empty std::function
  // throws.
  button->onClick.Add([action = std::move(action)] {
    if (SfxPlayer* sfx = SfxPlayer::instance()) sfx->PlaySound(SoundType::Click);
    action();
  });
  ui_parts::Line(ui_parts::Stretched(object, "Label"), label, 56.0f, Color::White());
  return button;
}

// The sample popup: a backdrop that darkens and closes it on a tap, and a body that scales in.
ShellPopup* BuildPopup(engine::Scene& scene, const std::string& sceneName, const SceneLook& look) {
  GameObject* root = MakeCanvas(scene, "Popup", POPUP_SORTING_ORDER);
  engine::Image* backdropImage = FullScreenImage("Backdrop", root, Color{0.0f, 0.0f, 0.0f, 0.7f}, true);
  backdropImage->SetEnabled(false);  // a backdrop darkens only from hidden
  auto* backdrop = backdropImage->gameObject().AddComponent<FadePanel>();
  backdrop->Setup(backdropImage);

  GameObject* body = Place(root, "Body", Vector2{0.5f, 0.5f}, Vector2{0.0f, 0.0f}, Vector2{860.0f, 720.0f});
  body->AddComponent<engine::Image>()->SetColor(HexColor("#F4F1DE"));
  ui_parts::Line(Place(body, "Title", Vector2{0.5f, 1.0f}, Vector2{0.0f, -110.0f}, Vector2{780.0f, 120.0f}),
          "<b>" + sceneName + " popup</b>", 70.0f, HexColor(look.background));
  ui_parts::Line(Place(body, "Text", Vector2{0.5f, 0.5f}, Vector2{0.0f, 20.0f}, Vector2{760.0f, 260.0f}),
          "Escape, a tap on the dark backdrop or the button below closes it.", 44.0f, HexColor("#3D405B"));

  // The popup and its animation share the root, while the backdrop and body are separate children,
  // so the dark layer can fade while only the body scales.
  auto* popup = root->AddComponent<ShellPopup>();
  popup->Setup(root, backdrop);
  auto* animation = root->AddComponent<PopupBackground>();
  animation->Setup(backdrop, body, /*showOnEnable=*/true);
  // With the animation set, Close goes through PopupBackground; without it, ShellPopup hides at
  // once.
  popup->SetPopupBackground(animation);
  MakeButton(body, "Close Popup", "Close", Vector2{0.0f, -230.0f}, HexColor(look.background),
             [ref = engine::Ref<ShellPopup>(popup)] {
               if (ShellPopup* p = ref.get()) p->Close();
             });
  // Switched off only after everything is connected. The root was active while its components were
  // added, so ShellPopup may have been enabled before it had a backdrop; the next enabling then
  // finds one and adds the handlers. It is also what lets showOnEnable play the animation on
  // opening.
  root->SetActive(false);
  return popup;
}

// Collects the targets for the scene's name first and then lays out one button for each. A name
// that matches no branch leaves the list empty and gets no buttons.
void AddWayOn(GameObject* parent, const std::string& sceneName, LevelManager* levelManager,
              Color color) {
  engine::Ref<LevelManager> level(levelManager);
  std::vector<std::pair<std::string, std::function<void()>>> buttons;
  // Returns an action with its own copy of the target, because it runs after this function and its
  // locals are gone.
  auto go = [level](std::string target) {
    return [level, target] {
      if (LevelManager* l = level.get()) l->LoadScene(target);
    };
  };
  // The heroes, cards and background are read from CombatSettings on the click and not while the
  // scene is built, so a change made in between counts for the next battle.
  auto battle = [level](GameMode mode) {
    return [level, mode] {
      LevelManager* l = level.get();
      if (l == nullptr) return;
      CombatSettings::Opponent opponent{CombatSettings::enemyHero(), 1, CombatSettings::enemyCards()};
      l->LoadBattleScene(
          1, mode, CombatSettings::playerHero(), CombatSettings::playerCards(), opponent, CombatSettings::backgroundType(),
          0, 0, [] { spdlog::info("Battle won"); },
          mode == GameMode::Mictlan ? LevelManager::Action([] {
            spdlog::info("Battle lost in the maze: the way out leads home");
            // Only a loss in the maze clears the stored scene name, so that the player isn't sent
            // back into the maze; the other two handlers just write to the log.
            LevelManager::ResetPreviousSceneName();
          })
                                    : LevelManager::Action([] { spdlog::info("Battle lost"); }));
    };
  };
  if (sceneName == "Login") {
    buttons.emplace_back(LevelManager::HOME, go(LevelManager::HOME));
  } else if (sceneName == "Home") {
    buttons.emplace_back(LevelManager::BATTLEFIELD, battle(GameMode::Campaign));
    buttons.emplace_back(LevelManager::MICTLAN, go(LevelManager::MICTLAN));
    buttons.emplace_back(LevelManager::LOGIN, go(LevelManager::LOGIN));
  } else if (sceneName == "Mictlan") {
    buttons.emplace_back(LevelManager::BATTLEFIELD, battle(GameMode::Mictlan));
    buttons.emplace_back(LevelManager::HOME, go(LevelManager::HOME));
  }
  // Starts above the centre and steps down by the spacing, so the three buttons of "Home" land at
  // 260, 70 and -120. More entries would move towards the popup button at -620.
  float y = 260.0f;
  for (auto& [target, action] : buttons) {
    // The action is moved out of the list, which is why the loop takes its entries by non-const
    // reference; the list isn't used again afterwards.
    MakeButton(parent, GoButtonName(target), target, Vector2{0.0f, y}, color, std::move(action));
    y -= BUTTON_SPACING;
  }
}

}  // namespace

std::string GoButtonName(const std::string& sceneName) { return "Go " + sceneName; }

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid. Its spellings must equal the LevelManager constants that RegisterShellScenes
// compares with, or a scene would get the stand-by builder.
const std::vector<std::string>& ShellSceneNames() {
  static const std::vector<std::string> names{"Login", "Home", "Mictlan", "Battlefield"};
  return names;
}

// Passing no blocker makes the full version create one, with a quarter-opaque black picture.
SceneSystems BuildSceneSystems(engine::Scene& scene, const AppServices& services) {
  return BuildSceneSystems(scene, services, nullptr, Color{0.0f, 0.0f, 0.0f, 0.25f});
}

// Accepts a null blocker and then makes its own; one passed in is kept and only gets its picture
// here. Systems come first, then the block and the fade, each on its own canvas.
SceneSystems BuildSceneSystems(engine::Scene& scene, const AppServices& services, InputBlocker* blocker,
                               engine::Color blockColor) {
  const std::string& name = scene.name();
  // The parts every scene has. The dispatcher wakes with the scene, before any screen registers.
  GameObject* systems = scene.CreateGameObject(SCENE_SYSTEMS);
  auto* keys = systems->AddComponent<KeyInputHandler>();
  auto* sfx = systems->AddComponent<SfxPlayer>();
  sfx->Setup(services.audio, services.clips);
  auto* level = systems->AddComponent<LevelManager>();
  // The home screen is where a player who has come far is asked for a rating.
  if (name == LevelManager::HOME && services.reviewFlow != nullptr) {
    // Without a review flow the component is left out altogether, so it never has to deal with a
    // missing one.
    systems->AddComponent<AutoReviewPopup>()->SetReviewFlow(services.reviewFlow);
  }

  GameObject* blockerCanvas = MakeCanvas(scene, "Input Blocker", BLOCKER_SORTING_ORDER);
  engine::Image* blockerImage = FullScreenImage("Block", blockerCanvas, blockColor, true);
  // A blocker of our own goes on the canvas made for its picture, while one passed in stays on its
  // own object. The canvas and picture are made in both cases.
  if (blocker == nullptr) blocker = blockerCanvas->AddComponent<InputBlocker>();
  blocker->Setup(blockerImage);
  // Has to wait until here, because before the lines above the blocker may still have been null.
  keys->Setup(services.input, blocker);

  GameObject* fadeCanvas = MakeCanvas(scene, "Fade", FADE_SORTING_ORDER);
  // Opaque black and left enabled, unlike the popup's backdrop, which starts disabled.
  engine::Image* fadeImage = FullScreenImage("Fade Panel", fadeCanvas, Color::Black(), true);
  auto* fade = fadeImage->gameObject().AddComponent<FadePanel>();
  fade->Setup(fadeImage);
  level->Setup(fade);
  return {systems, level, blocker};
}

// The systems must be built before the content, both for the order of waking and because the
// way-on buttons need the LevelManager.
void BuildShellScene(engine::Scene& scene, const AppServices& services) {
  const std::string& name = scene.name();
  const SceneLook look = LookOf(name);
  LevelManager* level = BuildSceneSystems(scene, services).levelManager;

  // Placeholder content until the scene's own screens arrive.
  GameObject* root = MakeCanvas(scene, "Canvas", 0);
  FullScreenImage("Background", root, HexColor(look.background), false);
  ui_parts::Line(Place(root, "Title", Vector2{0.5f, 1.0f}, Vector2{0.0f, -220.0f}, Vector2{1000.0f, 180.0f}),
          "<b>" + name + "</b>", 120.0f, HexColor(look.accent));
  ui_parts::Line(Place(root, "Tagline", Vector2{0.5f, 1.0f}, Vector2{0.0f, -360.0f}, Vector2{1000.0f, 90.0f}),
          look.tagline, 50.0f, HexColor("#E5E5E5"));
  // The previous name is read once during the build, so this line doesn't follow a later change.
  ui_parts::Line(Place(root, "Previous", Vector2{0.5f, 1.0f}, Vector2{0.0f, -450.0f}, Vector2{1000.0f, 80.0f}),
          "Returns to: " + LevelManager::previousSceneName(), 40.0f, HexColor("#A8A8A8"));
  // Multiplying by 0.75 darkens red, green and blue and keeps the alpha: a red of 252 becomes 189.
  // The labels on these buttons are white.
  AddWayOn(root, name, level, HexColor(look.accent) * Color{0.75f, 0.75f, 0.75f, 1.0f});

  ShellPopup* popup = BuildPopup(scene, name, look);
  MakeButton(root, OPEN_POPUP_BUTTON, "Open popup", Vector2{0.0f, -620.0f}, HexColor("#5C677D"),
             [ref = engine::Ref<ShellPopup>(popup)] {
               if (ShellPopup* p = ref.get()) p->Open();
             });
  ui_parts::Line(Place(root, "Footer", Vector2{0.5f, 0.0f}, Vector2{0.0f, 90.0f}, Vector2{1000.0f, 80.0f}),
          "Escape closes the topmost popup", 36.0f, HexColor("#A8A8A8"));
}

// Each builder captures its own copy of the services struct, so the struct passed in may go away,
// but whatever its pointers refer to must live as long as the scenes can be built.
void RegisterShellScenes(engine::SceneManager& scenes, const AppServices& services) {
  for (const std::string& name : ShellSceneNames()) {
    if (name == LevelManager::MICTLAN) {
      scenes.RegisterScene(name, [services](engine::Scene& scene) { BuildMictlanScene(scene, services); });
      // Each match ends the turn of the loop; without it the same name would be registered again
      // with the stand-by builder below.
      continue;
    }
    if (name == LevelManager::BATTLEFIELD) {
      scenes.RegisterScene(name, [services](engine::Scene& scene) { BuildBattleScene(scene, services); });
      continue;
    }
    if (name == LevelManager::HOME) {
      scenes.RegisterScene(name, [services](engine::Scene& scene) { BuildHomeScene(scene, services); });
      continue;
    }
    if (name == LevelManager::LOGIN) {
      scenes.RegisterScene(name, [services](engine::Scene& scene) { BuildLoginScene(scene, services); });
      continue;
    }
    scenes.RegisterScene(name, [services](engine::Scene& scene) { BuildShellScene(scene, services); });
  }
}

}  // namespace vestrel
