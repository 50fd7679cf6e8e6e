/*
 * Presents a pile of cards over a list that belongs to the caller: Bind stores a pointer to it,
 * and the changing methods work on that list directly. The back of the vector is the top of the
 * pile. Changes end in ListChanged, which refreshes the counter text and then invokes Changed, so
 * listeners find both the list and the counter up to date.
 */
#include "game/battle/view/CardStack.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/Scene.h"
#include "game/cards/CardBattleData.h"
#include "game/cards/CardData.h"
#include "game/cards/CardSO.h"
#include "game/battle/rules/SideRules.h"

namespace vestrel {

// The new pile has no list yet; call Bind before changing its cards.
CardStack* CardStack::Create(engine::GameObject& parent, const std::string& name, engine::Vector3 at) {
  engine::GameObject* root = parent.scene().CreateGameObject(name, &parent);
  root->transform().SetLocalPosition(at);
  return root->AddComponent<CardStack>();
}

// The pile does not own the list, so the vector has to outlive the binding.
void CardStack::Bind(std::vector<CardRecord>& list) {
  _cards = &list;
  ListChanged();
}

// Gate for changes: callers stop on null, and the change text names the ignored operation in the
// log.
std::vector<CardRecord>* CardStack::List(const char* change) {
  if (isBound()) return _cards;
  spdlog::error("CardStack '{}': {} on a pile bound to no battle; ignored", gameObject().name(), change);
  return nullptr;
}

std::shared_ptr<CardBattleData> CardStack::top() const { return empty() ? nullptr : cards().back().shared(); }

bool CardStack::IsTop(const CardBattleData* cardBattleData) const {
  return cardBattleData != nullptr && !empty() && cards().back().get() == cardBattleData;
}

// Negative indexes count as 0, the bottom place; index 3 lies three offsets along each axis.
engine::Vector3 CardStack::LocalPlace(int index) const {
  const float i = static_cast<float>(std::max(index, 0));
  return {i * X_OFFSET, i * Y_OFFSET, i * Z_OFFSET};
}

engine::Vector3 CardStack::PlacePosition(int index) const {
  return gameObject().transform().TransformPoint(LocalPlace(index));
}

void CardStack::SetTopHighlighted(bool highlighted) { _topHighlighted = highlighted; }

void CardStack::ListChanged() {
  _counterText = std::to_string(cardCount());
  Changed.Invoke();
}

void CardStack::Create(const std::vector<CardData>& cards) {
  std::vector<CardRecord>* list = List("a rebuild");
  if (list == nullptr) return;
  SideRules::Fill(*list, cards);
  ListChanged();
}

void CardStack::ReplaceTopCards(const std::vector<const CardSO*>& cardSOs) {
  std::vector<CardRecord>* list = List("a replacement");
  if (list == nullptr) return;
  SideRules::ReplaceTop(*list, cardSOs);
  ListChanged();
}

void CardStack::AddCard(std::shared_ptr<CardBattleData> cardBattleData) { AddCard(CardRecord(std::move(cardBattleData))); }

void CardStack::AddCard(CardRecord record) {
  if (!record) return;
  std::vector<CardRecord>* list = List("an added card");
  if (list == nullptr) return;
  // Health is restored before the record is moved into the list, since record must not be used
  // after the move.
  record->SetHealth(record->maxHealth());
  list->push_back(std::move(record));
  ListChanged();
}

// A card that is not in the pile is ignored without invoking Changed.
void CardStack::RemoveCard(const CardBattleData* cardBattleData) {
  const int index = GetCardBattleDataIndex(cardBattleData);
  if (index < 0) return;
  _cards->erase(_cards->begin() + index);
  ListChanged();
}

void CardStack::MoveToTop(const std::shared_ptr<CardBattleData>& cardBattleData) {
  if (!cardBattleData) return;
  std::vector<CardRecord>* list = List("a move to the top");
  if (list == nullptr) return;
  const int index = GetCardBattleDataIndex(cardBattleData.get());
  // Rotating keeps the order of the rest: moving B in A, B, C, D gives A, C, D, B. A card not yet
  // in the pile is appended instead, without the healing AddCard does.
  if (index >= 0) {
    // The record itself moves: whoever works on it finds it on top.
    std::rotate(list->begin() + index, list->begin() + index + 1, list->end());
  } else {
    list->emplace_back(cardBattleData);
  }
  ListChanged();
}

void CardStack::Clear() {
  std::vector<CardRecord>* list = List("a clear");
  if (list == nullptr) return;
  list->clear();
  ListChanged();
}

// Compares addresses, not contents, so two copies of the same card stay distinct. Null and unknown
// cards both give -1.
int CardStack::GetCardBattleDataIndex(const CardBattleData* cardBattleData) const {
  if (cardBattleData == nullptr) return -1;
  const std::vector<CardRecord>& list = cards();
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == cardBattleData) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace vestrel
