#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/events/Callback.h"
#include "engine/events/Event.h"
#include "engine/math/Vector3.h"
#include "game/battle/rules/CardRecord.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace vestrel {

class CardBattleData;
class CardData;
class CardSO;

// A card pile: a side's deck or graveyard. The pile names its list of records in the battle's
// state, bottom first (the last is the top card), and is its place on the board; it has no view per
// card and owns no record. The rules read and change the list through it; a travel to or from the
// pile starts or ends at one of its places (PlacePosition), and a drawn board shows the top cards
// and the count from the list.
class CardStack : public engine::Component {
public:
  // The offset of each card over the one below it, in the pile's own space.
  static constexpr float X_OFFSET = 5.0f;
  static constexpr float Y_OFFSET = 7.5f;
  static constexpr float Z_OFFSET = 10.0f;

  // A pile built in code at a local position under parent.
  static CardStack* Create(engine::GameObject& parent, const std::string& name, engine::Vector3 at);

  // The list of the battle's state this pile shows (its side's deck or graveyard); a pile bound to
  // none is empty and refuses changes (logged).
  void Bind(std::vector<CardRecord>& list);
  bool isBound() const { return _cards != &_unbound; }
  const std::vector<CardRecord>& cards() const { return *_cards; }
  int cardCount() const { return static_cast<int>(cards().size()); }
  bool empty() const { return cards().empty(); }
  // The top record; none for an empty pile.
  std::shared_ptr<CardBattleData> top() const;
  bool IsTop(const CardBattleData* cardBattleData) const;
  bool Contains(const CardBattleData* cardBattleData) const { return GetCardBattleDataIndex(cardBattleData) >= 0; }
  // Card index's place, in the pile's space and in the scene (index cardCount() is where the next
  // added card will lie).
  engine::Vector3 LocalPlace(int index) const;
  engine::Vector3 PlacePosition(int index) const;
  const std::string& counterText() const { return _counterText; }
  const std::string& backsideSprite() const { return _backsideSprite; }
  void SetBacksideSprite(const std::string& sprite) { _backsideSprite = sprite; }
  // The mark on the top card (the player may draw); a drawn board reads it each frame.
  bool isTopHighlighted() const { return _topHighlighted; }
  void SetTopHighlighted(bool highlighted);

  // Empties the pile and appends a fresh record of each card, in list order (the last on top).
  void Create(const std::vector<CardData>& cards);
  // Definition k (from 0) replaces the record k places below the top with a fresh level-1 record.
  void ReplaceTopCards(const std::vector<const CardSO*>& cardSOs);
  // Back to full health, then on top.
  void AddCard(std::shared_ptr<CardBattleData> cardBattleData);
  void AddCard(CardRecord record);
  // A record not in the pile leaves the list as it is.
  void RemoveCard(const CardBattleData* cardBattleData);
  // A record not in the pile is added on top.
  void MoveToTop(const std::shared_ptr<CardBattleData>& cardBattleData);
  void Clear();
  // The rules changed the bound list themselves: the count and the listeners follow.
  void Refresh() { ListChanged(); }

  int GetCardBattleDataIndex(const CardBattleData* cardBattleData) const;
  // A tap on the pile.
  void Click() { CardClicked.Invoke(); }

  // One listener: for the graveyard, the side's graveyard list.
  engine::Callback<> CardClicked;
  // The list changed (a card added, removed, moved to the top, the pile rebuilt).
  engine::Event<> Changed;

private:
  void ListChanged();
  // The bound list; none (logged) when the pile is bound to no state.
  std::vector<CardRecord>* List(const char* change);

  // Stays empty: what an unbound pile shows.
  std::vector<CardRecord> _unbound;
  std::vector<CardRecord>* _cards = &_unbound;
  std::string _counterText = "0";
  std::string _backsideSprite;
  bool _topHighlighted = false;
};

}  // namespace vestrel
