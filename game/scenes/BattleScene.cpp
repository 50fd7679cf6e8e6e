#include "game/scenes/BattleScene.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/SafeAreaInset.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/app/AppServices.h"
#include "game/app/LevelManager.h"
#include "game/battle/view/ActionNotPossibleText.h"
#include "game/battle/view/AiController.h"
#include "game/battle/view/BattleFlowButtons.h"
#include "game/battle/view/BattleHud.h"
#include "game/battle/view/BattleResultManager.h"
#include "game/battle/view/BattleSceneBuilder.h"
#include "game/battle/view/BattleWidgets.h"
#include "game/tutorial/TutorialCanvas.h"
#include "game/battle/view/BattlefieldBackground.h"
#include "game/battle/view/CardController.h"
#include "game/battle/view/CardHighlighter.h"
#include "game/battle/view/CardPreview.h"
#include "game/battle/view/CardPreviewButton.h"
#include "game/battle/view/CardSelectionDisplay.h"
#include "game/battle/view/CardViewBuilder.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/battle/view/CombatSettingsDisplay.h"
#include "game/battle/view/DamageText.h"
#include "game/battle/view/DamageTextDisplayer.h"
#include "game/battle/view/EndTurnButton.h"
#include "game/battle/view/ExplanationDisplay.h"
#include "game/battle/view/FieldCanvas.h"
#include "game/battle/view/DraggableCard.h"
#include "game/battle/view/Field.h"
#include "game/battle/view/FieldCard.h"
#include "game/battle/view/Hand.h"
#include "game/battle/view/HeroAvatar.h"
#include "game/battle/view/OutOfTurnTap.h"
#include "game/battle/view/QuitBattleDisplay.h"
#include "game/battle/view/ShowHideBattleFlowButtonsCanvas.h"
#include "game/battle/view/TurnsLeftText.h"
#include "game/battle/view/VFXAnimator.h"
#include "game/battle/view/VestrelCard.h"
#include "game/battle/view/VestrelCardFace.h"
#include "game/battle/view/YourOpponentsTurnText.h"
#include "game/general/RuinsSettingsSO.h"
#include "game/localisation/LocalisedString.h"
#include "game/localisation/TextLocalizerUI.h"
#include "game/multiplayer/DuelBattleParts.h"
#include "game/saving/data/EstablishmentData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/scenes/BattleBoardView.h"
#include "game/scenes/ShellScenes.h"
#include "game/sfx/SfxPlayer.h"
#include "game/sfx/SoundType.h"
#include "game/ui/general/CheckBox.h"
#include "game/ui/general/FadePanel.h"
#include "game/ui/general/CanvasAspectRatioManager.h"
#include "game/ui/general/HexColor.h"
#include "game/ui/general/InputBlocker.h"
#include "game/ui/general/KeyInputHandler.h"
#include "game/ui/general/PopupBackground.h"
#include "game/ui/general/ScreenCanvas.h"
#include "game/ui/general/TextButton.h"

namespace vestrel {

namespace {

using namespace battle_widgets;
using engine::Color;
using engine::GameObject;
using engine::HorizontalAlignment;
using engine::Vector2;
using engine::VerticalAlignment;

constexpr int BOARD_SORTING = 0;
constexpr int HUD_SORTING = 5;
constexpr int MENU_SORTING = 20;
constexpr int SCREENS_SORTING = 30;
constexpr int BLOCKER_SORTING = 50;
constexpr int OPENER_SORTING = 55;
constexpr int RESULT_SORTING = 60;
constexpr int FADE_SORTING = 100;
constexpr int DAMAGE_TEXTS = 8;
// The refusal's reason: clear of the end-of-turn button's row (110 high, at the middle).
constexpr float REFUSAL_Y = 140.0f;

GameObject* MakeCanvas(engine::Scene& scene, const char* name, int sortingOrder) {
  return MakeScreenCanvas(scene, name, Vector2{SHELL_REFERENCE_WIDTH, SHELL_REFERENCE_HEIGHT}, sortingOrder);
}

struct Screens {
  CardPreview* preview = nullptr;
  CardSelectionDisplay* cardRow = nullptr;
  CombatSettingsDisplay* settings = nullptr;
  QuitBattleDisplay* quit = nullptr;
};

Screens BuildScreens(engine::Scene& scene, LevelManager* level, BattleResultManager* judge,
                     CardHighlighter* highlighter) {
  Screens screens;
  GameObject* canvas = MakeCanvas(scene, "Screens", SCREENS_SORTING);
  screens.preview = CardPreview::Build(scene, canvas);
  screens.cardRow = CardSelectionDisplay::Build(scene, canvas);
  screens.settings = CombatSettingsDisplay::Build(scene, canvas, highlighter);
  engine::Ref<LevelManager> levelRef(level);
  engine::Ref<BattleResultManager> judgeRef(judge);
  QuitBattleDisplay::Actions actions;
  actions.defeatFromQuit = [judgeRef] {
    if (BattleResultManager* j = judgeRef.get()) j->DefeatFromQuit();
  };
  actions.defeatFromSurrender = [judgeRef] {
    if (BattleResultManager* j = judgeRef.get()) j->DefeatFromSurrender();
  };
  actions.loadPreviousScene = [levelRef] {
    if (LevelManager* l = levelRef.get()) l->LoadPreviousScene();
  };
  actions.reloadCurrentScene = [levelRef] {
    if (LevelManager* l = levelRef.get()) l->ReloadCurrentScene();
  };
  screens.quit = QuitBattleDisplay::Build(scene, canvas, std::move(actions));
  return screens;
}

// Opens a screen over its darkening backdrop.
void Open(CanvasDisplay* screen) {
  if (screen == nullptr) return;
  screen->Show();
  if (FadePanel* fade = screen->fadePanel(); fade != nullptr && !fade->animationBusy()) fade->Darken();
}

}  // namespace

void BuildBattleScene(engine::Scene& scene, const AppServices& services) {
  // The battle itself, built from the set-up.
  BattleResultManager* judge = nullptr;
  auto finished = std::make_shared<engine::Ref<BattleResultManager>>();
  const BattleSceneBuilder::Battle battle = BattleSceneBuilder::Build(scene, [finished] {
    BattleResultManager* j = finished->get();
    return j != nullptr && j->battleFinished();
  });
  GameObject* systems = scene.CreateGameObject(SCENE_SYSTEMS);
  auto* keys = systems->AddComponent<KeyInputHandler>();
  auto* sfx = systems->AddComponent<SfxPlayer>();
  sfx->Setup(services.audio, services.clips);
  auto* level = systems->AddComponent<LevelManager>();

  GameObject* blockerCanvas = MakeCanvas(scene, "Input Blocker", BLOCKER_SORTING);
  battle.inputBlocker->Setup(FullScreen(scene, "Block", blockerCanvas, Color{0.0f, 0.0f, 0.0f, 0.0f}, true));
  keys->Setup(services.input, battle.inputBlocker);
  GameObject* fadeCanvas = MakeCanvas(scene, "Fade", FADE_SORTING);
  engine::Image* fadeImage = FullScreen(scene, "Fade Panel", fadeCanvas, Color::Black(), true);
  auto* fade = fadeImage->gameObject().AddComponent<FadePanel>();
  fade->Setup(fadeImage);
  level->Setup(fade);

  // The result, above the input block.
  GameObject* resultCanvas = MakeCanvas(scene, "Result", RESULT_SORTING);
  judge = scene.CreateGameObject("Battle Result")->AddComponent<BattleResultManager>();
  *finished = engine::Ref<BattleResultManager>(judge);
  BattleResultManager::References references;
  references.victoryPopupBackground = judge->BuildPopup(scene, resultCanvas, "Victory", "id_victory", HexColor("#27AE60"),
                                                        &references.reasonTextVictory, false);
  references.defeatPopupBackground = judge->BuildPopup(scene, resultCanvas, "Defeat", "id_defeat", HexColor("#C0392B"),
                                                       &references.reasonTextDefeat,
                                                       CombatSettings::gameMode() != GameMode::RealtimeDuel);  // no peer to retry with
  references.playerHeroAvatar = battle.playerAvatar;
  references.enemyHeroAvatar = battle.enemyAvatar;
  references.playerCardController = battle.player;
  references.enemyCardController = battle.enemy;
  references.inputBlocker = battle.inputBlocker;
  engine::Ref<LevelManager> levelRef(level);
  references.evaluateBattleResult = [](bool isVictory) { LevelManager::EvaluateBattleResult(isVictory); };
  references.loadPreviousScene = [levelRef] {
    if (LevelManager* l = levelRef.get()) l->LoadPreviousScene();
  };
  references.reloadCurrentScene = [levelRef] {
    if (LevelManager* l = levelRef.get()) l->ReloadCurrentScene();
  };
  judge->Setup(references);

  // The computer plays the other side (a duel's other side is the peer's).
  if (CombatSettings::gameMode() != GameMode::RealtimeDuel) {
    auto* ai = scene.CreateGameObject("Enemy Computer")->AddComponent<AiController>();
    ai->Setup(battle.enemy, battle.targetSelector, battle.sequencer);
    if (services.computerPlaysPlayer) {
      auto* playerAi = scene.CreateGameObject("Player Computer")->AddComponent<AiController>();
      playerAi->Setup(battle.player, battle.targetSelector, battle.sequencer);
    }
  }

  // The board: the battlefield picture and the drawn cards.
  GameObject* boardCanvas = MakeCanvas(scene, "Board Canvas", BOARD_SORTING);
  engine::Image* backgroundImage = FullScreen(scene, "Battlefield", boardCanvas, Color::White(), false);
  backgroundImage->gameObject().AddComponent<BattlefieldBackground>()->Setup(backgroundImage);
  GameObject* boardSafeArea = scene.CreateUIObject("Board Safe Area", boardCanvas);
  boardSafeArea->rectTransform()->Stretch();
  auto* boardInset = boardSafeArea->AddComponent<engine::SafeAreaInset>();
  GameObject* boardRoot = Centre(scene, BATTLE_BOARD, boardSafeArea, {}, {SHELL_REFERENCE_WIDTH, SHELL_REFERENCE_HEIGHT});
  // The board canvas follows the screen's shape through the battlefield picture.
  auto* fieldCanvas = boardCanvas->AddComponent<FieldCanvas>();
  fieldCanvas->Setup(boardCanvas->GetComponent<engine::CanvasScaler>(), nullptr, boardInset);
  fieldCanvas->SetBattlefieldBackground(&backgroundImage->gameObject());
  auto* aspectRatios = systems->AddComponent<CanvasAspectRatioManager>();
  aspectRatios->SetAspectRatioFitters({fieldCanvas});
  aspectRatios->FitAspectRatios();

  // Heads-up texts over the board.
  GameObject* hudCanvas = MakeCanvas(scene, "HUD", HUD_SORTING);
  GameObject* hudRoot = scene.CreateUIObject("HUD Root", hudCanvas);
  hudRoot->rectTransform()->Stretch();
  // Above the row of the end-of-turn button, so the button never covers the reason.
  GameObject* refusalPanel = Centre(scene, "Refusal", hudRoot, {0.0f, REFUSAL_Y}, {900.0f, 130.0f});
  Fill(refusalPanel, Color{0.1f, 0.05f, 0.05f, 0.85f});
  auto* refusalGroup = refusalPanel->AddComponent<engine::CanvasGroup>();
  TextLocalizerUI* refusalText = LocalisedLabel(scene, "Reason", refusalPanel, {}, {860.0f, 120.0f}, 46.0f,
                                                HexColor("#F5B7B1"));
  auto* refusal = hudRoot->AddComponent<ActionNotPossibleText>();
  refusal->Setup(refusalGroup, refusalText);
  auto* hud = hudRoot->AddComponent<BattleHud>();
  hud->Setup(refusal);

  GameObject* bannerObject = Centre(scene, "Turn Banner", hudRoot, {}, {1080.0f, 220.0f});
  auto* gradient = Fill(Centre(scene, "Gradient", bannerObject, {}, {1400.0f, 220.0f}), Color{0.0f, 0.0f, 0.0f, 0.0f});
  TextLocalizerUI* bannerText =
      LocalisedLabel(scene, "Text", bannerObject, {}, {1000.0f, 200.0f}, 96.0f, HexColor("#F9E79F"));
  battle.banner->SetupView(bannerObject, bannerText, gradient);

  if (CombatSettings::gameMode() == GameMode::Ruins) {
    // The ruins building's level sets the turn limit and the first turn's energy and mana.
    const int ruinsLevel = SaveMaster::establishmentData().ruinsLevel();
    battle.player->SetRuinsLevel(ruinsLevel);
    battle.enemy->SetRuinsLevel(ruinsLevel);
    TextLocalizerUI* turnsText = LocalisedLabel(scene, "Turns Left", hudRoot, {0.0f, 0.0f}, {420.0f, 90.0f}, 44.0f,
                                                HexColor("#F4F1DE"));
    turnsText->gameObject().rectTransform()->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    turnsText->gameObject().rectTransform()->SetAnchoredPosition({-230.0f, -70.0f});
    engine::Ref<BattleResultManager> j(judge);
    turnsText->gameObject().AddComponent<TurnsLeftText>()->Setup(
        turnsText, battle.player, [j] { return j.get() != nullptr && j->battleFinished(); },
        RuinsSettingsSO::GetMaxTurns(ruinsLevel));
  }

  Screens screens = BuildScreens(scene, level, judge, battle.highlighter);
  auto* board = boardRoot->AddComponent<BattleBoardView>();
  board->Build(battle, {screens.preview, screens.cardRow, hud});

  // The skills' effects: over the faces, under the floating numbers, drawn where the faces and
  // portraits are shown (the battle's own objects keep their places, which time the effects).
  GameObject* effectsRoot = Centre(scene, "Effects", boardRoot, {}, {10.0f, 10.0f});
  battle.vfxAnimator->SetEffectsRoot(effectsRoot);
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
  for (HeroAvatar* avatar : {battle.playerAvatar, battle.enemyAvatar}) avatar->SetAvatarParent(board->PortraitOf(avatar));
  // In the other side's turn a tap on an own card says why nothing happens.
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

  // The floating numbers rise over the board, so they sit on it, drawn last.
  GameObject* damageRoot = scene.CreateUIObject("Damage Texts", boardRoot);
  auto* displayer = damageRoot->AddComponent<DamageTextDisplayer>();
  std::vector<DamageText*> texts;
  for (int i = 0; i < DAMAGE_TEXTS; ++i) {
    GameObject* object = Centre(scene, "Damage Text", damageRoot, {}, {400.0f, 120.0f});
    engine::Text* label = Label(object, "", 84.0f, Color::White());
    auto* text = object->AddComponent<DamageText>();
    text->Setup(label);
    texts.push_back(text);
  }
  displayer->Setup(texts);

  // The player's end of turn beside the board.
  engine::Button* endTurn = MakeButton(scene, hudRoot, BATTLE_END_TURN_BUTTON, "id_end_turn", {-150.0f, 0.0f},
                                       {260.0f, 110.0f}, HexColor("#D35400"), nullptr, {1.0f, 0.5f});
  endTurn->gameObject().AddComponent<EndTurnButton>()->Setup(endTurn, battle.player, battle.inputBlocker);
  // A realtime duel: the peer drives the other side; its turn clock sits above the button.
  DuelBattleParts::Build(scene, hudRoot, services.duelLayer, services.duelLobby,
                         {battle.player, battle.enemy, battle.sequencer, battle.inputBlocker, nullptr, nullptr, judge},
                         services.computerPlaysPlayer ? battle.targetSelector : nullptr);
  // The turn banner and a refusal's reason are drawn over the button.
  bannerObject->SetAsLastSibling();
  refusalPanel->SetAsLastSibling();

  // The battle menu: its buttons fly out of the opener's corner.
  GameObject* menuCanvas = MakeCanvas(scene, "Battle Menu", MENU_SORTING);
  engine::Ref<CombatSettingsDisplay> settingsRef(screens.settings);
  engine::Ref<QuitBattleDisplay> quitRef(screens.quit);
  CardController* player = battle.player;
  const std::vector<BattleFlowButtons::Entry> entries{
      {"Settings", "id_settings", [settingsRef] { Open(settingsRef.get()); }},
      {"Quit", "id_quit",
       [quitRef] {
         if (QuitBattleDisplay* q = quitRef.get()) q->SetRestartUI(false);
         Open(quitRef.get());
       }},
      {"Restart", "id_restart",
       [quitRef] {
         if (QuitBattleDisplay* q = quitRef.get()) q->SetRestartUI(true);
         Open(quitRef.get());
       }},
      {"End turn", "id_end_turn", [player] { player->EndTurnClicked(); }},
  };
  BattleFlowButtons* flow =
      BattleFlowButtons::Build(scene, menuCanvas, entries, BATTLE_MENU_BUTTON, battle.inputBlocker, battle.player);
  // During the opponent's turn the battle blocks input: this opener lies above the block.
  ShowHideBattleFlowButtonsCanvas::Build(scene, MakeCanvas(scene, "Menu Opener", OPENER_SORTING), flow, battle.enemy);

  // The first campaign battle's guide, when this is that battle.
  tutorial_canvas::BuildCombatTutorial(scene, {battle.player, battle.enemy, battle.inputBlocker, flow, judge,
                                               [boardRef](const VestrelCard* card) -> GameObject* {
                                                 VestrelCardFace* face = boardRef.get() != nullptr ? boardRef->FaceOf(card) : nullptr;
                                                 return face != nullptr ? &face->gameObject() : nullptr;
                                               },
                                               board->PortraitOf(battle.playerAvatar),
                                               [boardRef](const CardStack* pile) -> GameObject* {
                                                 VestrelCardFace* face = boardRef.get() != nullptr ? boardRef->PileTopFace(pile) : nullptr;
                                                 return face != nullptr ? &face->gameObject() : nullptr;
                                               }});
}

}  // namespace vestrel
