#pragma once

#include <array>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace vestrel {

class ArenaUserData;
class RankChangeDisplay;

// The arena result screen after a scored battle: the victory or defeat banner, both players'
// new rank and score with their changes, and the tokens won, which go into the inventory as the
// screen opens.
class BattleFinishedScreen : public engine::Component {
public:
  struct RewardParts {
    engine::GameObject* object = nullptr;
    engine::Image* icon = nullptr;
    engine::Text* amount = nullptr;
  };
  struct Parts {
    engine::GameObject* popup = nullptr;
    engine::GameObject* victoryText = nullptr;
    engine::GameObject* defeatText = nullptr;
    RankChangeDisplay* playerRankChangeDisplay = nullptr;
    RankChangeDisplay* enemyRankChangeDisplay = nullptr;
    std::array<RewardParts, 2> rewardsPreview{};
  };
  std::unique_ptr<Component> Clone() const override { return std::make_unique<BattleFinishedScreen>(*this); }

  void Setup(const Parts& parts) { _parts = parts; }
  void Show(const ArenaUserData& currentPlayerData, const ArenaUserData& currentEnemyData);
  void SetRankChangeUI(const ArenaUserData& currentPlayerData, const ArenaUserData& currentEnemyData);
  void AddRewardsAndSetUI();
  void Close();
  bool shown() const;

private:
  Parts _parts;
};

}  // namespace vestrel
