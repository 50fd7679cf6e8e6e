#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vestrel {

class MessageDisplay;
class SettingsDisplay;

// Shows what the accounts component reports (a link's result) and refreshes the settings
// screen's account section; listens only while enabled.
class AuthenticationMessageCatcher : public engine::Component {
public:
  void Setup(MessageDisplay* messageDisplay, SettingsDisplay* settingsDisplay);
  void ShowMessage(const std::string& messageTitle, const std::string& messageText, bool positiveMessage);

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  engine::Ref<MessageDisplay> _messageDisplay;
  engine::Ref<SettingsDisplay> _settingsDisplay;
};

}  // namespace vestrel
