/*
 * Drives scene changes through one coroutine that fades, loads in the background and then lets the
 * next scene appear, and carries battle set-up and outcome actions across that change. The various
 * load methods end in LoadScene, which starts IE_LoadScene on this component. The previous scene
 * name and the two outcome actions are static, so they outlive the component that set them, while
 * the fade panel and the busy flag belong to the instance. Setup has to run before Awake for the
 * panel and the test frame rate to count there. A failed load goes through LoadFailed, which puts
 * the current scene back into a usable state.
 */
#include "game/app/LevelManager.h"

#include <spdlog/spdlog.h>

#include "engine/core/Engine.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/cards/CardData.h"
#include "game/saving/data/DeckData.h"
#include "game/saving/data/EnemyData.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/SettingsData.h"
#include "game/sfx/SfxPlayer.h"
#include "game/sfx/MusicPlayer.h"
#include "game/ui/general/FadePanel.h"

namespace vestrel {

void LevelManager::Setup(FadePanel* fadePanel, int testFps) {
  _fadePanel = fadePanel;
  _testFps = testFps;
}

void LevelManager::Awake() {
  if (FadePanel* panel = _fadePanel.get()) panel->Brighten(FADE_TIME);
  SetFrameRate();
  SetTimeScale();
  // The sound setting only stores; each scene's effects start at the saved volume.
  SfxPlayer::SetSoundVolume(SaveMaster::settingsData().GetSoundVolume());
}

void LevelManager::SetFrameRate() {
  bool high = SaveMaster::settingsData().enable60FPS();
  // The test value is written last and so replaces either result: with the setting on and _testFps
  // at 30, the target ends at 30. At 0 or below, the setting's value stands.
  time().targetFrameRate = high ? HIGH_FRAME_RATE : -1;
  if (_testFps > 0) time().targetFrameRate = _testFps;
}

void LevelManager::SetTimeScale() {
  if (engine().scenes().activeSceneName() == BATTLEFIELD) {
    float speed = SaveMaster::settingsData().combatSpeed();
    // A realtime duel ignores the saved combat speed and runs at 1.5. LoadBattleScene fills
    // CombatSettings before the scene change, so the mode is already known here.
    time().SetTimeScale(CombatSettings::gameMode() == GameMode::RealtimeDuel ? REALTIME_DUEL_TIME_SCALE : speed);
  } else {
    // Written explicitly, so that a battle speed set earlier does not carry over into this scene.
    time().SetTimeScale(1.0f);
  }
}

void LevelManager::LoadScene(const std::string& sceneName, Action onCompleted) {
  // The change runs as a routine on this component. A dropped request does not run onCompleted
  // either.
  if (!gameObject().activeInHierarchy()) {
    spdlog::warn("LevelManager: inactive, scene change to '{}' dropped", sceneName);
    return;
  }
  StartRoutine(IE_LoadScene(sceneName, std::move(onCompleted)));
}

void LevelManager::LoadPreviousScene() {
  _OnVictory = nullptr;
  _OnDefeat = nullptr;
  // The routine takes the name by value, which matters here because it then overwrites
  // _previousSceneName. Coming from A to B, this call loads A and remembers B, so a second call
  // from there leads back to B.
  LoadScene(_previousSceneName);
}

void LevelManager::ReloadCurrentScene() { LoadScene(engine().scenes().activeSceneName()); }

void LevelManager::LoadBattleScene(GameMode gameMode, int deckNr, const EnemyData& enemyData,
                                   BackgroundType backgroundType, Action OnVictory, Action OnDefeat) {
  PlayerData& player = SaveMaster::playerData();
  const DeckData& deck = player.GetDeckData(deckNr);
  // The battle gets a list of its own, so changes to it during play do not reach the saved deck.
  auto cards = std::make_shared<std::vector<CardData>>(deck.GetCards());
  LoadBattleScene(player.heroLevel(), gameMode, deck.GetActiveHero(), std::move(cards), OpponentOf(enemyData),
                  backgroundType, deck.cardBacksideIndex(), enemyData.backsideIndex(), std::move(OnVictory),
                  std::move(OnDefeat));
}

CombatSettings::Opponent LevelManager::OpponentOf(const EnemyData& enemyData) {
  CombatSettings::Opponent opponent;
  opponent.hero = enemyData.GetHero();
  opponent.heroLevel = enemyData.heroLevel();
  opponent.cards = std::make_shared<std::vector<CardData>>(enemyData.cards());
  return opponent;
}

void LevelManager::LoadBattleScene(int playerHeroLevel, GameMode gameMode, const HeroSO* playerHero,
                                   CombatSettings::CardList playerCards, const CombatSettings::Opponent& enemyData,
                                   BackgroundType backgroundType, int playerBacksideIndex, int enemyBacksideIndex,
                                   Action OnVictory, Action OnDefeat) {
  // Actions and combat settings are stored before the load starts, because the battle scene reads
  // them once it is up.
  _OnVictory = std::move(OnVictory);
  _OnDefeat = std::move(OnDefeat);
  CombatSettings::Set(gameMode, playerHero, playerHeroLevel, std::move(playerCards), enemyData, backgroundType,
                      playerBacksideIndex, enemyBacksideIndex);
  LoadScene(BATTLEFIELD);
}

void LevelManager::SetOnVictoryOnDefeat(Action OnVictory, Action OnDefeat) {
  _OnVictory = std::move(OnVictory);
  _OnDefeat = std::move(OnDefeat);
}

void LevelManager::EvaluateBattleResult(bool isVictory) {
  // Both are emptied before the action runs: a second result of the same battle (a duel that also
  // reports the lost connection) finds nothing, and an action that asks again cannot run twice.
  Action action = std::move(isVictory ? _OnVictory : _OnDefeat);
  _OnVictory = nullptr;
  _OnDefeat = nullptr;
  if (action) action();
}

void LevelManager::ResetStatics() {
  _previousSceneName = HOME;
  _OnVictory = nullptr;
  _OnDefeat = nullptr;
}

engine::Routine LevelManager::IE_LoadScene(std::string sceneName, Action onCompleted) {
  // A request during a running change ends here without its onCompleted. The flag is cleared again
  // only by LoadFailed; after a success the new scene brings its own manager.
  if (_loadingBusy) co_return;
  _loadingBusy = true;
  // Kept so that LoadFailed can undo the next assignment. Reloading the active scene leaves the
  // remembered name alone.
  const std::string previousBefore = _previousSceneName;
  const std::string& active = engine().scenes().activeSceneName();
  if (active != sceneName) _previousSceneName = active;
  if (FadePanel* panel = _fadePanel.get()) panel->Darken(FADE_TIME);
  MusicPlayer::FadeOut(sceneName);
  // Started at game time 10.0, the fade ends at 10.4. At a time scale of 1.5 that is about 0.27
  // seconds of real time.
  const double fadeEnd = time().time() + FADE_TIME;
  // While the game is frozen (time scale 0) game time stands still: the wait falls back to real time.
  const double realFadeEnd = time().unscaledTime() + FADE_TIME;
  std::shared_ptr<engine::AsyncOperation> operation = engine().scenes().LoadSceneAsync(sceneName);
  // Holds the loaded scene back until the screen is dark; the loop below gives it free.
  operation->allowSceneActivation = false;
  bool completedRun = false;
  // A load that is done before the fade time has passed, as an early failure is, leaves the loop
  // without running onCompleted.
  while (!operation->isDone()) {
    const bool fadeTimePassed = time().time() + engine::Time::TIME_EPSILON >= fadeEnd ||
                                (time().timeScale() <= 0.0f && time().unscaledTime() + engine::Time::TIME_EPSILON >= realFadeEnd);
    if (!fadeTimePassed) {
      co_await engine::NextFrame{};
      continue;
    }
    // The loop comes past here on every frame until the scene is in, so the flag keeps onCompleted
    // to a single run.
    if (!completedRun) {
      completedRun = true;
      if (onCompleted) onCompleted();
    }
    operation->allowSceneActivation = true;
    co_await engine::NextFrame{};
  }
  // Reached only when the scene did not replace ours.
  if (operation->failed()) LoadFailed(sceneName, previousBefore);
}

void LevelManager::LoadFailed(const std::string& sceneName, const std::string& previousBefore) {
  spdlog::error("LevelManager: scene '{}' could not be loaded; staying in '{}'", sceneName,
                engine().scenes().activeSceneName());
  // Undoes what IE_LoadScene changed: the remembered name, the busy flag, the dark panel and the
  // faded music. With the flag cleared, a new scene change can be tried from the same scene.
  _previousSceneName = previousBefore;
  _loadingBusy = false;
  if (FadePanel* panel = _fadePanel.get()) panel->Brighten(FADE_TIME);
  MusicPlayer::ForcePlayTrack();
}

}  // namespace vestrel
