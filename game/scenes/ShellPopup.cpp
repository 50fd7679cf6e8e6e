#include "game/scenes/ShellPopup.h"

#include "engine/core/GameObject.h"
#include "game/ui/general/FadePanel.h"
#include "game/ui/general/PopupBackground.h"

namespace vestrel {

void ShellPopup::SetPopupBackground(PopupBackground* popup) { _popupBackground = popup; }

void ShellPopup::OnAfterEnable() {
  if (_wired) return;
  _wired = true;
  if (FadePanel* panel = fadePanel()) {
    panel->_OnClick.Add(this, [this] { Close(); });
    panel->_OnDeactivate.Add(this, [this] { Hide(); });
  }
}

void ShellPopup::Open() { Show(); }

void ShellPopup::Close() {
  if (PopupBackground* popup = _popupBackground.get()) {
    popup->Close();
  } else {
    Hide();
  }
}

bool ShellPopup::isOpen() const {
  engine::GameObject* canvas = _canvas.get();
  return canvas != nullptr && canvas->activeInHierarchy();
}

}  // namespace vestrel
