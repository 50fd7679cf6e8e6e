#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Callback.h"
#include "engine/events/Event.h"
#include "engine/math/Color.h"
#include "game/battle/view/BattleSceneBuilder.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Scene;
}  // namespace engine

namespace vestrel {

class CardController;
class HeroAvatar;
class InputBlocker;
class PopupBackground;
class StarIcon;
class TextLocalizerUI;

// The battle's one judge of the outcome. It hears every way a battle ends, decides victory or
// defeat once, stops both sides, hands the result to the mode that started the battle
// (the app's battle entry), keeps the campaign stars and the maze hero's state, and
// shows the victory or the defeat popup, whose controls lead back to the previous scene.
class BattleResultManager : public engine::Component {
public:
  static constexpr float STARS_APPEAR_WAIT_TIME = 0.4f;
  static constexpr float STARS_FADE_ANIM_DURATION = 0.5f;

  // The scene's objects. Every view part may be null (a headless battle has none); the sides and
  // the portraits are needed.
  struct References {
    PopupBackground* victoryPopupBackground = nullptr;
    PopupBackground* defeatPopupBackground = nullptr;
    TextLocalizerUI* reasonTextVictory = nullptr;
    TextLocalizerUI* reasonTextDefeat = nullptr;
    engine::CanvasGroup* conditionsCanvasGroup = nullptr;
    engine::GameObject* retryButton = nullptr;
    std::vector<StarIcon*> starIcons;
    HeroAvatar* playerHeroAvatar = nullptr;
    HeroAvatar* enemyHeroAvatar = nullptr;
    CardController* playerCardController = nullptr;
    CardController* enemyCardController = nullptr;
    InputBlocker* inputBlocker = nullptr;
    // The app's battle entry, passed in as the app sits above the battle: the mode's victory or
    // defeat action (LevelManager::EvaluateBattleResult), and the popups' ways out (back to the
    // previous scene; the scene again). Unset ones are logged when needed.
    std::function<void(bool isVictory)> evaluateBattleResult;
    std::function<void()> loadPreviousScene;
    std::function<void()> reloadCurrentScene;
  };

  // The ways out of the battle, which the app above the battle owns (LevelManager): the mode's
  // victory or defeat action, back to the scene before, and the same scene again.
  struct Exits {
    std::function<void(bool isVictory)> evaluateBattleResult;
    std::function<void()> loadPreviousScene;
    std::function<void()> reloadCurrentScene;
  };
  // The judge of `battle` with its victory and defeat popups drawn under `canvas` (a defeat
  // offers a retry except in a realtime duel).
  static BattleResultManager* Build(engine::Scene& scene, engine::GameObject* canvas,
                                    const BattleSceneBuilder::Battle& battle, Exits exits);

  // Keeps the references and takes over the ending events: the portraits' AvatarDefeated, the
  // opponent side's AllCreaturesDefeated, the player side's OutOfTurnsRuins and both sides'
  // OpponentSurrendered (their only listeners from now on).
  void Setup(const References& references);
  // A result popup drawn under `canvas`, hidden until the result shows it: its title (a text key)
  // in `color`, the reason line (handed out through `reason`), "Continue" and, with `retry`,
  // "Retry", which call this judge.
  PopupBackground* BuildPopup(engine::Scene& scene, engine::GameObject* canvas, const char* name, const char* title,
                              engine::Color color, TextLocalizerUI** reason, bool retry);

  bool battleFinished() const { return _battleFinished; }
  // Decided and the victory it was (false for a defeat); meaningless while unfinished.
  bool victory() const { return _victory; }

  // From the quit screen: defeat without the popup (the quit screen leaves the scene).
  void DefeatFromQuit();
  // From the quit screen in a realtime duel: the surrender goes to the peer, then defeat.
  void DefeatFromSurrender();
  // From the duel link: this player's or the peer's turn clock ran out.
  void DefeatFromTimeLimitExceeded();
  void VictoryFromOpponentTimeLimitExceeded();
  // From the duel link: the peer surrendered; the connection went, ours or the peer's.
  void VictoryFromOpponentSurrender();
  void DefeatFromDisconnect();
  void VictoryFromOpponentDisconnect();

  void ProcessVictory();
  void ProcessDefeat(bool showDefeatCanvas);
  void SetCampaignLevelCompleteConditions();
  void SetStarsUI();
  void SaveMictlanHeroData();

  // The popups' controls: back to the scene the battle came from, or the battle again with a new
  // random starting side.
  void LeaveBattle();
  void Retry();

  // One listener (the tutorial's next step); raised after a victory only.
  engine::Callback<> BattleFinished;
  // One listener: the duel link, which sends the surrender to the peer.
  engine::Callback<> SurrenderSent;
  // Raised once with the outcome (true for victory) when it has been processed.
  engine::Event<bool> ResultDecided;

private:
  void EnemyHeroDefeated();
  void PlayerHeroDefeated();
  void AllEnemyCreaturesDefeated();
  void RuinsOutOfTurns();
  void SetReason(TextLocalizerUI* text, const char* key);
  // Both sides end their turn for good and the mode's action runs.
  void EndBattle(bool isVictory);

  engine::Ref<PopupBackground> _victoryPopupBackground;
  engine::Ref<PopupBackground> _defeatPopupBackground;
  engine::Ref<TextLocalizerUI> _reasonTextVictory;
  engine::Ref<TextLocalizerUI> _reasonTextDefeat;
  engine::Ref<engine::CanvasGroup> _conditionsCanvasGroup;
  engine::Ref<engine::GameObject> _retryButton;
  std::vector<engine::Ref<StarIcon>> _starIcons;
  HeroAvatar* _playerHeroAvatar = nullptr;
  HeroAvatar* _enemyHeroAvatar = nullptr;
  CardController* _playerCardController = nullptr;
  CardController* _enemyCardController = nullptr;
  engine::Ref<InputBlocker> _inputBlocker;
  std::function<void(bool)> _evaluateBattleResult;
  std::function<void()> _loadPreviousScene;
  std::function<void()> _reloadCurrentScene;
  bool _battleFinished = false;
  bool _victory = false;
};

}  // namespace vestrel
