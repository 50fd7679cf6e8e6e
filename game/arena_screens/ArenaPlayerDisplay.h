#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Callback.h"
#include "game/saving/data/ArenaUserData.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace vestrel {

class SimpleHeroDisplay;

// One arena player row: rank, name, score, deck power and hero; the opponents, the rankings and
// the player's own row. A tap hands the row's record (which keeps a fetched defence deck) and
// whether it may be fought to the screen.
class ArenaPlayerDisplay : public engine::Component {
public:
  struct Parts {
    engine::Text* rankText = nullptr;
    engine::Text* playerName = nullptr;
    engine::Text* arenaScoreText = nullptr;
    engine::Text* powerText = nullptr;
    SimpleHeroDisplay* simpleHeroDisplay = nullptr;
    engine::GameObject* glowBackground = nullptr;  // optional: marks the player's own record
  };
  std::unique_ptr<Component> Clone() const override { return std::make_unique<ArenaPlayerDisplay>(*this); }

  void Setup(const Parts& parts, std::function<std::string()> ownUserId);
  void SetUI(const ArenaUserData& arenaUserData, bool allowBattleOption);
  void Hide();
  void BackgroundClick();

  ArenaUserData& arenaUserData() { return _arenaUserData; }
  bool allowBattleOption() const { return _allowBattleOption; }
  engine::Callback<ArenaUserData&, bool> BackgroundClicked;

  // "-" for a record never ranked.
  static std::string RankText(int rank);
  // The stored deck power; else "-" without cards; else the power of the cards.
  static std::string PowerText(const ArenaUserData& record);
  // The hero view shows the record's hero; an unknown hero leaves it as it was (logged when asked).
  static void SetHero(SimpleHeroDisplay* view, const ArenaUserData& record, bool logUnknown);

private:
  Parts _parts;
  std::function<std::string()> _ownUserId;
  ArenaUserData _arenaUserData;
  bool _allowBattleOption = false;
};

}  // namespace vestrel
