#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/saving/data/ArenaUserData.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace vestrel {

class DeckSelector;
class ItemRequirement;
class SimpleHeroDisplay;

// The arena player popup: a player's rank, name, score, power, hero and whole defence deck; with
// the battle option also the deck choice, the entry cost (not for the player's own record, which
// is a free test battle) and the battle button.
class DetailedArenaPlayerDisplay : public engine::Component {
public:
  static constexpr float BASE_HEIGHT = 1180.0f;
  static constexpr float REDUCED_HEIGHT = 900.0f;

  struct CardTile {
    engine::GameObject* object = nullptr;
    engine::Image* artwork = nullptr;
    engine::Text* caption = nullptr;
  };
  struct Parts {
    engine::GameObject* popup = nullptr;
    engine::GameObject* background = nullptr;  // its height follows the battle option
    engine::Text* rankText = nullptr;
    engine::Text* playerName = nullptr;
    engine::Text* arenaScoreText = nullptr;
    engine::Text* powerText = nullptr;
    engine::GameObject* testBattleText = nullptr;
    SimpleHeroDisplay* simpleHeroDisplay = nullptr;
    std::vector<CardTile> cards;
    ItemRequirement* itemRequirement = nullptr;
    engine::Button* battleButton = nullptr;
    DeckSelector* deckSelector = nullptr;
  };
  std::unique_ptr<Component> Clone() const override { return std::make_unique<DetailedArenaPlayerDisplay>(*this); }

  void Setup(const Parts& parts, std::function<std::string()> ownUserId) {
    _parts = parts;
    _ownUserId = std::move(ownUserId);
  }
  // The arena's own check (the own record known, the defence loaded, the entry item held).
  std::function<bool(const ArenaUserData&)> canStartBattle;

  void Show(const ArenaUserData& arenaUserData, bool allowBattleOption);
  void SetUI(const ArenaUserData& arenaUserData);
  void SetBackgroundHeight(bool allowBattleOption);
  void SetBattleButtonInteractable();
  void Hide();

  bool isThisPlayer() const { return _isThisPlayer; }
  bool battleButtonInteractable() const;
  ItemRequirement* itemRequirement() const { return _parts.itemRequirement; }
  DeckSelector* deckSelector() const { return _parts.deckSelector; }
  const ArenaUserData& shown() const { return _shown; }

private:
  Parts _parts;
  std::function<std::string()> _ownUserId;
  ArenaUserData _shown;
  bool _isThisPlayer = false;
};

}  // namespace vestrel
