#pragma once

#include "engine/core/Ref.h"
#include "game/ui/general/CanvasDisplay.h"

namespace vestrel {

class EventButtons;
class SettingsDisplay;

// The home map's invite to the community chat, offered once: joining opens the invite link (the
// settings screen's), and joining or declining both mark it handled, so the event button goes.
class JoinDiscordDisplay : public CanvasDisplay {
public:
  void SetLinks(SettingsDisplay* settingsDisplay, EventButtons* eventButtons);
  void JoinDiscord();
  void HideDisplay();

private:
  void MarkHandledAndClose();

  engine::Ref<SettingsDisplay> _settingsDisplay;
  engine::Ref<EventButtons> _eventButtons;
};

}  // namespace vestrel
