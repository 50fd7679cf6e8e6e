#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/ui/general/CanvasDisplay.h"

namespace engine {
class GameObject;
}

namespace vestrel {

class LoginReward;

// The login rewards screen: the 13 days of the cycle, each claimable once available. It opens by
// itself on a new game day once the tutorial is done.
class LoginRewardsDisplay : public CanvasDisplay {
public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<LoginRewardsDisplay>(*this); }
  void RemapReferences(const engine::CloneMap& map) override;
  void SetupRewards(std::vector<LoginReward*> loginRewards);

  // Once per home-scene load: adds the day on a new game day and shows the screen then (after the
  // tutorial). Answers whether a day was added.
  bool AddAndShowLoginRewardIfNextDay();
  void SetUI();
  void Close() { Hide(); }
  void OnAfterEnable() override { SetUI(); }

  const std::vector<engine::Ref<LoginReward>>& loginRewards() const { return _loginRewards; }

  // Builds the screen under parent, hidden.
  static LoginRewardsDisplay* Build(engine::GameObject* parent);

private:
  std::vector<engine::Ref<LoginReward>> _loginRewards;
};

}  // namespace vestrel
