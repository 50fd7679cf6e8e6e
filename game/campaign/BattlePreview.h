#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/events/Callback.h"
#include "game/items/ItemData.h"
#include "game/ui/general/MenuDisplay.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace vestrel {

class DeckSelector;
class DeckSelectionDisplay;
class EnemyData;
class LocalisedString;
class RewardsPreview;
class SimpleHeroDisplay;
class StarIcon;
class TextButton;
class TextLocalizerUI;

// The popup before a battle against the computer (a campaign level, a temple floor): the title, the
// stars won (campaign only), the opponent's hero, level, power and cards, the rewards, the deck
// picker and the battle button, usable only with a valid deck.
class BattlePreview : public MenuDisplay {
public:
  static constexpr int CARD_TILES = 20;
  static constexpr int REWARD_BOXES = 5;
  static constexpr const char* BATTLE_BUTTON = "Fight";

  // deckKey is the deck picker's own key.
  // Builds the popup on its own object over parent (stretched), hidden until shown.
  static BattlePreview* Create(engine::GameObject* parent, bool withStars, const char* deckKey, DeckSelectionDisplay* deckList);

  // stars: the level's three conditions, or none to hide them.
  void Show(const LocalisedString& title, std::optional<std::array<bool, 3>> stars, const std::vector<ItemData>& rewards,
            const EnemyData& enemyData);
  void Close();
  void BattleButtonClicked();
  void SetBattleButtonInteractable();

  void EscapeKeyPressed() override { Close(); }

  bool shown() const;
  bool battleButtonInteractable() const;
  DeckSelector* deckSelector() const { return _deckSelector.get(); }
  // The power number shown.
  int powerShown() const { return _powerShown; }
  const std::vector<ItemData>& rewardsShown() const { return _rewardsShown; }

  // Raised with the picked deck; one listener, assigned.
  engine::Callback<int> StartBattle;

private:
  void Build(bool withStars, const char* deckKey, DeckSelectionDisplay* deckList);
  engine::Ref<engine::GameObject> _root;
  engine::Ref<TextLocalizerUI> _title;
  engine::Ref<engine::Text> _powerText;
  engine::Ref<engine::Text> _heroText;
  engine::Ref<SimpleHeroDisplay> _hero;
  engine::Ref<RewardsPreview> _rewards;
  engine::Ref<TextButton> _battleButton;
  engine::Ref<DeckSelector> _deckSelector;
  engine::Ref<engine::GameObject> _hint;
  engine::Ref<engine::GameObject> _starsRow;
  std::vector<engine::Ref<StarIcon>> _stars;
  struct CardTile {
    engine::Ref<engine::GameObject> tile;
    engine::Ref<engine::Image> art;
    engine::Ref<engine::Text> level;
  };
  std::vector<CardTile> _cards;
  engine::Ref<engine::GameObject> _cardsContent;
  int _powerShown = 0;
  std::vector<ItemData> _rewardsShown;
};

}  // namespace vestrel
