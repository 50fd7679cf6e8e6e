/*
 * Switches the light between its narrow and wide radii, at once or as a timed fade. One routine
 * handle is shared by all of them, and each stops the running fade first so that two never write
 * the radii together.
 */
#include "game/mictlan/Torch.h"

#include <algorithm>

#include "engine/routines/Routine.h"
#include "engine/time/Time.h"
#include "game/sfx/SfxPlayer.h"
#include "game/sfx/SoundType.h"

namespace vestrel {

void Torch::InitializeForSteps(int stepsLeftWithTorch) {
  StopRoutine(_transition);
  _torchActive = stepsLeftWithTorch > 0;
  _outerRadius = _torchActive ? TORCH_OUTER_RADIUS : DEFAULT_OUTER_RADIUS;
  _innerRadius = _torchActive ? TORCH_INNER_RADIUS : DEFAULT_INNER_RADIUS;
}

void Torch::ActivateTorch() {
  if (SfxPlayer* sfx = SfxPlayer::instance()) sfx->PlaySound(SoundType::Add);
  StopRoutine(_transition);
  _transition = StartRoutine(IE_Transition(true));
}

void Torch::DeactivateTorchIfActive() {
  if (!_torchActive) return;
  StopRoutine(_transition);
  _transition = StartRoutine(IE_Transition(false));
}

engine::Routine Torch::IE_Transition(bool widen) {
  // Set as the fade begins, so the flag tells which width the light is heading for, not the one it
  // has.
  _torchActive = widen;
  const float fromOuter = widen ? DEFAULT_OUTER_RADIUS : TORCH_OUTER_RADIUS;
  const float toOuter = widen ? TORCH_OUTER_RADIUS : DEFAULT_OUTER_RADIUS;
  const float fromInner = widen ? DEFAULT_INNER_RADIUS : TORCH_INNER_RADIUS;
  const float toInner = widen ? TORCH_INNER_RADIUS : DEFAULT_INNER_RADIUS;
  _outerRadius = fromOuter;
  _innerRadius = fromInner;
  float t = 0.0f;
  while (t < TRANSITION_TIME) {
    t += static_cast<float>(time().deltaTime());
    // The clamp makes a long last frame land exactly on the target. Halfway through a widening k
    // is 0.5, giving an outer radius of 4 + 0.5 * 5 = 6.5 and an inner one of 2.
    const float k = std::clamp(t / TRANSITION_TIME, 0.0f, 1.0f);
    _outerRadius = fromOuter + k * (toOuter - fromOuter);
    _innerRadius = fromInner + k * (toInner - fromInner);
    co_await engine::NextFrame{};
  }
}

}  // namespace vestrel
