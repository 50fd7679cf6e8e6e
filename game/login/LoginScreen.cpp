/*
 * Decides which parts of the login scene show, from the online state and the account's sign-in
 * state. Awake draws once and then hooks UpdateUI to connectivity changes and the end of account
 * steps, so the view is worked out afresh rather than patched. Playing offline is the exception:
 * it switches objects directly and lasts until the next UpdateUI. The home loader's visibility
 * doubles as the record of being let in, which state() reads back. The handlers hold this screen's
 * pointer, so OnDestroy must undo what Awake hooked up.
 */
#include "game/login/LoginScreen.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/accounts/AuthenticationManager.h"
#include "game/accounts/CloudLoadDisplay.h"
#include "game/login/LanguageSelectionDisplay.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/ui/general/InputBlocker.h"
#include "game/utilities/TimeSystem.h"

namespace vestrel {

namespace {
void SetShown(engine::GameObject* object, bool shown) {
  if (object != nullptr) object->SetActive(shown);
}
void SetShown(engine::Text* text, bool shown) {
  if (text != nullptr) text->gameObject().SetActive(shown);
}
}  // namespace

bool LoginScreen::isOnline() const { return _isOnline ? _isOnline() : TimeSystem::isOnline(); }

// Reads the object's own switch, so a hidden parent does not change what state() answers.
bool LoginScreen::Shown(const engine::GameObject* object) { return object != nullptr && object->activeSelf(); }

void LoginScreen::Awake() {
  UpdateUI();
  TimeSystem::ConnectivityStatusUpdated.Add(this, [this] { UpdateUI(); });
  AuthenticationManager::AuthActionStarted = [this] { BlockInput(); };
  AuthenticationManager::AuthActionFinished = [this] { DeblockInputAndUpdateUI(); };
  AuthenticationManager::CloudDataFound = [this](SaveObject& cloud) { CloudDataFound(cloud); };
  // Before the accounts component has started, nobody can be signed in from here.
  if (AuthenticationManager::instance() == nullptr) SetShown(_view.loginButtons, false);
}

void LoginScreen::Start() {
  if (!SaveMaster::playerData().firstLanguageSelected() && _view.languageSelectionDisplay != nullptr) {
    _view.languageSelectionDisplay->Show();
  }
}

void LoginScreen::OnDestroy() {
  // These outlive the screen; a handler left behind would call into a destroyed object on the next
  // connectivity change or account step.
  TimeSystem::ConnectivityStatusUpdated.Remove(this);
  AuthenticationManager::AuthActionStarted = nullptr;
  AuthenticationManager::AuthActionFinished = nullptr;
  AuthenticationManager::CloudDataFound = nullptr;
}

void LoginScreen::Update() {
  // The tap-to-start line fades out over ANIM_DURATION and back in, linearly, for ever.
  engine::Text* text = _view.tapToStartText;
  if (text == nullptr || !text->gameObject().activeInHierarchy()) return;
  // One cycle is 2 × 0.9 = 1.8 s. At 0.45 s the phase is 0.5 and alpha 0.5; at 1.35 s the phase is
  // 1.5 and alpha is 0.5 again, on the way back up. The fmod keeps the counter small, so it does
  // not lose precision over a long wait.
  _pulse = std::fmod(_pulse + static_cast<float>(engine().time().deltaTime()), 2.0f * ANIM_DURATION);
  const float phase = _pulse / ANIM_DURATION;
  text->SetAlpha(phase <= 1.0f ? 1.0f - phase : phase - 1.0f);
}

void LoginScreen::SetOnlineOfflineUI() {
  const bool online = isOnline();
  SetShown(_view.onlineUI, online);
  SetShown(_view.offlineUI, !online);
  // Off by default; UpdateUI switches this and the loader back on after this call when signed in,
  // so that order matters.
  SetShown(_view.tapToStartText, false);
  SetShown(_view.homeLoader, false);
  // Without the accounts component (a run with no server) offline play is the way in.
  SetShown(_view.playOfflineButton, !online || AuthenticationManager::instance() == nullptr);
}

void LoginScreen::UpdateUI() {
  // Any refresh ends offline play, including one caused by a connectivity change.
  _offlinePlay = false;
  SetOnlineOfflineUI();
  const AuthenticationManager* accounts = AuthenticationManager::instance();
  // Offline counts as signed out, even if the accounts component still holds a session.
  const bool signedIn = isOnline() && accounts != nullptr && accounts->IsSignedIn();
  SetShown(_view.loginButtons, !signedIn && accounts != nullptr);
  SetShown(_view.playerLoggedInText, signedIn);
  SetShown(_view.tapToStartText, signedIn);
  SetShown(_view.homeLoader, signedIn);
}

void LoginScreen::GuestLogin() {
  AuthenticationManager* accounts = AuthenticationManager::instance();
  if (accounts == nullptr) return;
  // Nobody waits for it: its steps block and unblock input here through the account events.
  StartRoutine(accounts->SignInAnonymouslyAsync());
}

void LoginScreen::PlayerAccountLogin() {
  if (AuthenticationManager* accounts = AuthenticationManager::instance()) accounts->StartPlayerAccountSignIn();
}

void LoginScreen::PlayOffline() {
  _offlinePlay = true;
  SetShown(_view.playOfflineButton, false);
  SetShown(_view.playerLoggedInText, true);
  SetShown(_view.tapToStartText, true);
  SetShown(_view.homeLoader, true);
}

void LoginScreen::BlockInput() {
  if (_view.inputBlocker) _view.inputBlocker->BlockInput();
  SetShown(_view.playerLoggedInText, false);
  SetShown(_view.tapToStartText, false);
}

void LoginScreen::DeblockInputAndUpdateUI() {
  if (_view.inputBlocker) _view.inputBlocker->DeblockInput();
  UpdateUI();
}

void LoginScreen::CloudDataFound(SaveObject& cloud) {
  // The scene's own popup, else the one the online session put on this scene.
  CloudLoadDisplay* popup = _view.cloudLoadDisplay != nullptr ? _view.cloudLoadDisplay : CloudLoadDisplay::current();
  if (popup != nullptr) popup->Show(cloud);
}

LoginScreen::State LoginScreen::state() const {
  // Both ways in switch the home loader on, so the flag tells them apart. It is tested first
  // because the offline interface can still be showing during offline play.
  if (Shown(_view.homeLoader)) return _offlinePlay ? State::OfflinePlay : State::SignedIn;
  return Shown(_view.offlineUI) ? State::Offline : State::SignedOut;
}

}  // namespace vestrel
