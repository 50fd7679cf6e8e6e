/*
 * Drives the settings screen. Setup stores the widgets, services and links and must come before
 * Start, which wires the handlers and paints the first state from the save. Toggles and sliders
 * write to the settings in SaveMaster, while SetAccountUI repaints the account section from the
 * save and the online state, again whenever connectivity changes while the screen is enabled.
 * Renaming, cloud loading, linking and quitting run as routines that block input while they wait,
 * and links go out through the device service.
 */
#include "game/settings/SettingsDisplay.h"

#include <spdlog/spdlog.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/accounts/AuthenticationManager.h"
#include "game/accounts/CloudLoadDisplay.h"
#include "game/accounts/DatabaseLoginManager.h"
#include "game/app/LevelManager.h"
#include "game/cards/Utilities.h"
#include "game/localisation/LocalisationSystem.h"
#include "game/saving/data/AppAndDeviceData.h"
#include "game/saving/data/ArenaData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/SettingsData.h"
#include "game/settings/DeleteAccountDisplay.h"
#include "game/settings/RedeemCodeDisplay.h"
#include "game/sfx/SfxPlayer.h"
#include "game/sfx/SoundType.h"
#include "game/ui/general/CheckBox.h"
#include "game/ui/general/InputBlocker.h"
#include "game/ui/general/SettingsButtonWarningIcon.h"
#include "game/ui/general/TextButton.h"
#include "game/ui/general/TextHeaders.h"
#include "game/utilities/TimeSystem.h"
#include "platform/cloud/CloudCall.h"
#include "platform/device/DeviceServices.h"

namespace vestrel {

namespace {

// UTF-16 units of UTF-8 text: a character above U+FFFF counts two.
std::size_t Utf16Length(const std::string& text) {
  // Continuation bytes (10xxxxxx) are skipped, so each character is counted once, at its lead
  // byte: C3 A9 gives 1 unit and F0 9F 98 80 gives 2. The text is taken to be valid UTF-8.
  std::size_t units = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte & 0xC0) == 0x80) continue;
    units += byte >= 0xF0 ? 2 : 1;
  }
  return units;
}

void SetActive(engine::GameObject* object, bool active) {
  if (object != nullptr) object->SetActive(active);
}

}  // namespace

void SettingsDisplay::Setup(View view, Services services, OutsideLinks links) {
  _view = std::move(view);
  _services = std::move(services);
  _links = std::move(links);
}

bool SettingsDisplay::isOnline() const { return _services.isOnline ? _services.isOnline() : TimeSystem::isOnline(); }

void SettingsDisplay::Start() {
  if (_view.textHeaders != nullptr) _view.textHeaders->HeaderClicked = [this](int index) { ShowTab(index); };
  const bool desktop = Utilities::IsPCVersion();
  // The two options swap places by platform: desktop shows full screen, the rest show
  // notifications.
  SetActive(_view.notificationsCheckBoxUI, !desktop);
  SetActive(_view.fullScreenCheckBoxUI, desktop);
  SetUI();
  ShowTab(0);
}

void SettingsDisplay::SetUI() {
  SettingsData& settings = SaveMaster::settingsData();
  // The handlers fetch the settings again at each change instead of capturing the reference above,
  // so they don't rely on it after this method returns.
  if (_view.fps60CheckBox) _view.fps60CheckBox->StateChanged = [](bool v) { SaveMaster::settingsData().Enable60FPS(v); };
  if (_view.notificationsCheckBox)
    _view.notificationsCheckBox->StateChanged = [](bool v) { SaveMaster::settingsData().EnableNotifications(v); };
  if (_view.actionAvailableCheckBox)
    _view.actionAvailableCheckBox->StateChanged = [](bool v) { SaveMaster::settingsData().EnableActionAvailableMark(v); };
  if (_view.fullScreenCheckBox) _view.fullScreenCheckBox->StateChanged = [this](bool v) { ToggleFullScreen(v); };
  // The boxes take the stored states; SetState raises no change event.
  auto quietly = [](CheckBox* box, bool value) {
    if (box != nullptr) box->SetState(value);
  };
  quietly(_view.fps60CheckBox, settings.enable60FPS());
  quietly(_view.notificationsCheckBox, settings.enableNotifications());
  quietly(_view.actionAvailableCheckBox, settings.enableActionAvailableMark());
  // Full screen is read from the service, not from the save; without that service the box shows
  // off.
  quietly(_view.fullScreenCheckBox, _services.isFullScreen ? _services.isFullScreen() : false);
  if (_view.languageSelector) _view.languageSelector->SetValueWithoutNotify(settings.selectedLanguage());
  SetMusicAndSoundButtonsUI();
  SetAccountUI();
}

// The tabs and their headers follow the same index. One that matches no tab hides them all and
// gives each header the plain colour.
void SettingsDisplay::ShowTab(int index) {
  for (std::size_t i = 0; i < _view.tabs.size(); ++i) SetActive(_view.tabs[i], static_cast<int>(i) == index);
  for (std::size_t i = 0; i < _view.tabHeaderImages.size(); ++i) {
    if (engine::Image* image = _view.tabHeaderImages[i]) {
      image->SetColor(static_cast<int>(i) == index ? _view.selectedHeaderColor : _view.headerColor);
    }
  }
}

void SettingsDisplay::OnAfterEnable() {
  // Four account buttons depend on being online, so a change while the screen is open has to
  // repaint them. The handler captures this, which is why OnAfterDisable takes it off again.
  _connectivityToken = TimeSystem::ConnectivityStatusUpdated.Add(this, [this] { SetAccountUI(); });
}

void SettingsDisplay::OnAfterDisable() {
  TimeSystem::ConnectivityStatusUpdated.Remove(this);
  // One local save is requested as the screen closes; the toggles and sliders of this class
  // request none themselves.
  SaveMaster::RequestLocalSave();
}

void SettingsDisplay::SetMusicAndSoundButtonsUI() {
  const SettingsData& settings = SaveMaster::settingsData();
  SetActive(_view.musicOnButton, settings.enableMusic());
  SetActive(_view.musicOffButton, !settings.enableMusic());
  SetActive(_view.soundOnButton, settings.enableSound());
  SetActive(_view.soundOffButton, !settings.enableSound());
  // Set without notifying because SetMusicVolume ends by calling this method: a change event from
  // here could send the same value round again.
  if (_view.musicSlider) _view.musicSlider->SetValueWithoutNotify(settings.GetMusicVolume());
  if (_view.soundSlider) _view.soundSlider->SetValueWithoutNotify(settings.GetSoundVolume());
}

// Cuts at half the byte count, so an odd length puts the extra character on the second line: ABCDE
// becomes AB and CDE. Counting bytes suits an ASCII id; a longer character could be split.
std::string SettingsDisplay::IdInTwoLines(const std::string& id) {
  if (id.empty()) return id;
  const std::size_t half = id.size() / 2;
  return id.substr(0, half) + '\n' + id.substr(half);
}

// The length is measured in UTF-16 units, not bytes, so an accented letter doesn't count twice,
// and exactly MIN_NAME_LENGTH units is enough. The current name is turned down as well, which
// spares a server call that would change nothing.
bool SettingsDisplay::IsNameChangeAccepted(const std::string& newName, const std::string& currentName) {
  return !newName.empty() && Utf16Length(newName) >= static_cast<std::size_t>(MIN_NAME_LENGTH) && newName != currentName;
}

void SettingsDisplay::SetAccountUI() {
  const AuthenticationManager* accounts = AuthenticationManager::instance();
  if (_view.idText) _view.idText->SetText(IdInTwoLines(accounts != nullptr ? accounts->GetPlayerID() : std::string()));
  // A field with the focus is left alone: a connectivity change can bring this repaint in the
  // middle of typing and would replace the text with the stored name.
  if (_view.playerNameInputField && !_view.playerNameInputField->isFocused())
    _view.playerNameInputField->SetTextWithoutNotify(SaveMaster::arenaData().playerDisplayName());
  const bool online = isOnline();
  const bool linked = SaveMaster::appAndDeviceData().accountIsLinked();
  if (_view.cloudLoadButton) _view.cloudLoadButton->SetInteractable(online);
  if (_view.editNameButton) _view.editNameButton->SetInteractable(online);
  if (_view.redeemCodeButton) _view.redeemCodeButton->SetInteractable(online);
  // Linking needs an account that isn't linked yet as well as a connection; the three buttons
  // above need just the connection.
  if (_view.linkAccountButton) _view.linkAccountButton->SetInteractable(online && !linked);
  SetActive(_view.accountLinkedText, linked);
  SetActive(_view.accountNotLinkedText, !linked);
  SetActive(_view.warningIcon1, !linked);
  SetActive(_view.warningIcon2, !linked);
  if (_view.settingsButtonWarningIcon) _view.settingsButtonWarningIcon->SetUI();
}

void SettingsDisplay::ToggleFullScreen(bool value) {
  if (_services.setFullScreen) _services.setFullScreen(value);
}

void SettingsDisplay::SetMusicVolume(float value) {
  SettingsData& settings = SaveMaster::settingsData();
  // A value equal to the threshold counts as off. EnableMusic is called only when the on or off
  // state flips, so a drag within the audible range changes the volume alone.
  const bool on = value > SOUND_ON_THRESHOLD;
  // The last audible volume is kept, so switching music on again brings it back.
  if (on) settings.SetMusicVolume(value);
  if (settings.enableMusic() != on) settings.EnableMusic(on);
  SetMusicAndSoundButtonsUI();
}

// Follows the same rule as SetMusicVolume: at or below the threshold the sound goes off and the
// stored volume stays.
void SettingsDisplay::SetSoundVolume(float value) {
  SettingsData& settings = SaveMaster::settingsData();
  const bool on = value > SOUND_ON_THRESHOLD;
  if (on) settings.SetSoundVolume(value);
  if (settings.enableSound() != on) settings.EnableSound(on);
  SetMusicAndSoundButtonsUI();
}

void SettingsDisplay::PlaySelect() {
  if (SfxPlayer* sfx = SfxPlayer::instance()) sfx->PlaySound(SoundType::Select);
}

void SettingsDisplay::EnableMusic(bool state) {
  SaveMaster::settingsData().EnableMusic(state);
  SetMusicAndSoundButtonsUI();
  PlaySelect();
}

void SettingsDisplay::EnableSound(bool state) {
  SaveMaster::settingsData().EnableSound(state);
  SetMusicAndSoundButtonsUI();
  PlaySelect();
}

void SettingsDisplay::ChangeLanguage(int value) { LocalisationSystem::ChangeLanguage(value); }

void SettingsDisplay::EditPlayerName() {
  if (_view.playerNameInputField) _view.playerNameInputField->ActivateInputField();
}

void SettingsDisplay::ValidateNewPlayerName(std::string newName) {
  // Drops a second submit while a rename is waiting for the server. The routine raises the flag
  // only for an accepted name, so a rejected one never blocks the next try.
  if (_nameChangeBusy) return;
  StartRoutine(IE_ValidateNewPlayerName(std::move(newName)));
}

engine::Routine SettingsDisplay::IE_ValidateNewPlayerName(std::string newName) {
  // A name that fails this test skips the server but still reaches the end of the routine, where
  // the stored name is put back in the field.
  if (IsNameChangeAccepted(newName, SaveMaster::arenaData().playerDisplayName())) {
    _nameChangeBusy = true;
    if (_view.inputBlocker) _view.inputBlocker->BlockInput();
    co_await DatabaseLoginManager::SetNewDisplayName(newName);
    if (_view.inputBlocker) _view.inputBlocker->DeblockInput();
    _nameChangeBusy = false;
  }
  // A refused or failed name goes from the field without a word.
  if (_view.playerNameInputField) _view.playerNameInputField->SetTextWithoutNotify(SaveMaster::arenaData().playerDisplayName());
}

void SettingsDisplay::CloudLoad() {
  // The display is passed as a parameter because parameters are copied into the coroutine frame. A
  // captured this would live in the temporary lambda, which is gone before the routine resumes
  // from its wait.
  StartRoutine([](SettingsDisplay* self) -> engine::Routine {
    if (self->_view.inputBlocker) self->_view.inputBlocker->BlockInput();
    auto call = SaveMaster::LoadFromCloud();
    co_await call;
    // There are three ends: a loaded copy opens the popup, a successful call without a copy
    // changes nothing, and a failed call is logged.
    if (call->succeeded() && call->result() != nullptr) {
      if (CloudLoadDisplay* popup = CloudLoadDisplay::current()) popup->Show(*call->result());
    } else if (!call->succeeded()) {
      spdlog::error("SettingsDisplay: the cloud copy could not be loaded: {}",
                    call->error() ? call->error()->message : std::string("the cloud store did not answer"));
    }
    if (self->_view.inputBlocker) self->_view.inputBlocker->DeblockInput();
  }(this));
}

void SettingsDisplay::LinkPlayerAccount() { StartRoutine(IE_LinkPlayerAccount()); }

engine::Routine SettingsDisplay::IE_LinkPlayerAccount() {
  if (_view.inputBlocker) _view.inputBlocker->BlockInput();
  if (AuthenticationManager* accounts = AuthenticationManager::instance()) {
    // Errors of the link start are its own to log; the result comes through MessageSent.
    co_await accounts->TryCatchAuthenticationAction(accounts->StartLinkWithPlayerAccount());
  }
  // Repainted whichever way the attempt went, so the link button and texts show what the save
  // holds now.
  SetAccountUI();
  if (_view.inputBlocker) _view.inputBlocker->DeblockInput();
}

void SettingsDisplay::LogOut() {
  if (AuthenticationManager* accounts = AuthenticationManager::instance()) accounts->SignOut();
  if (_view.levelManager) _view.levelManager->LoadScene(LevelManager::LOGIN);
}

void SettingsDisplay::RequestAccountDeletion() {
  if (_view.deleteAccountDisplay) _view.deleteAccountDisplay->Show();
}

void SettingsDisplay::RedeemCode() {
  if (_view.redeemCodeDisplay) _view.redeemCodeDisplay->Show();
}

void SettingsDisplay::QuitGame() {
  if (_quitting) return;
  StartRoutine(IE_QuitGame());
}

engine::Routine SettingsDisplay::IE_QuitGame() {
  // Not reset in this routine, since each path ends in a request to quit; further presses of the
  // button are ignored.
  _quitting = true;
  if (_view.inputBlocker) _view.inputBlocker->BlockInput();
  // The local write is done before the cloud save starts, so a slow or failing cloud can't hold it
  // up.
  if (!SaveMaster::SaveData()) spdlog::error("SettingsDisplay: the local save before quitting failed");
  // The frames keep running while it waits, so the answer is pumped in; a cloud that does not
  // answer in time does not keep the player from leaving.
  auto call = SaveMaster::SaveToCloud();
  // Unscaled time is used so that a paused or slowed game doesn't stretch the wait.
  const double deadline = engine().time().unscaledTime() + QUIT_CLOUD_SAVE_WAIT;
  {
    // A plain pointer in the wait: this compiler destroys a shared one captured there twice.
    const platform::CloudCall<std::monostate>* waited = call.get();
    // The raw pointer stays valid because call, a local of this coroutine, owns the object until
    // the routine ends. A null call ends the wait at once.
    co_await engine::WaitUntil([waited, deadline, this] {
      return waited == nullptr || waited->isDone() || engine().time().unscaledTime() >= deadline;
    });
  }
  // An unfinished call is sorted out first, so success is only asked of one that has answered.
  // Both cases just log, and quitting goes on.
  if (call != nullptr && !call->isDone()) {
    spdlog::warn("SettingsDisplay: the cloud save did not finish in {} s; quitting with the local save", QUIT_CLOUD_SAVE_WAIT);
  } else if (call != nullptr && !call->succeeded()) {
    spdlog::warn("SettingsDisplay: the cloud save before quitting failed; the local save is written");
  }
  // A given quit function replaces the engine's own request; only one of the two runs.
  if (_services.quitApplication) {
    _services.quitApplication();
  } else {
    engine().RequestQuit();
  }
}

void SettingsDisplay::OpenLink(const std::string& url) {
  // Recorded before the attempt, so it names the link even when there is no device service or
  // nothing opens.
  _lastOpenedLink = url;
  if (_services.device == nullptr || !_services.device->OpenUrl(url)) spdlog::warn("SettingsDisplay: nothing opened {}", url);
}

void SettingsDisplay::ShowWebsite() { OpenLink(_links.website); }
void SettingsDisplay::ShowCredits() { OpenLink(_links.credits); }
void SettingsDisplay::ShowMoreGames() { OpenLink(_links.moreGames); }
void SettingsDisplay::ShowPrivacyPolicy() { OpenLink(_links.privacyPolicy); }
void SettingsDisplay::ShowRatePage() { OpenLink(_links.ratePage); }
void SettingsDisplay::ShowFacebookPage() { OpenLink(_links.socialPage); }
void SettingsDisplay::ShowDiscordPage() { OpenLink(_links.communityInvite); }
void SettingsDisplay::ReportABug() { SendReportABugEmail(); }
void SettingsDisplay::SendReportABugEmail() { OpenLink(ReportABugMailLink(_links.contactAddress)); }

// Works byte by byte, so a UTF-8 character becomes one escape per byte: C3 A9 turns into %C3%A9.
std::string SettingsDisplay::MyEscapeURL(std::string_view text) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string escaped;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // The ranges are spelled out because isalnum depends on the locale and could let bytes above
    // 0x7F through.
    const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
                       byte == '-' || byte == '_' || byte == '.' || byte == '*';
    if (plain) {
      escaped += c;
    } else if (byte == ' ') {
      escaped += "%20";  // form data would write "+"; a mail client shows that literally
    } else {
      escaped += '%';
      // High half first, then low: an ampersand is 0x26, so HEX[2] and HEX[6] give %26.
      escaped += HEX[byte >> 4];
      escaped += HEX[byte & 0x0F];
    }
  }
  return escaped;
}

// Only the subject and body are escaped, which keeps an ampersand in them from starting another
// mail field. The address goes in unchanged, so it must already be in the form a mailto link
// takes.
std::string SettingsDisplay::ReportABugMailLink(std::string_view contactAddress) {
  return "mailto:" + std::string(contactAddress) + "?subject=" + MyEscapeURL(REPORT_SUBJECT) +
         "&body=" + MyEscapeURL(REPORT_BODY);
}

}  // namespace vestrel
