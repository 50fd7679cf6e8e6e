#include "game/combat/VFXAnimator.h"

namespace vestrel {

void VFXAnimator::PlayAnimation(VestrelCard* /*source*/, const std::vector<IDamageable*>& /*targets*/,
                                CardController* /*cardController*/, OnImpact onImpact) {
  StartRoutine(IE_Impact(std::move(onImpact)));
}

engine::Routine VFXAnimator::IE_Impact(OnImpact onImpact) {
  co_await engine::WaitForSeconds(_impactDelay);
  if (onImpact) onImpact({});
}

}  // namespace vestrel
