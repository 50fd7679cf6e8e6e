#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Callback.h"

namespace engine {
class Image;
}  // namespace engine

namespace vestrel {

// The scene's counted full-screen input block. Every BlockInput is paired with one DeblockInput;
// the picture catches taps while the count is above 0 unless the battle switched it off, and keys
// are ignored while the count is above 0 in either case.
class InputBlocker : public engine::Component {
public:
  void Setup(engine::Image* image);

  void BlockInput();
  // An unpaired call would take the count below 0 and leave the next block without effect:
  // it is refused (logged) and the count stays 0.
  void DeblockInput();
  // Hide the picture while requests are open / show it again.
  void Disable();
  void Enable();

  bool blockingActive() const { return _blockingAmount > 0; }
  bool blockingActiveRealtimeDuel() const { return _blockingAmount > 0 && !_disableBlocking; }
  int blockingAmount() const { return _blockingAmount; }
  bool disableBlocking() const { return _disableBlocking; }
  engine::Image* image() const { return _image.get(); }

  engine::Callback<> BlockingStarted;
  engine::Callback<> BlockingFinished;

protected:
  void Awake() override { UpdatePicture(); }

private:
  void UpdatePicture();

  engine::Ref<engine::Image> _image;
  int _blockingAmount = 0;
  bool _disableBlocking = false;
};

}  // namespace vestrel
