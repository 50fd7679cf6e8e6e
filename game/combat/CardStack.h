#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/events/Callback.h"
#include "engine/events/Event.h"
#include "engine/math/Vector3.h"
#include "game/combat/CardDisplayMode.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace vestrel {

class CardBattleData;
class CardData;
class CardSO;
class RandomSource;
class VestrelCard;

// A card pile: a side's deck or graveyard. It keeps the records bottom first (the last is the
// top card) and shows them on a fixed set of stacked views, view i showing record i, with the
// number of cards as its counter text.
class CardStack : public engine::Component {
public:
  static constexpr float X_OFFSET = 5.0f;
  static constexpr float Y_OFFSET = 7.5f;
  static constexpr float Z_OFFSET = 10.0f;

  // A pile built in code with the given number of views, at a local position under parent.
  static CardStack* Create(engine::GameObject& parent, const std::string& name, int views, engine::Vector3 at);

  void Setup(std::vector<VestrelCard*> vestrelCards, CardDisplayMode defaultDisplayMode, bool setTopCardVisible,
             bool invertXOffset);

  const std::vector<std::shared_ptr<CardBattleData>>& cards() const { return _cards; }
  const std::vector<VestrelCard*>& vestrelCards() const { return _vestrelCards; }
  engine::Transform& stackParent() const;
  int cardCount() const { return static_cast<int>(_cards.size()); }
  // The top record's view; none for an empty pile.
  VestrelCard* topCard() const;
  // Where the next added card will show; none when the pile has no view left for it.
  VestrelCard* nextFreeCard() const;
  const std::string& counterText() const { return _counterText; }
  CardDisplayMode defaultDisplayMode() const { return _defaultDisplayMode; }
  void SetDefaultDisplayMode(CardDisplayMode mode) { _defaultDisplayMode = mode; }
  void SetTopCardVisible(bool visible) { _setTopCardVisible = visible; }

  // Empties the pile and appends a fresh record of each card, in list order (the last on top).
  void Create(const std::vector<CardData>& cards);
  // Definition k (from 0) replaces the record k places below the top with a fresh level-1 record.
  void ReplaceTopCards(const std::vector<const CardSO*>& cardSOs);
  // Back to full health, then on top.
  void AddCard(std::shared_ptr<CardBattleData> cardBattleData);
  // A record not in the pile leaves the list as it is.
  void RemoveCard(const CardBattleData* cardBattleData);
  // A record not in the pile is added on top.
  void MoveToTop(const std::shared_ptr<CardBattleData>& cardBattleData);
  void Clear();
  void SetBacksideSprites(const std::string& sprite);
  void ResetCardPositions();
  void ResetChildHierarchy();
  void UpdateVestrelCards();

  int GetCardBattleDataIndex(const CardBattleData* cardBattleData) const;
  std::vector<std::shared_ptr<CardBattleData>> GetAllCreatures() const;
  std::vector<std::shared_ptr<CardBattleData>> GetUndeadCreatures() const;
  bool HasCreatures() const { return !GetAllCreatures().empty(); }
  bool HasUndeadCreatures() const { return !GetUndeadCreatures().empty(); }
  // One uniformly drawn record; none (logged) when there is none.
  std::shared_ptr<CardBattleData> GetRandomCreature(RandomSource& random) const;
  std::shared_ptr<CardBattleData> GetRandomUndeadCreature(RandomSource& random) const;
  // The view that shows that record; none when no view does.
  VestrelCard* GetSummonedCreatureCard(const CardBattleData* cardBattleData) const;
  void VLCardClicked(VestrelCard& card);

  // One listener: for the graveyard, the side's graveyard list.
  engine::Callback<> CardClicked;
  // The pile was redrawn: a view updates its counter text.
  engine::Event<> Redrawn;

private:
  engine::Vector3 PilePosition(int index) const;

  std::vector<VestrelCard*> _vestrelCards;
  std::vector<std::shared_ptr<CardBattleData>> _cards;
  std::string _counterText = "0";
  CardDisplayMode _defaultDisplayMode = CardDisplayMode::Normal;
  bool _setTopCardVisible = false;
  bool _invertXOffset = false;
};

}  // namespace vestrel
