#pragma once

#include "engine/core/Ref.h"
#include "game/ui/general/CanvasDisplay.h"

namespace vestrel {

class PopupBackground;

// The scene's sample popup over its backdrop: opens with the popup animation, closes from its
// button, a tap on the backdrop or the back key, and switches itself off once the backdrop is clear.
class ShellPopup : public CanvasDisplay {
public:
  void SetPopupBackground(PopupBackground* popup);

  void Open();
  void Close();
  bool isOpen() const;

protected:
  void OnAfterEnable() override;

private:
  engine::Ref<PopupBackground> _popupBackground;
  bool _wired = false;
};

}  // namespace vestrel
