#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/math/Color.h"
#include "engine/routines/Routine.h"
#include "game/settings/OutsideLinks.h"
#include "game/ui/general/CanvasDisplay.h"

namespace engine {
class Dropdown;
class Image;
class GameObject;
class InputField;
class Slider;
class Text;
}  // namespace engine

namespace vestrel {

namespace platform {
class IDeviceServices;
}
class CheckBox;
class CloudLoadDisplay;
class DeleteAccountDisplay;
class InputBlocker;
class LevelManager;
class RedeemCodeDisplay;
class SettingsButtonWarningIcon;
class TextButton;
class TextHeaders;

// The home scene's settings screen: the options (frame rate, notifications or full screen, marks,
// music and sound, language), the account (id, public name, link, cloud load, sign-out, deletion,
// a code to redeem), the outside pages and the problem-report mail, and quit, which writes the
// local save and waits a bounded time for the cloud copy before the app ends.
class SettingsDisplay : public CanvasDisplay {
public:
  // How long quitting waits for the cloud save (game-clock seconds) before it ends anyway.
  static constexpr double QUIT_CLOUD_SAVE_WAIT = 8.0;
  static constexpr float SOUND_ON_THRESHOLD = 0.01f;
  static constexpr int MIN_NAME_LENGTH = 3;
  static constexpr const char* REPORT_SUBJECT = "I found a bug!";
  static constexpr const char* REPORT_BODY = "[please provide a detailed description of the problem]";

  // The screen's parts; any may be missing.
  struct View {
    TextHeaders* textHeaders = nullptr;
    std::vector<engine::GameObject*> tabs;
    // The headers' pictures, in tab order: the shown tab's takes the selected colour.
    std::vector<engine::Image*> tabHeaderImages;
    engine::Color headerColor = engine::Color::White();
    engine::Color selectedHeaderColor = engine::Color::White();
    CheckBox* fps60CheckBox = nullptr;
    CheckBox* notificationsCheckBox = nullptr;
    CheckBox* fullScreenCheckBox = nullptr;
    CheckBox* actionAvailableCheckBox = nullptr;
    engine::GameObject* notificationsCheckBoxUI = nullptr;
    engine::GameObject* fullScreenCheckBoxUI = nullptr;
    engine::Slider* musicSlider = nullptr;
    engine::Slider* soundSlider = nullptr;
    engine::GameObject* musicOnButton = nullptr;
    engine::GameObject* musicOffButton = nullptr;
    engine::GameObject* soundOnButton = nullptr;
    engine::GameObject* soundOffButton = nullptr;
    engine::Dropdown* languageSelector = nullptr;
    engine::InputField* playerNameInputField = nullptr;
    engine::Text* idText = nullptr;
    TextButton* cloudLoadButton = nullptr;
    TextButton* linkAccountButton = nullptr;
    TextButton* editNameButton = nullptr;
    TextButton* redeemCodeButton = nullptr;
    TextButton* deleteAccountButton = nullptr;
    engine::GameObject* accountLinkedText = nullptr;
    engine::GameObject* accountNotLinkedText = nullptr;
    engine::GameObject* warningIcon1 = nullptr;
    engine::GameObject* warningIcon2 = nullptr;
    RedeemCodeDisplay* redeemCodeDisplay = nullptr;
    DeleteAccountDisplay* deleteAccountDisplay = nullptr;
    LevelManager* levelManager = nullptr;
    InputBlocker* inputBlocker = nullptr;
    SettingsButtonWarningIcon* settingsButtonWarningIcon = nullptr;
  };
  // What the screen reaches outside the game; all optional.
  struct Services {
    platform::IDeviceServices* device = nullptr;
    std::function<bool()> isFullScreen;
    std::function<void(bool)> setFullScreen;
    // Ends the app; the engine's quit by default.
    std::function<void()> quitApplication;
    // The game clock's online state by default.
    std::function<bool()> isOnline;
  };

  void Setup(View view, Services services, OutsideLinks links = {});

  void SetUI();
  void ShowTab(int index);
  void SetMusicAndSoundButtonsUI();
  void SetAccountUI();

  // Options.
  void ToggleFullScreen(bool value);
  void SetMusicVolume(float value);
  void SetSoundVolume(float value);
  void EnableMusic(bool state);
  void EnableSound(bool state);
  void ChangeLanguage(int value);

  // Account.
  void EditPlayerName();
  void ValidateNewPlayerName(std::string newName);
  void CloudLoad();
  void LinkPlayerAccount();
  void OpenAccountPortal() {}
  void LogOut();
  void RequestAccountDeletion();
  void RedeemCode();
  void QuitGame();
  engine::Routine IE_QuitGame();

  // Outside pages.
  void ShowWebsite();
  void ShowCredits();
  void ShowMoreGames();
  void ShowPrivacyPolicy();
  void ShowRatePage();
  void ShowFacebookPage();
  void ShowDiscordPage();
  void ReportABug();
  void SendReportABugEmail();

  // Form-encoding with every "+" then written "%20", so a mail client shows spaces.
  static std::string MyEscapeURL(std::string_view text);
  static std::string ReportABugMailLink(std::string_view contactAddress);
  // The id split into two lines at length / 2; empty stays empty.
  static std::string IdInTwoLines(const std::string& id);
  // Not empty, at least 3 UTF-16 units, not the current name.
  static bool IsNameChangeAccepted(const std::string& newName, const std::string& currentName);

  // The back key closes the screen, except while it quits.
  void EscapeKeyPressed() override {
    if (!_quitting) Hide();
  }

  const OutsideLinks& links() const { return _links; }
  bool quitting() const { return _quitting; }
  bool nameChangeBusy() const { return _nameChangeBusy; }
  // The last link handed to the device (tests; none is fetched).
  const std::string& lastOpenedLink() const { return _lastOpenedLink; }

protected:
  void Start() override;
  void OnAfterEnable() override;
  void OnAfterDisable() override;

private:
  bool isOnline() const;
  void OpenLink(const std::string& url);
  engine::Routine IE_ValidateNewPlayerName(std::string newName);
  engine::Routine IE_LinkPlayerAccount();
  void PlaySelect();

  View _view;
  Services _services;
  OutsideLinks _links;
  engine::EventToken _connectivityToken;
  bool _quitting = false;
  bool _nameChangeBusy = false;
  std::string _lastOpenedLink;
};

}  // namespace vestrel
