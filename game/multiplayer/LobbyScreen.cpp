/*
 * Builds the lobby screen as a tree of game objects, then hands the parts that change at run time
 * to a LobbyDisplay through its References. Both players' panels come from BuildPlayerPanel, which
 * wires a DuelPlayerDisplay in the same way: widgets first, Setup once they all exist. The canvas,
 * the panels and the join error mark are returned inactive, so showing them is left to other code.
 */
#include "game/multiplayer/LobbyScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/view/BattlefieldBackground.h"
#include "game/localisation/LocalisedString.h"
#include "game/localisation/TextLocalizerUI.h"
#include "game/multiplayer/DuelPlayerDisplay.h"
#include "game/multiplayer/JoinLobbyErrorIcon.h"
#include "game/multiplayer/LobbyDisplay.h"
#include "game/ui/general/HexColor.h"
#include "game/ui/general/ScreenCanvas.h"
#include "game/ui/general/SimpleHeroDisplay.h"
#include "game/ui/general/TextButton.h"
#include "game/ui/general/UiParts.h"

namespace vestrel {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using namespace ui_parts;

namespace {

// The layout is worked out in a space of 1080 by 1920: the canvas and the centred root object both
// get this size, and the offsets below are in its units.
constexpr float WIDTH = 1080.0f;
constexpr float HEIGHT = 1920.0f;
constexpr Vector2 PANEL_SIZE{940.0f, 420.0f};
// Used as +380 for the other player and -380 for the local one. With a panel height of 420 they
// cover 170 to 590 and -590 to -170, which leaves 340 units between them for the versus sign, 160
// high.
constexpr float PANEL_Y = 380.0f;

// Wraps a copy of the action and tests it at press time, so a button whose action was left empty
// does nothing instead of throwing std::bad_function_call. Because of the copy, the Actions given
// to Build need not outlive the call.
std::function<void()> Safe(const std::function<void()>& action) {
  return [action] {
    if (action) action();
  };
}

}  // namespace

// The hero component is set up before the panel's own display, which takes it as one of its
// references. The returned component sits on the panel object itself, so its game object is the
// whole panel.
DuelPlayerDisplay* LobbyScreen::BuildPlayerPanel(GameObject* parent, const char* name, Vector2 position) {
  GameObject* panel = Place(parent, name, {0.5f, 0.5f}, position, PANEL_SIZE);
  Fill(panel, Color{0.08f, 0.07f, 0.1f, 0.82f});

  // Offsets here run from the panel's left edge: centred at 190 and 320 wide, the portrait covers
  // 30 to 350, and the name, centred at 660 and 540 wide, covers 390 to 930 of the panel's 940.
  GameObject* portrait = Place(panel, "Hero", {0.0f, 0.5f}, {190.0f, 0.0f}, {320.0f, 320.0f});
  engine::Image* heroImage = Fill(portrait, Color::White());
  heroImage->SetPreserveAspect(true);
  GameObject* levelBadge = Place(portrait, "Level", {1.0f, 0.0f}, {-40.0f, 40.0f}, {90.0f, 90.0f});
  Fill(levelBadge, HexColor("#2C3E50"));
  engine::Text* level = Label(Stretched(levelBadge, "Text"), 46.0f, Color::White());
  auto* hero = portrait->AddComponent<SimpleHeroDisplay>();
  hero->Setup(heroImage, level);

  engine::Text* playerName = Label(Place(panel, "Name", {0.0f, 1.0f}, {660.0f, -90.0f}, {540.0f, 100.0f}), 56.0f,
                                   Color::White(), engine::HorizontalAlignment::Left);
  playerName->SetBold(true);
  Localised(Place(panel, "Power Label", {0.0f, 0.5f}, {500.0f, -10.0f}, {220.0f, 70.0f}), LocalisedString("id_power"),
            38.0f, HexColor("#BDC3C7"), engine::HorizontalAlignment::Left);
  engine::Text* power = Label(Place(panel, "Power", {0.0f, 0.5f}, {720.0f, -10.0f}, {220.0f, 70.0f}), 44.0f,
                              HexColor("#F9E79F"), engine::HorizontalAlignment::Left);
  GameObject* rank = Place(panel, "Rank", {0.0f, 0.0f}, {470.0f, 90.0f}, {90.0f, 90.0f});
  engine::Image* rankIcon = Fill(rank, Color::White());
  Fill(Place(rank, "Inner", {0.5f, 0.5f}, {}, {50.0f, 50.0f}), Color{1.0f, 1.0f, 1.0f, 0.35f});

  GameObject* readyMark = Place(panel, "Ready", {1.0f, 0.0f}, {-150.0f, 90.0f}, {260.0f, 90.0f});
  Fill(readyMark, HexColor("#27AE60"));
  Localised(Stretched(readyMark, "Text"), LocalisedString("id_lobby_ready_mark"), 48.0f, Color::White());
  // The mark has its own active flag, so showing the panel does not by itself show the player as
  // ready.
  readyMark->SetActive(false);

  auto* display = panel->AddComponent<DuelPlayerDisplay>();
  DuelPlayerDisplay::References refs;
  refs.playerName = playerName;
  refs.powerText = power;
  refs.simpleHeroDisplay = hero;
  refs.readyText = readyMark;
  refs.rankIcon = rankIcon;
  display->Setup(refs);
  panel->SetActive(false);
  return display;
}

LobbyDisplay* LobbyScreen::Build(engine::Scene& scene, const Actions& actions) {
  return Build(scene, actions, LobbyDisplay::Sources::FromInstances());
}

LobbyDisplay* LobbyScreen::Build(engine::Scene& scene, const Actions& actions, LobbyDisplay::Sources sources) {
  GameObject* canvas = MakeScreenCanvas(scene, "Lobby Display", Vector2{WIDTH, HEIGHT}, SORTING_ORDER);
  // Catches every touch, so nothing of the home screen behind it can be pressed.
  GameObject* backdrop = Stretched(canvas, "Backdrop");
  Fill(backdrop, Color::Black(), true);
  GameObject* backgroundObject = Stretched(canvas, "Battlefield Background");
  engine::Image* backgroundImage = Fill(backgroundObject, Color::Black());
  // The picture stretches to the full rectangle, whatever its own proportions, so no bars are left
  // at the edges.
  backgroundImage->SetPreserveAspect(false);
  auto* background = backgroundObject->AddComponent<BattlefieldBackground>();
  background->Setup(backgroundImage, /*setFromCombatSettings=*/false);
  background->SetFadeIn(Color::White(), 0.5f);

  GameObject* root = Place(canvas, "Lobby", {0.5f, 0.5f}, {}, {WIDTH, HEIGHT});
  // Has the same anchor and offset as the join code group below, so the two would overlap if both
  // were active. The display receives them as separate objects.
  GameObject* ranked = Place(root, "Ranked Match", {0.5f, 1.0f}, {0.0f, -250.0f}, {640.0f, 110.0f});
  Fill(ranked, HexColor("#8E44AD"));
  Localised(Stretched(ranked, "Text"), LocalisedString("id_lobby_ranked_match"), 54.0f, Color::White());

  GameObject* codeGroup = Place(root, "Join Code", {0.5f, 1.0f}, {0.0f, -250.0f}, {940.0f, 150.0f});
  Fill(codeGroup, Color{0.08f, 0.07f, 0.1f, 0.82f});
  Localised(Place(codeGroup, "Label", {0.0f, 0.5f}, {160.0f, 0.0f}, {280.0f, 100.0f}), LocalisedString("id_lobby_code"),
            40.0f, HexColor("#BDC3C7"));
  // Centred 10 to the right of the group's middle (470 + 10 = 480) and 440 wide, the code covers
  // 260 to 700. The copy button, placed from the right edge, starts at 710.
  engine::Text* code =
      Label(Place(codeGroup, "Code", {0.5f, 0.5f}, {10.0f, 0.0f}, {440.0f, 110.0f}), 72.0f, HexColor("#F9E79F"));
  code->SetBold(true);
  MakeTextButton(codeGroup, "Copy", LocalisedString("id_copy"), {1.0f, 0.5f}, {-130.0f, 0.0f}, {200.0f, 100.0f},
                 HexColor("#2E86C1"), Safe(actions.copyCode));

  // The display takes the exit button as a game object, not as a TextButton, hence the step from
  // the component to its object.
  GameObject* exit = &MakeTextButton(root, "Leave", LocalisedString("id_lobby_leave"), {0.0f, 1.0f}, {150.0f, -90.0f},
                                     {240.0f, 100.0f}, HexColor("#C0392B"), Safe(actions.leave))
                          ->gameObject();

  DuelPlayerDisplay* other = BuildPlayerPanel(root, "Other Player", {0.0f, PANEL_Y});
  // Fills the same rectangle as the other player's panel, which starts inactive, so the upper half
  // is not empty while there is no opponent.
  GameObject* searching = Place(root, "Searching For Opponent", {0.5f, 0.5f}, {0.0f, PANEL_Y}, PANEL_SIZE);
  Fill(searching, Color{0.08f, 0.07f, 0.1f, 0.6f});
  Localised(Stretched(searching, "Text"), LocalisedString("id_lobby_searching_opponent"), 56.0f, Color::White());
  GameObject* versus = Place(root, "Versus", {0.5f, 0.5f}, {}, {220.0f, 160.0f});
  Localised(versus, LocalisedString("id_lobby_versus"), 110.0f, HexColor("#F5B041"));
  DuelPlayerDisplay* local = BuildPlayerPanel(root, "Local Player", {0.0f, -PANEL_Y});

  TextButton* ready = MakeTextButton(root, "Ready Button", LocalisedString("id_lobby_ready"), {0.5f, 0.0f},
                                     {0.0f, 220.0f}, {560.0f, 150.0f}, HexColor("#27AE60"), Safe(actions.ready));

  auto* display = canvas->AddComponent<LobbyDisplay>();
  LobbyDisplay::References refs;
  refs.localPlayerDisplay = local;
  refs.otherPlayerDisplay = other;
  refs.battlefieldBackground = background;
  refs.readyButton = ready;
  refs.searchingForOpponentText = searching;
  refs.joinCode = code;
  refs.joinCodeUI = codeGroup;
  refs.rankedMatchText = ranked;
  refs.exitButton = exit;
  // Comes after the whole tree is built, since the references point into it. sources is moved from
  // here and must not be read afterwards.
  display->Setup(canvas, refs, std::move(sources));
  canvas->SetActive(false);
  return display;
}

JoinLobbyErrorIcon* LobbyScreen::BuildJoinErrorIcon(GameObject* parent, Vector2 position) {
  GameObject* mark = Place(parent, "Join Lobby Error", {0.5f, 0.5f}, position, {420.0f, 90.0f});
  engine::Image* icon = Fill(mark, HexColor("#E74C3C"));
  Localised(Stretched(mark, "Text"), LocalisedString("id_lobby_join_failed"), 34.0f, Color::White());
  auto* error = mark->AddComponent<JoinLobbyErrorIcon>();
  error->Setup(icon, HexColor("#7B241C"));
  // The mark is hidden as a whole, label included, because the text is its child. To show the
  // error, activate the object that the returned component sits on.
  mark->SetActive(false);
  return error;
}

}  // namespace vestrel
