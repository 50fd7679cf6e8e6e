/*
 * Settles the battle's outcome and carries out what follows from it. Callbacks installed by Setup
 * and calls from the quit screen or the duel link meet in ProcessVictory and ProcessDefeat, where
 * _battleFinished lets only the first ending through. That ending stops both sides, runs the
 * mode's action, requests a save, shows a popup if one is wanted and only then tells the
 * listeners. The popup's buttons come back through LeaveBattle and Retry to functions supplied by
 * the app. Setup has to run before an ending is reported, which Build sees to by calling it last.
 */
#include "game/battle/view/BattleResultManager.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITweens.h"
#include "game/battle/view/CardController.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/battle/rules/GameMode.h"
#include "game/battle/view/HeroAvatar.h"
#include "game/battle/rules/WinCondition.h"
#include "game/general/CampaignSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/localisation/TextLocalizerUI.h"
#include "game/saving/data/CampaignData.h"
#include "game/saving/data/MictlanData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/StatisticsData.h"
#include "game/sfx/SfxPlayer.h"
#include "game/sfx/SoundType.h"
#include "game/ui/general/InputBlocker.h"
#include "game/ui/general/PopupBackground.h"
#include "game/ui/general/StarIcon.h"
#include "engine/core/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "game/ui/general/UiParts.h"
#include "game/ui/general/FadePanel.h"
#include "game/ui/general/HexColor.h"

namespace vestrel {

void BattleResultManager::Setup(const References& references) {
  _victoryPopupBackground = references.victoryPopupBackground;
  _defeatPopupBackground = references.defeatPopupBackground;
  _reasonTextVictory = references.reasonTextVictory;
  _reasonTextDefeat = references.reasonTextDefeat;
  _conditionsCanvasGroup = references.conditionsCanvasGroup;
  _retryButton = references.retryButton;
  // Emptied first, so a repeated Setup replaces the icons and does not append to them.
  _starIcons.clear();
  for (StarIcon* star : references.starIcons) _starIcons.emplace_back(star);
  _playerHeroAvatar = references.playerHeroAvatar;
  _enemyHeroAvatar = references.enemyHeroAvatar;
  _playerCardController = references.playerCardController;
  _enemyCardController = references.enemyCardController;
  _inputBlocker = references.inputBlocker;
  _evaluateBattleResult = references.evaluateBattleResult;
  _loadPreviousScene = references.loadPreviousScene;
  _reloadCurrentScene = references.reloadCurrentScene;
  // EndBattle, the star conditions and the maze save use these four without a check, so no
  // callback is installed unless all are there. The view parts are tested where they are used.
  if (_playerHeroAvatar == nullptr || _enemyHeroAvatar == nullptr || _playerCardController == nullptr ||
      _enemyCardController == nullptr) {
    spdlog::error("BattleResultManager: a portrait or a side is missing; no ending is heard");
    return;
  }
  // Assignment replaces whatever handler was there. The lambdas hold a bare this, so the judge
  // must live as long as the portraits and sides can still call them.
  _enemyHeroAvatar->AvatarDefeated = [this] { EnemyHeroDefeated(); };
  _playerHeroAvatar->AvatarDefeated = [this] { PlayerHeroDefeated(); };
  _enemyCardController->AllCreaturesDefeated = [this] { AllEnemyCreaturesDefeated(); };
  _playerCardController->OutOfTurnsRuins = [this] { RuinsOutOfTurns(); };
  _playerCardController->actions().SetJudge(this);
  // The duel link tells either side that the peer gave up.
  _playerCardController->OpponentSurrendered = [this] { VictoryFromOpponentSurrender(); };
  _enemyCardController->OpponentSurrendered = [this] { VictoryFromOpponentSurrender(); };
}

// ---- the endings ----

void BattleResultManager::EnemyHeroDefeated() {
  // In a DefeatAllCreatures battle the enemy portrait's fall decides nothing here; the victory
  // then comes from AllEnemyCreaturesDefeated.
  if (CombatSettings::winCondition() == WinCondition::DefeatEnemyHero) ProcessVictory();
}

// No win condition is checked: the player's hero falling loses the battle whatever the goal is.
void BattleResultManager::PlayerHeroDefeated() { ProcessDefeat(true); }

void BattleResultManager::AllEnemyCreaturesDefeated() {
  if (CombatSettings::winCondition() == WinCondition::DefeatAllCreatures) ProcessVictory();
}

void BattleResultManager::RuinsOutOfTurns() {
  if (CombatSettings::gameMode() == GameMode::Ruins) ProcessDefeat(true);
}

void BattleResultManager::DefeatFromQuit() { ProcessDefeat(false); }

void BattleResultManager::DefeatFromSurrender() {
  // ProcessDefeat has the same guard, but too late for this method: without this one a surrender
  // could still go to the peer after the battle was decided.
  if (_battleFinished) return;
  SurrenderSent.Invoke();
  ProcessDefeat(false);
}

void BattleResultManager::DefeatFromTimeLimitExceeded() {
  // The reason comes before the ending here and in the methods below, because SetReason ignores
  // calls once ProcessDefeat or ProcessVictory has set _battleFinished.
  SetReason(_reasonTextDefeat.get(), "id_time_limit_exceeded");
  ProcessDefeat(true);
}

void BattleResultManager::VictoryFromOpponentTimeLimitExceeded() {
  SetReason(_reasonTextVictory.get(), "id_opponent_time_limit_exceeded");
  ProcessVictory();
}

void BattleResultManager::VictoryFromOpponentSurrender() {
  SetReason(_reasonTextVictory.get(), "id_opponent_surrendered");
  ProcessVictory();
}

void BattleResultManager::DefeatFromDisconnect() {
  SetReason(_reasonTextDefeat.get(), "id_connection_failed");
  ProcessDefeat(true);
}

void BattleResultManager::VictoryFromOpponentDisconnect() {
  SetReason(_reasonTextVictory.get(), "id_opponent_disconnected");
  ProcessVictory();
}

void BattleResultManager::SetReason(TextLocalizerUI* text, const char* key) {
  // A late second ending never rewrites the popup already shown.
  if (_battleFinished || text == nullptr) return;
  text->SetLocalisedString(LocalisedString(key));
}

// ---- the result ----

void BattleResultManager::EndBattle(bool isVictory) {
  // Both sides stop before the mode's action runs, so the action works on a battle that no longer
  // plays on.
  _playerCardController->EndBattle();
  _enemyCardController->EndBattle();
  // A missing entry is only logged: input is still blocked, and the caller still saves and shows
  // its popup.
  if (_evaluateBattleResult) {
    _evaluateBattleResult(isVictory);
  } else {
    spdlog::error("BattleResultManager: no battle entry to hand the result to; the mode's action does not run");
  }
  if (_inputBlocker) _inputBlocker->BlockInput();
}

void BattleResultManager::ProcessVictory() {
  // Test and set first: an ending raised while this one runs (a second portrait falling inside
  // EndBattle, a disconnect during the mode's action) finds the battle decided.
  if (_battleFinished) return;
  _battleFinished = true;
  _victory = true;
  spdlog::info("BattleResultManager: victory");
  EndBattle(true);
  const GameMode mode = CombatSettings::gameMode();
  // Done before the campaign step, since SetStarsUI fades this same panel in.
  if (engine::CanvasGroup* panel = _conditionsCanvasGroup.get()) panel->gameObject().SetActive(mode == GameMode::Campaign);
  if (mode == GameMode::Campaign) {
    SetCampaignLevelCompleteConditions();
  } else if (mode == GameMode::Mictlan) {
    SaveMictlanHeroData();
  }
  // The campaign and maze branches have requested a save themselves, so this covers the remaining
  // modes and a victory asks for one save here, not two.
  if (mode != GameMode::Campaign && mode != GameMode::Mictlan) SaveMaster::RequestLocalSave();
  if (_victoryPopupBackground) _victoryPopupBackground->Show();
  if (SfxPlayer* sfx = SfxPlayer::instance()) sfx->PlaySound(SoundType::Victory);
  // Raised after the save request and the popup, so a listener finds battleFinished() and
  // victory() settled. BattleFinished follows it.
  ResultDecided.Invoke(true);
  BattleFinished.Invoke();
}

void BattleResultManager::ProcessDefeat(bool showDefeatCanvas) {
  if (_battleFinished) return;
  _battleFinished = true;
  _victory = false;
  spdlog::info("BattleResultManager: defeat");
  EndBattle(false);
  // Uses the same test as Retry, so the button is offered only where Retry would load the battle
  // again.
  if (_retryButton) _retryButton->SetActive(CombatSettings::RestartButtonInteractable());
  // Quitting and surrendering pass false and skip just the popup; the mode's action, the save and
  // the event still happen.
  if (showDefeatCanvas && _defeatPopupBackground) _defeatPopupBackground->Show();
  // What the mode's action changed (statistics, a lost maze run, a ranked win taken) is saved now,
  // not at quit.
  SaveMaster::RequestLocalSave();
  ResultDecided.Invoke(false);
}

void BattleResultManager::SetCampaignLevelCompleteConditions() {
  const CampaignSettingsSO* settings = SOLibrary::campaignSettings();
  // Without settings the thresholds come from a default-constructed CampaignSettingsSO, so the
  // defaults are kept in that class alone.
  const int minHealthPct = settings ? settings->secondStarMinHealthPct() : CampaignSettingsSO().secondStarMinHealthPct();
  const int maxTurns = settings ? settings->thirdStarMaxTurnCounter() : CampaignSettingsSO().thirdStarMaxTurnCounter();
  if (settings == nullptr) spdlog::error("BattleResultManager: no campaign settings; the stars use the default thresholds");
  // Both limits are inclusive. With a minimum of 50, exactly 50 percent health earns the star;
  // with a maximum of 10 turns, a counter of 10 earns it and 11 does not.
  const bool healthCondition = _playerHeroAvatar->healthPercentage() >= minHealthPct;
  const bool turnCondition = maxTurns >= _playerCardController->turnCounter();
  // The first condition is plain true, as this method runs on a victory. The result must be stored
  // before SetStarsUI, which reads the flags back from the campaign data.
  SaveMaster::campaignData().SetLevelCompleted(true, healthCondition, turnCondition, SaveMaster::statisticsData());
  // Saved now: stars and the opened level are progress the player must not lose to a crash.
  SaveMaster::RequestLocalSave();
  SetStarsUI();
}

void BattleResultManager::SetStarsUI() {
  const std::array<bool, 3> flags = SaveMaster::campaignData().GetConditionsCompleted(SaveMaster::campaignData().levelBeingChallenged());
  // Stops at the shorter of the two lists, so two icons show the first two flags and no icons show
  // none. Icons are only ever filled here, never emptied.
  for (std::size_t i = 0; i < _starIcons.size() && i < flags.size(); ++i) {
    if (flags[i] && _starIcons[i]) _starIcons[i]->SetFilled(true);
  }
  engine::CanvasGroup* panel = _conditionsCanvasGroup.get();
  if (panel == nullptr) return;
  // Starts invisible, waits 0.4 seconds and fades for 0.5, so the stars are fully visible 0.9
  // seconds after this call.
  panel->SetAlpha(0.0f);
  engine::Tweens::For(*this)
      .CreateSequence()
      .AppendInterval(STARS_APPEAR_WAIT_TIME)
      .Append(engine::UITweens::Fade(*panel, 1.0f, STARS_FADE_ANIM_DURATION).SetEase(engine::Ease::Linear))
      .SetUpdate(true);
}

void BattleResultManager::SaveMictlanHeroData() {
  MictlanData& maze = SaveMaster::mictlanData();
  maze.SetGameOver(false);
  // Read after EndBattle, so the stored life, energy and mana include whatever stopping the sides
  // and the mode's action changed.
  maze.SetHeroData(_playerHeroAvatar->currentLifePoints(), _playerHeroAvatar->energy(), _playerHeroAvatar->mana());
  SaveMaster::RequestLocalSave();
}

void BattleResultManager::LeaveBattle() {
  if (_loadPreviousScene) {
    _loadPreviousScene();
  } else {
    spdlog::error("BattleResultManager: no way back from the battle is set; it stays");
  }
}

void BattleResultManager::Retry() {
  // Checked again because BuildPopup's Retry button is drawn for each mode but the realtime duel,
  // so a press can come from a battle that may not restart. The player then leaves and is not
  // stuck on the popup.
  if (!CombatSettings::RestartButtonInteractable()) {
    spdlog::warn("BattleResultManager: this battle cannot be retried; leaving it instead");
    LeaveBattle();
    return;
  }
  if (!_reloadCurrentScene) {
    spdlog::error("BattleResultManager: no way to load the battle again is set; it stays");
    return;
  }
  // Chosen before the reload, so the new battle finds its starting side already set.
  CombatSettings::SetPlayerStartsTurnRandomly();
  _reloadCurrentScene();
}

PopupBackground* BattleResultManager::BuildPopup(engine::Scene& scene, engine::GameObject* canvas, const char* name,
                                                 const char* title, engine::Color color, TextLocalizerUI** reason,
                                                 bool retry) {
  engine::GameObject* root = scene.CreateUIObject(name, canvas);
  root->rectTransform()->Stretch();
  engine::Image* backdropImage =
      ui_parts::Fill(ui_parts::Stretched(root, "Backdrop"), engine::Color{0.0f, 0.0f, 0.0f, 0.75f}, true);
  backdropImage->SetEnabled(false);
  auto* backdrop = backdropImage->gameObject().AddComponent<FadePanel>();
  backdrop->Setup(backdropImage);
  engine::GameObject* body = ui_parts::Centre(root, "Body", {}, {860.0f, 700.0f});
  ui_parts::Fill(body, HexColor("#F4F1DE"), true);
  ui_parts::LocalisedCaption(ui_parts::Centre(body, "Title", {0.0f, 220.0f}, {800.0f, 140.0f}), title, 110.0f, color);
  *reason = ui_parts::LocalisedCaption(ui_parts::Centre(body, "Reason", {0.0f, 60.0f}, {780.0f, 120.0f}), {}, 44.0f,
                                       HexColor("#3D405B"));
  // The buttons live under the canvas and not under the judge's own object, so they may outlast
  // it; a press then finds the reference empty and does nothing.
  engine::Ref<BattleResultManager> ref(this);
  // Alone, the button sits in the middle. With Retry, the two 340-wide buttons at -190 and 190
  // span -360 to -20 and 20 to 360, leaving a gap of 40 inside the 860-wide body.
  ui_parts::MakeButton(body, "Continue", "id_continue", {0.5f, 0.5f}, {retry ? -190.0f : 0.0f, -220.0f},
                       {340.0f, 130.0f}, color, [ref] {
                         if (BattleResultManager* j = ref.get()) j->LeaveBattle();
                       });
  if (retry) {
    ui_parts::MakeButton(body, "Retry", "id_retry", {0.5f, 0.5f}, {190.0f, -220.0f}, {340.0f, 130.0f},
                         HexColor("#5C677D"), [ref] {
                           if (BattleResultManager* j = ref.get()) j->Retry();
                         });
  }
  auto* popup = root->AddComponent<PopupBackground>();
  popup->Setup(backdrop, body, false);
  // Hidden last, once the children and the popup component are in place.
  root->SetActive(false);
  return popup;
}

BattleResultManager* BattleResultManager::Build(engine::Scene& scene, engine::GameObject* canvas,
                                                const BattleSceneBuilder::Battle& battle, Exits exits) {
  auto* judge = scene.CreateGameObject("Battle Result")->AddComponent<BattleResultManager>();
  References references;
  // The judge has to exist by now, because BuildPopup ties the buttons to it. The call also fills
  // in the reason text that Setup will keep.
  references.victoryPopupBackground = judge->BuildPopup(scene, canvas, "Victory", "id_victory", HexColor("#27AE60"),
                                                        &references.reasonTextVictory, false);
  // A duel has no peer to retry with.
  const bool retry = CombatSettings::gameMode() != GameMode::RealtimeDuel;
  references.defeatPopupBackground =
      judge->BuildPopup(scene, canvas, "Defeat", "id_defeat", HexColor("#C0392B"), &references.reasonTextDefeat, retry);
  references.playerHeroAvatar = battle.playerAvatar;
  references.enemyHeroAvatar = battle.enemyAvatar;
  references.playerCardController = battle.player;
  references.enemyCardController = battle.enemy;
  references.inputBlocker = battle.inputBlocker;
  references.evaluateBattleResult = std::move(exits.evaluateBattleResult);
  references.loadPreviousScene = std::move(exits.loadPreviousScene);
  references.reloadCurrentScene = std::move(exits.reloadCurrentScene);
  // Last, as Setup copies the references as they stand. The star icons, the conditions panel and
  // the retry button are not filled in here, so the steps that use them are skipped.
  judge->Setup(references);
  return judge;
}

}  // namespace vestrel
