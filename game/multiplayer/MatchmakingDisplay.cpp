/*
 * Counts the seconds in the queue, shows them, and turns button presses into two callbacks.
 * SetParts has to run before Initialize, which writes to the parts; a missing part is skipped. The
 * cancel button's interactable flag doubles as the record that a cancel was already made, and
 * hiding the screen resets it.
 */
#include "game/multiplayer/MatchmakingDisplay.h"

#include <cmath>
#include <string>

#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/localisation/LocalisedString.h"
#include "game/localisation/TextLocalizerUI.h"

namespace vestrel {

void MatchmakingDisplay::SetParts(const Parts& parts) {
  _cancelButton = parts.cancelButton;
  _fightBotButton = parts.fightBotButton;
  _afterSecondsInQueueText = parts.afterSecondsInQueueText;
  _timerText = parts.timerText;
}

void MatchmakingDisplay::Initialize() {
  s_instance = this;
  _timer = 0.0f;
  if (TextLocalizerUI* hint = _afterSecondsInQueueText.get()) {
    hint->SetLocalisedString(LocalisedString("id_after_time_in_queue", BOT_FIGHT_WAIT_TIME));
  }
  if (engine::Button* bot = _fightBotButton.get()) bot->SetInteractable(false);
  ShowTimer();
}

void MatchmakingDisplay::Update() {
  _timer += static_cast<float>(time().deltaTime());
  ShowTimer();
  // Strictly above: at exactly the wait time the button is still off.
  if (engine::Button* bot = _fightBotButton.get(); bot != nullptr && _cancelButton && _cancelButton->interactable()) {
    // Not reached once cancel is off, so after a cancel the next frame cannot switch the bot
    // button back on.
    bot->SetInteractable(_timer > BOT_FIGHT_WAIT_TIME);
  }
}

void MatchmakingDisplay::ShowTimer() {
  // Rounds down: 59.9 seconds shows as 59.
  if (engine::Text* text = _timerText.get()) text->SetText(std::to_string(static_cast<long long>(std::floor(_timer))));
}

// Readies the screen for another search, which again has to wait the full time before the bot
// button turns on.
void MatchmakingDisplay::OnAfterDisable() {
  if (engine::Button* cancel = _cancelButton.get()) cancel->SetInteractable(true);
  _timer = 0.0f;
  if (engine::Text* text = _timerText.get()) text->SetText("0");
  if (engine::Button* bot = _fightBotButton.get()) bot->SetInteractable(false);
}

bool MatchmakingDisplay::fightBotInteractable() const { return _fightBotButton && _fightBotButton->interactable(); }
bool MatchmakingDisplay::cancelInteractable() const { return _cancelButton && _cancelButton->interactable(); }

void MatchmakingDisplay::Cancel() {
  if (engine::Button* cancel = _cancelButton.get()) cancel->SetInteractable(false);
  if (engine::Button* bot = _fightBotButton.get()) bot->SetInteractable(false);
  CancelButtonClicked.Invoke();
}

// Raises both callbacks, cancel first, so the search is told to stop before the bot fight is
// announced.
void MatchmakingDisplay::FightBot() {
  Cancel();
  FightBotButtonClicked.Invoke();
}

// The back key leaves the queue as the cancel button does, once.
void MatchmakingDisplay::EscapeKeyPressed() {
  if (cancelInteractable()) Cancel();
}

}  // namespace vestrel
