#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace vestrel {

class ArenaUserData;
class SimpleHeroDisplay;

// One line of the arena result screen: the new rank and score, each with its change in green
// (up) or red (down), the name and the hero.
class RankChangeDisplay : public engine::Component {
public:
  struct Parts {
    engine::Text* rankText = nullptr;
    engine::Text* playerName = nullptr;
    engine::Text* arenaScoreText = nullptr;
    SimpleHeroDisplay* simpleHeroDisplay = nullptr;
  };
  std::unique_ptr<Component> Clone() const override { return std::make_unique<RankChangeDisplay>(*this); }

  void Setup(const Parts& parts) { _parts = parts; }
  void SetUI(const ArenaUserData& arenaUserData, int newRank, int rankIncrease, int scoreIncrease);

  // A positive rank change is a move up (a smaller number).
  static std::string GetRankValueString(int newRank, int rankIncrease);
  static std::string GetArenaScoreString(int newArenaScore, int scoreIncrease);

private:
  Parts _parts;
};

}  // namespace vestrel
