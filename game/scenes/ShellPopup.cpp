#include "game/scenes/ShellPopup.h"

#include "engine/core/GameObject.h"
#include "game/ui/general/FadePanel.h"
#include "game/ui/general/PopupBackground.h"

namespace vestrel {

void ShellPopup::SetPopupBackground(PopupBackground* popup) { _popupBackground = popup; }

void ShellPopup::OnAfterEnable() {
  // As the deck list: an enabling before Setup leaves the wiring to the next one.
  FadePanel* panel = fadePanel();
  if (_wired || panel == nullptr) return;
  _wired = true;
  panel->_OnClick.Add(this, [this] { Close(); });
  panel->_OnDeactivate.Add(this, [this] { Hide(); });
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
