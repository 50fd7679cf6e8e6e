#pragma once

#include <functional>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace vestrel {

namespace platform {
class IDeviceServices;
}
class InputBlocker;
class LevelManager;
class MessageDisplay;
class RewardsDisplayer;
class SettingsDisplay;

// Object names a script or test can find and click.
inline constexpr const char* SETTINGS_BUTTON = "Settings Button";
inline constexpr const char* SETTINGS_CANVAS = "Settings Screen";
inline constexpr const char* REDEEM_CODE_CANVAS = "Redeem Code Popup";
inline constexpr const char* DELETE_ACCOUNT_CANVAS = "Delete Account Popup";

struct SettingsScreenParts {
  LevelManager* levelManager = nullptr;
  InputBlocker* inputBlocker = nullptr;
  RewardsDisplayer* rewards = nullptr;
  MessageDisplay* message = nullptr;
  platform::IDeviceServices* device = nullptr;
  std::function<bool()> isFullScreen;
  std::function<void(bool)> setFullScreen;
};

// The settings screen with its redeem-code and deletion popups and the accounts message catcher,
// built hidden on their own canvases of the scene.
SettingsDisplay* BuildSettingsScreen(engine::Scene& scene, const SettingsScreenParts& parts);
// The button that opens it, at the top right of parent.
void AddSettingsButton(engine::GameObject* parent, SettingsDisplay* settings);

}  // namespace vestrel
