#pragma once

#include "engine/core/Ref.h"
#include "engine/events/Callback.h"
#include "game/ui/general/CanvasDisplay.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace vestrel {

class TextLocalizerUI;

// The ranked queue screen: the seconds spent in the queue, a cancel button, and a button to fight
// the computer instead once the queue has lasted longer than BOT_FIGHT_WAIT_TIME. One per home
// scene (instance).
class MatchmakingDisplay : public CanvasDisplay {
public:
  static constexpr float BOT_FIGHT_WAIT_TIME = 60.0f;

  struct Parts {
    engine::Button* cancelButton = nullptr;
    engine::Button* fightBotButton = nullptr;
    TextLocalizerUI* afterSecondsInQueueText = nullptr;
    engine::Text* timerText = nullptr;
  };

  static MatchmakingDisplay* instance() { return s_instance.get(); }
  static void ResetStatics() { s_instance = nullptr; }

  void SetParts(const Parts& parts);
  // Called when the home scene starts, before the duel screen subscribes to the fight-bot button.
  void Initialize();
  void Cancel();
  void FightBot();
  void EscapeKeyPressed() override;

  float timer() const { return _timer; }
  bool fightBotInteractable() const;
  bool cancelInteractable() const;

  // One listener each: the lobby manager's matchmaking cancel, the duel screen's bot fight.
  engine::Callback<> CancelButtonClicked;
  engine::Callback<> FightBotButtonClicked;

protected:
  void Update() override;
  void OnAfterDisable() override;

private:
  void ShowTimer();

  inline static engine::Ref<MatchmakingDisplay> s_instance;

  engine::Ref<engine::Button> _cancelButton;
  engine::Ref<engine::Button> _fightBotButton;
  engine::Ref<TextLocalizerUI> _afterSecondsInQueueText;
  engine::Ref<engine::Text> _timerText;
  float _timer = 0.0f;
};

}  // namespace vestrel
