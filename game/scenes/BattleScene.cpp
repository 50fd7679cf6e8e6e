#include "game/scenes/BattleScene.h"

#include <memory>
#include <optional>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "game/app/AppServices.h"
#include "game/app/LevelManager.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/battle/rules/GameMode.h"
#include "game/battle/view/AiController.h"
#include "game/battle/view/BattleFlowButtons.h"
#include "game/battle/view/BattleHud.h"
#include "game/battle/view/BattleResultManager.h"
#include "game/battle/view/BattleSceneBuilder.h"
#include "game/battle/view/CardController.h"
#include "game/battle/view/CardPreview.h"
#include "game/battle/view/CardSelectionDisplay.h"
#include "game/battle/view/CombatSettingsDisplay.h"
#include "game/battle/view/DamageTextDisplayer.h"
#include "game/battle/view/DraggableCard.h"
#include "game/battle/view/EndTurnButton.h"
#include "game/battle/view/Field.h"
#include "game/battle/view/FieldCanvas.h"
#include "game/battle/view/FieldCard.h"
#include "game/battle/view/Hand.h"
#include "game/battle/view/HeroAvatar.h"
#include "game/battle/view/OutOfTurnTap.h"
#include "game/battle/view/QuitBattleDisplay.h"
#include "game/battle/view/TurnsLeftText.h"
#include "game/battle/view/VFXAnimator.h"
#include "game/battle/view/VestrelCard.h"
#include "game/battle/view/VestrelCardFace.h"
#include "game/general/RuinsSettingsSO.h"
#include "game/multiplayer/DuelBattleParts.h"
#include "game/saving/data/EstablishmentData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/scenes/BattleBoardView.h"
#include "game/scenes/ShellScenes.h"
#include "game/tutorial/TutorialCanvas.h"
#include "game/ui/general/CanvasAspectRatioManager.h"
#include "game/ui/general/InputBlocker.h"
#include "game/ui/general/ScreenCanvas.h"
#include "game/ui/general/UiParts.h"

namespace vestrel {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr int BOARD_SORTING = 0;
constexpr int HUD_SORTING = 5;
constexpr int MENU_SORTING = 20;
constexpr int SCREENS_SORTING = 30;
constexpr int OPENER_SORTING = 55;
// The input block (50) and the fade (100) are the scene systems'.
constexpr int RESULT_SORTING = 60;
constexpr int DAMAGE_TEXTS = 8;

GameObject* MakeCanvas(engine::Scene& scene, const char* name, int sortingOrder) {
  return MakeScreenCanvas(scene, name, Vector2{SHELL_REFERENCE_WIDTH, SHELL_REFERENCE_HEIGHT}, sortingOrder);
}

BattleResultManager::Exits ExitsThrough(LevelManager* level) {
  engine::Ref<LevelManager> levelRef(level);
  BattleResultManager::Exits exits;
  exits.evaluateBattleResult = [](bool isVictory) { LevelManager::EvaluateBattleResult(isVictory); };
  exits.loadPreviousScene = [levelRef] {
    if (LevelManager* l = levelRef.get()) l->LoadPreviousScene();
  };
  exits.reloadCurrentScene = [levelRef] {
    if (LevelManager* l = levelRef.get()) l->ReloadCurrentScene();
  };
  return exits;
}

// The drawn board over the battle's own objects: the effects are drawn where the faces and
// portraits are shown, and in the other side's turn a tap on an own card says why nothing happens.
BattleBoardView* BuildBoardView(const BattleSceneBuilder::Battle& battle, GameObject* boardRoot,
                                const BattleBoardView::Screens& screens, CanvasAspectRatioManager* aspectRatios) {
  auto* board = boardRoot->AddComponent<BattleBoardView>();
  board->Build(battle, screens);

  // Over the faces, under the floating numbers (the battle's own objects keep their places, which
  // time the effects).
  battle.vfxAnimator->SetEffectsRoot(ui_parts::Centre(boardRoot, "Effects", {}, {10.0f, 10.0f}));
  // On screens taller than the board's widest fit the effects shrink with it.
  CanvasAspectRatioManager::SceneParts aspectParts;
  aspectParts.vfxAnimatorSetVFXScale = [vfx = engine::Ref<VFXAnimator>(battle.vfxAnimator)](float scale) {
    if (VFXAnimator* animator = vfx.get()) animator->SetVFXScale(scale);
  };
  aspectRatios->SetSceneParts(std::move(aspectParts));
  aspectRatios->FitAspectRatios();
  engine::Ref<BattleBoardView> boardRef(board);
  battle.vfxAnimator->SetViewPositionResolver([boardRef](const GameObject& object) -> std::optional<engine::Vector3> {
    const BattleBoardView* view = boardRef.get();
    if (view == nullptr) return std::nullopt;
    if (const auto* card = object.GetComponent<VestrelCard>()) {
      if (const VestrelCardFace* face = view->FaceOf(card)) return face->gameObject().transform().position();
    }
    if (const auto* avatar = object.GetComponent<HeroAvatar>()) {
      if (const GameObject* portrait = view->PortraitOf(avatar)) return portrait->transform().position();
    }
    return std::nullopt;
  });
  for (HeroAvatar* avatar : {battle.playerAvatar, battle.enemyAvatar})
    avatar->SetAvatarParent(board->PortraitOf(avatar));
  battle.inputBlocker->image()->gameObject().AddComponent<OutOfTurnTap>()->Setup(
      battle.player, [boardRef, player = engine::Ref<CardController>(battle.player)](const GameObject& hit) {
        const BattleBoardView* view = boardRef.get();
        const CardController* side = player.get();
        if (view == nullptr || side == nullptr) return false;
        const auto onFace = [&](const VestrelCard* card) {
          const VestrelCardFace* face = card != nullptr && card->cardBattleData() != nullptr ? view->FaceOf(card) : nullptr;
          return face != nullptr && (&hit == &face->gameObject() || hit.IsChildOf(&face->gameObject()));
        };
        for (const DraggableCard* slot : side->hand()->draggableCards()) {
          if (onFace(slot->vestrelCard())) return true;
        }
        for (const FieldCard* slot : side->allyField()->creatureFieldCards()) {
          if (onFace(slot->vestrelCard())) return true;
        }
        return onFace(side->allyField()->counterFieldCard()->vestrelCard());
      });
  return board;
}

}  // namespace

void BuildBattleScene(engine::Scene& scene, const AppServices& services) {
  // The battle itself, built from the set-up; it stops once its judge has decided.
  auto judged = std::make_shared<engine::Ref<BattleResultManager>>();
  const auto battleFinished = [judged] {
    const BattleResultManager* judge = judged->get();
    return judge != nullptr && judge->battleFinished();
  };
  const BattleSceneBuilder::Battle battle = BattleSceneBuilder::Build(scene, battleFinished);
  // The scene's systems around the battle's own input block, whose picture never darkens the board.
  LevelManager* level =
      BuildSceneSystems(scene, services, battle.inputBlocker, Color{0.0f, 0.0f, 0.0f, 0.0f}).levelManager;
  const BattleResultManager::Exits exits = ExitsThrough(level);

  // The result, above the input block.
  GameObject* resultCanvas = MakeCanvas(scene, "Result", RESULT_SORTING);
  BattleResultManager* judge = BattleResultManager::Build(scene, resultCanvas, battle, exits);
  *judged = engine::Ref<BattleResultManager>(judge);

  // The computer plays the other side (a duel's other side is the peer's).
  const bool duel = CombatSettings::gameMode() == GameMode::RealtimeDuel;
  if (!duel) AiController::BuildComputers(scene, battle, services.computerPlaysPlayer);

  // The board: the battlefield picture and the drawn cards, fitted to the screen's shape.
  const FieldCanvas::Board board =
      FieldCanvas::Build(scene, MakeCanvas(scene, "Board Canvas", BOARD_SORTING), BATTLE_BOARD);
  auto* aspectRatios = level->gameObject().AddComponent<CanvasAspectRatioManager>();
  aspectRatios->SetAspectRatioFitters({board.fit});
  aspectRatios->FitAspectRatios();

  // Heads-up texts over the board.
  const BattleHud::Parts hud = BattleHud::Build(MakeCanvas(scene, "HUD", HUD_SORTING), battle);
  if (CombatSettings::gameMode() == GameMode::Ruins) {
    // The ruins building's level sets the turn limit and the first turn's energy and mana.
    const int ruinsLevel = SaveMaster::establishmentData().ruinsLevel();
    battle.player->SetRuinsLevel(ruinsLevel);
    battle.enemy->SetRuinsLevel(ruinsLevel);
    TurnsLeftText::Build(hud.root, battle.player, battleFinished, RuinsSettingsSO::GetMaxTurns(ruinsLevel));
  }

  // The in-battle screens.
  GameObject* screensCanvas = MakeCanvas(scene, "Screens", SCREENS_SORTING);
  CardPreview* preview = CardPreview::Build(scene, screensCanvas);
  CardSelectionDisplay* cardRow = CardSelectionDisplay::Build(scene, screensCanvas);
  CombatSettingsDisplay* settings = CombatSettingsDisplay::Build(scene, screensCanvas, battle.highlighter);
  QuitBattleDisplay* quit = QuitBattleDisplay::Build(scene, screensCanvas, judge, exits);

  BattleBoardView* view = BuildBoardView(battle, board.root, {preview, cardRow, hud.hud}, aspectRatios);
  // The floating numbers rise over the board, so they sit on it, drawn last.
  DamageTextDisplayer::Build(board.root, DAMAGE_TEXTS);

  // The player's end of turn beside the board; in a realtime duel the peer drives the other side
  // and its turn clock sits above the button. The turn banner and a refusal's reason are drawn over both.
  EndTurnButton::Build(hud.root, BATTLE_END_TURN_BUTTON, battle.player, battle.inputBlocker);
  DuelBattleParts::Build(scene, hud.root, services.duelLayer, services.duelLobby,
                         {battle.player, battle.enemy, battle.sequencer, battle.inputBlocker, nullptr, nullptr, judge},
                         services.computerPlaysPlayer ? battle.targetSelector : nullptr);
  hud.KeepTextsOnTop();

  // The battle menu: its buttons fly out of the opener's corner.
  GameObject* menuCanvas = MakeCanvas(scene, "Battle Menu", MENU_SORTING);
  GameObject* openerCanvas = MakeCanvas(scene, "Menu Opener", OPENER_SORTING);
  BattleFlowButtons* flow =
      BattleFlowButtons::BuildBattleMenu(menuCanvas, openerCanvas, battle, settings, quit, BATTLE_MENU_BUTTON);

  // The first campaign battle's guide, when this is that battle.
  engine::Ref<BattleBoardView> viewRef(view);
  tutorial_canvas::BuildCombatTutorial(
      scene, {battle.player, battle.enemy, battle.inputBlocker, flow, judge,
              [viewRef](const VestrelCard* card) -> GameObject* {
                VestrelCardFace* face = viewRef.get() != nullptr ? viewRef->FaceOf(card) : nullptr;
                return face != nullptr ? &face->gameObject() : nullptr;
              },
              view->PortraitOf(battle.playerAvatar),
              [viewRef](const CardStack* pile) -> GameObject* {
                VestrelCardFace* face = viewRef.get() != nullptr ? viewRef->PileTopFace(pile) : nullptr;
                return face != nullptr ? &face->gameObject() : nullptr;
              }});
}

}  // namespace vestrel
