#pragma once

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/math/Vector3.h"
#include "game/ui/general/CanvasDisplay.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace vestrel {

class BattleRewardsManager;
class ItemBox;
class RankDisplay;

// The celebration after a ranked victory that raised the rank: the new rank's badge and the reward
// just earned, revealed in turn. It holds back the battle rewards popup until it is closed.
class RankUpDisplay : public CanvasDisplay {
public:
  static constexpr float SCALE_ANIM_DURATION = 0.3f;
  static constexpr float REWARDS_ANIM_DELAY = 0.3f;

  struct Parts {
    engine::GameObject* ui = nullptr;
    RankDisplay* rankDisplay = nullptr;
    engine::GameObject* rewardsText = nullptr;
    ItemBox* itemBox = nullptr;
    BattleRewardsManager* battleRewardsManager = nullptr;
  };

  void SetParts(const Parts& parts);
  // The close control: nothing until the reveal has finished.
  void HideUI();
  void EscapeKeyPressed() override { HideUI(); }

  bool animationFinished() const { return _animationFinished; }

protected:
  void Start() override;

private:
  engine::Routine IE_Animate();

  engine::Ref<engine::GameObject> _UI;
  engine::Ref<RankDisplay> _rankDisplay;
  engine::Ref<engine::GameObject> _rewardsText;
  engine::Ref<ItemBox> _itemBox;
  engine::Ref<BattleRewardsManager> _battleRewardsManager;
  bool _animationFinished = false;
};

}  // namespace vestrel
