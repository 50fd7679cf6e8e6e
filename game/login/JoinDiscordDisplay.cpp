/*
 * Joining and declining end the same way: the invite is stored as handled, a local save is asked
 * for and the screen closes; joining first opens the chat page through the settings screen.
 */
#include "game/login/JoinDiscordDisplay.h"

#include "game/saving/data/PlayerData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/settings/SettingsDisplay.h"
#include "game/ui/EventButtons.h"
#include "game/ui/general/FadePanel.h"

namespace vestrel {

void JoinDiscordDisplay::SetLinks(SettingsDisplay* settingsDisplay, EventButtons* eventButtons) {
  _settingsDisplay = settingsDisplay;
  _eventButtons = eventButtons;
}

void JoinDiscordDisplay::JoinDiscord() {
  // Without a settings screen the page is skipped, yet the invite still counts as handled.
  if (SettingsDisplay* settings = _settingsDisplay.get()) settings->ShowDiscordPage();
  MarkHandledAndClose();
}

void JoinDiscordDisplay::HideDisplay() { MarkHandledAndClose(); }

void JoinDiscordDisplay::MarkHandledAndClose() {
  SaveMaster::playerData().SetJoinDiscordButtonClicked();
  SaveMaster::RequestLocalSave();
  if (EventButtons* buttons = _eventButtons.get()) buttons->UpdateUI();
  // Closed as a tap on its backdrop closes it; still darkening, it closes at once.
  if (FadePanel* fade = fadePanel(); fade != nullptr && !fade->animationBusy()) {
    fade->OnPointerDown();
  } else {
    Hide();
  }
}

}  // namespace vestrel
