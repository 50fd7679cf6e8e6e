#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "game/ui/general/MenuDisplay.h"

namespace engine {
class GameObject;
}

namespace vestrel {

class CheckBox;
class InputBlocker;
class LevelManager;
class TextButton;

// The settings screen's account deletion: a box to tick (read with the online state at that
// moment), then the server removes the player with everything it owns; only once it has, the
// game starts over on the login scene with a brand-new local save. A failure on the way leaves
// the local save as it was and says so.
class DeleteAccountDisplay : public MenuDisplay {
public:
  void Setup(engine::GameObject* background, CheckBox* confirmCheckBox, TextButton* deleteAccountButton,
             engine::GameObject* failedText, InputBlocker* inputBlocker, LevelManager* levelManager);
  // The game clock's online state by default.
  void SetOnlineCheck(std::function<bool()> isOnline) { _isOnline = std::move(isOnline); }

  void Show();
  void SetDeleteButtonInteractable(bool isChecked);
  void DeleteAccount();
  engine::Routine ProcessAccountDeletion();
  // The fresh local save: defaults, the starting deck, hero and items, the task lists, the cocoa
  // garden's clock from now; written at once.
  static void OnSceneLoadingCompleted();
  void HideBackground();
  void Hide();
  void EscapeKeyPressed() override;

  bool busy() const { return _busy; }
  // Whether the last deletion went through (the server removed the player).
  bool deleted() const { return _deleted; }
  bool failedShown() const;

private:
  bool isOnline() const;

  engine::Ref<engine::GameObject> _background;
  engine::Ref<CheckBox> _confirmCheckBox;
  engine::Ref<TextButton> _deleteAccountButton;
  engine::Ref<engine::GameObject> _failedText;
  engine::Ref<InputBlocker> _inputBlocker;
  engine::Ref<LevelManager> _levelManager;
  std::function<bool()> _isOnline;
  bool _busy = false;
  bool _deleted = false;
};

}  // namespace vestrel
