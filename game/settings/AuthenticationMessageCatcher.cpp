/*
 * While enabled, passes each authentication message on to the message window and then refreshes
 * the account part of the settings.
 */
#include "game/settings/AuthenticationMessageCatcher.h"

#include "game/accounts/AuthenticationManager.h"
#include "game/settings/SettingsDisplay.h"
#include "game/ui/general/MessageDisplay.h"

namespace vestrel {

void AuthenticationMessageCatcher::Setup(MessageDisplay* messageDisplay, SettingsDisplay* settingsDisplay) {
  _messageDisplay = messageDisplay;
  _settingsDisplay = settingsDisplay;
}

void AuthenticationMessageCatcher::OnEnable() {
  AuthenticationManager::MessageSent.Add(this, [this](const std::string& title, const std::string& text, bool positive) {
    ShowMessage(title, text, positive);
  });
}

// Removes the handler added under the same key, this; otherwise the static event would go on
// calling an object that is disabled or already destroyed.
void AuthenticationMessageCatcher::OnDisable() { AuthenticationManager::MessageSent.Remove(this); }

void AuthenticationMessageCatcher::ShowMessage(const std::string& messageTitle, const std::string& messageText,
                                               bool positiveMessage) {
  if (MessageDisplay* message = _messageDisplay.get()) message->Show(messageTitle, messageText, positiveMessage);
  // Runs for failures as well as successes, and even without a message window.
  if (SettingsDisplay* settings = _settingsDisplay.get()) settings->SetAccountUI();
}

}  // namespace vestrel
