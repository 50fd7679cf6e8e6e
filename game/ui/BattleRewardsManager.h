#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vestrel {

class RewardsDisplayer;

// Back on the home map after a battle: the battle's pending rewards go into the rewards popup, and
// rewards left unclaimed earlier (the app closed while the popup was open) are shown again. Held
// back while a ranked rank-up waits to be celebrated; its popup calls the check when it closes.
class BattleRewardsManager : public engine::Component {
public:
  void Setup(RewardsDisplayer* rewardsDisplayer) { _rewardsDisplayer = rewardsDisplayer; }
  void CheckBattleAndUnclaimedRewards();

protected:
  void Start() override;

private:
  engine::Ref<RewardsDisplayer> _rewardsDisplayer;
};

}  // namespace vestrel
