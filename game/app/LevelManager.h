#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Callback.h"
#include "game/battle/rules/BackgroundType.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/battle/rules/GameMode.h"

namespace vestrel {

class EnemyData;
class FadePanel;

// The scene's one way to change scenes: darkens the fade panel, fades the music out, loads the next
// scene in the background and lets it appear once FADE_TIME of game time has passed. One change
// per scene instance. Also the battle entry of every mode, keeping the victory and defeat actions
// until the battle result runs one, and sets frame rate and time scale when its scene starts.
class LevelManager : public engine::Component {
public:
  static constexpr float FADE_TIME = 0.4f;
  static constexpr const char* HOME = "Home";
  static constexpr const char* MICTLAN = "Mictlan";
  static constexpr const char* BATTLEFIELD = "Battlefield";
  static constexpr const char* LOGIN = "Login";
  static constexpr int HIGH_FRAME_RATE = 60;
  static constexpr float REALTIME_DUEL_TIME_SCALE = 1.5f;

  using Action = std::function<void()>;

  // fadePanel may be null. The frame rate and the battle speed come from the saved settings;
  // testFps above 0 wins over the frame-rate setting.
  void Setup(FadePanel* fadePanel, int testFps = 0);

  void LoadHome() { LoadScene(HOME); }
  void LoadScene(const std::string& sceneName) { LoadScene(sceneName, nullptr); }
  // onCompleted runs once the fade time has passed, just before the new scene may appear.
  void LoadScene(const std::string& sceneName, Action onCompleted);
  void LoadMictlanScene() { LoadScene(MICTLAN); }
  // Empties both battle actions, then changes to the remembered scene.
  void LoadPreviousScene();
  void ReloadCurrentScene();
  static void ResetPreviousSceneName() { _previousSceneName = HOME; }

  // Battle entry with one of the player's decks (1 ... 9): its active hero, its cards and card back,
  // the profile's hero level, and the opponent's card back from the enemy record.
  void LoadBattleScene(GameMode gameMode, int deckNr, const EnemyData& enemyData, BackgroundType backgroundType,
                       Action OnVictory, Action OnDefeat);
  // The opponent's side of a battle entry from its record (its own copy of the cards).
  static CombatSettings::Opponent OpponentOf(const EnemyData& enemyData);
  // Battle entry with a hero and cards given directly.
  void LoadBattleScene(int playerHeroLevel, GameMode gameMode, const HeroSO* playerHero,
                       CombatSettings::CardList playerCards, const CombatSettings::Opponent& enemyData,
                       BackgroundType backgroundType, int playerBacksideIndex, int enemyBacksideIndex,
                       Action OnVictory, Action OnDefeat);
  static void SetOnVictoryOnDefeat(Action OnVictory, Action OnDefeat);
  // Runs the action of that outcome once and empties both.
  static void EvaluateBattleResult(bool isVictory);

  void SetFrameRate();
  void SetTimeScale();

  static const std::string& previousSceneName() { return _previousSceneName; }
  static bool hasVictoryAction() { return static_cast<bool>(_OnVictory); }
  static bool hasDefeatAction() { return static_cast<bool>(_OnDefeat); }
  bool loadingBusy() const { return _loadingBusy; }
  FadePanel* fadePanel() const { return _fadePanel.get(); }

  static void ResetStatics();

protected:
  void Awake() override;

private:
  engine::Routine IE_LoadScene(std::string sceneName, Action onCompleted);
  void LoadFailed(const std::string& sceneName, const std::string& previousBefore);

  engine::Ref<FadePanel> _fadePanel;
  int _testFps = 0;
  bool _loadingBusy = false;

  inline static std::string _previousSceneName = HOME;
  inline static Action _OnVictory;
  inline static Action _OnDefeat;
};

}  // namespace vestrel
