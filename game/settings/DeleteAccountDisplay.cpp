/*
 * Runs the account deletion popup. Show resets it to an unticked box and a disabled button,
 * ticking the box can enable the button, and DeleteAccount starts the routine that blocks input
 * and waits for the accounts component. Success loads the login scene with OnSceneLoadingCompleted
 * as its callback; failure turns the failed text on. _busy spans the routine and holds off a
 * second deletion and the escape key.
 */
#include "game/settings/DeleteAccountDisplay.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "game/accounts/AuthenticationManager.h"
#include "game/app/LevelManager.h"
#include "game/general/SOLibrary.h"
#include "game/saving/data/AchievementsData.h"
#include "game/saving/data/EstablishmentData.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/ui/general/CheckBox.h"
#include "game/ui/general/FadePanel.h"
#include "game/ui/general/InputBlocker.h"
#include "game/ui/general/TextButton.h"
#include "game/utilities/TimeSystem.h"

namespace vestrel {

void DeleteAccountDisplay::Setup(engine::GameObject* background, CheckBox* confirmCheckBox,
                                 TextButton* deleteAccountButton, engine::GameObject* failedText,
                                 InputBlocker* inputBlocker, LevelManager* levelManager) {
  _background = background;
  _confirmCheckBox = confirmCheckBox;
  _deleteAccountButton = deleteAccountButton;
  _failedText = failedText;
  _inputBlocker = inputBlocker;
  _levelManager = levelManager;
}

bool DeleteAccountDisplay::isOnline() const { return _isOnline ? _isOnline() : TimeSystem::isOnline(); }

bool DeleteAccountDisplay::failedShown() const {
  const auto* text = _failedText.get();
  return text != nullptr && text->activeSelf();
}

void DeleteAccountDisplay::Show() {
  gameObject().SetActive(true);
  if (auto* background = _background.get()) background->SetActive(true);
  if (auto* button = _deleteAccountButton.get()) button->SetInteractable(false);
  if (auto* failed = _failedText.get()) failed->SetActive(false);
  if (auto* box = _confirmCheckBox.get()) {
    // The handler is taken off before the box is unticked and put back after, so the reset can't
    // run SetDeleteButtonInteractable; the button was already disabled above.
    box->StateChanged = nullptr;
    box->SetState(false);
    box->StateChanged = [this](bool isChecked) { SetDeleteButtonInteractable(isChecked); };
  }
  if (FadePanel* fade = fadePanel()) fade->Darken(FadePanel::DEFAULT_FADE_TIME);
}

void DeleteAccountDisplay::SetDeleteButtonInteractable(bool isChecked) {
  // Going online later changes nothing by itself: a box ticked while offline has to be unticked
  // and ticked again before the button opens.
  if (auto* button = _deleteAccountButton.get()) button->SetInteractable(isChecked && isOnline());
}

void DeleteAccountDisplay::DeleteAccount() {
  if (_busy) return;
  const auto* button = _deleteAccountButton.get();
  // The button's state is tested here too, so a call that doesn't come from a click still obeys
  // the tick. With no button set, the deletion goes ahead.
  if (button != nullptr && !button->interactable()) return;
  StartRoutine(ProcessAccountDeletion());
}

engine::Routine DeleteAccountDisplay::ProcessAccountDeletion() {
  _busy = true;
  if (auto* failed = _failedText.get()) failed->SetActive(false);
  if (auto* blocker = _inputBlocker.get()) blocker->BlockInput();
  AuthenticationManager* accounts = AuthenticationManager::instance();
  std::shared_ptr<platform::OnlineCompletion> call;
  if (accounts != nullptr) {
    call = accounts->DeleteAccount();
    co_await call;
  }
  // Without an accounts component call stays null, which counts as a failed deletion.
  const bool deleted = call != nullptr && call->succeeded();
  _deleted = deleted;
  if (deleted) {
    if (auto* level = _levelManager.get()) {
      // The callback captures nothing and calls a static method, so it doesn't need this display
      // to exist after the scene change.
      level->LoadScene(LevelManager::LOGIN, [] { OnSceneLoadingCompleted(); });
    } else {
      OnSceneLoadingCompleted();
    }
  } else {
    // Nothing was reset here; the server kept what it had (a deletion is all or, retried, the rest).
    spdlog::warn("DeleteAccountDisplay: the deletion failed; the local save stays as it was");
    if (auto* failed = _failedText.get()) failed->SetActive(true);
  }
  if (auto* blocker = _inputBlocker.get()) blocker->DeblockInput();
  _busy = false;
}

void DeleteAccountDisplay::OnSceneLoadingCompleted() {
  // The wipe has to come first and the write last: the calls between them fill the emptied save,
  // and writing sooner would store it half filled.
  SaveMaster::ClearAllData();
  SOLibrary::ReloadProgressData();
  SaveMaster::playerData().Initialize();
  SaveMaster::achievementsData().Initialize();
  SaveMaster::establishmentData().SetLastCocoaGardenCollectionTime(0, TimeSpan());
  SaveMaster::playerData().SetTimeSensitiveDataInitialized();
  if (!SaveMaster::SaveData()) spdlog::error("DeleteAccountDisplay: the fresh save could not be written");
}

void DeleteAccountDisplay::HideBackground() {
  if (auto* background = _background.get()) background->SetActive(false);
}

void DeleteAccountDisplay::Hide() { gameObject().SetActive(false); }

void DeleteAccountDisplay::EscapeKeyPressed() {
  // Escape is ignored during the wait, so the popup is still open to show the failed text.
  if (_busy) return;
  HideBackground();
  Hide();
}

}  // namespace vestrel
