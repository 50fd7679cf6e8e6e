/*
 * Counts open block requests and shows the image while the count is above 0 and blocking isn't
 * disabled. BlockingStarted and BlockingFinished fire only on the steps from 0 to 1 and from 1 to
 * 0, after the picture is updated.
 */
#include "game/ui/general/InputBlocker.h"

#include <spdlog/spdlog.h>

#include "engine/ui/Image.h"

namespace vestrel {

void InputBlocker::Setup(engine::Image* image) {
  _image = image;
  UpdatePicture();
}

void InputBlocker::BlockInput() {
  ++_blockingAmount;
  UpdatePicture();
  if (_blockingAmount == 1) BlockingStarted.Invoke();
}

void InputBlocker::DeblockInput() {
  if (_blockingAmount <= 0) {
    spdlog::error("InputBlocker: DeblockInput without a matching BlockInput; the count stays 0");
    _blockingAmount = 0;
    UpdatePicture();
    return;
  }
  --_blockingAmount;
  UpdatePicture();
  if (_blockingAmount == 0) BlockingFinished.Invoke();
}

// Leaves the count alone, so Enable brings the picture back if requests are still open.
void InputBlocker::Disable() {
  _disableBlocking = true;
  UpdatePicture();
}

void InputBlocker::Enable() {
  _disableBlocking = false;
  UpdatePicture();
}

void InputBlocker::UpdatePicture() {
  if (engine::Image* image = _image.get()) image->SetEnabled(!_disableBlocking && _blockingAmount > 0);
}

}  // namespace vestrel
