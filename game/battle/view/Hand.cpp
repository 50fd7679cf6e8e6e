/*
 * Shows one side's hand in a fixed row of slots and moves cards in and out of it. The records live
 * in a list that Bind points to and the views mirror it; SetCards and AddCardFromDeck refuse to
 * change a hand that is not bound. Draws and removals set _newCardAmount before
 * AnimateHandPositions, which spreads the shown cards for that count. After a removal the
 * remaining views keep their slots, so slot and list index can differ until Reorganize packs them
 * again.
 */
#include "game/battle/view/Hand.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/cards/CardBattleData.h"
#include "game/battle/view/CardAnimator.h"
#include "game/battle/view/CardStack.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/battle/view/DraggableCard.h"
#include "game/battle/view/VestrelCard.h"
#include "game/utilities/RandomSource.h"

namespace vestrel {

Hand* Hand::Create(engine::GameObject& parent, const std::string& name, int slots, CardAnimator* cardAnimator) {
  engine::Scene& scene = parent.scene();
  engine::GameObject* root = scene.CreateGameObject(name, &parent);
  std::vector<DraggableCard*> draggableCards;
  for (int i = 0; i < slots; ++i) {
    engine::GameObject* slot = scene.CreateGameObject(fmt::format("{} Slot {}", name, i), root);
    engine::GameObject* view = scene.CreateGameObject(fmt::format("{} Card {}", name, i), slot);
    auto* card = view->AddComponent<VestrelCard>();
    view->SetActive(false);
    auto* draggable = slot->AddComponent<DraggableCard>();
    draggable->Setup(card);
    draggableCards.push_back(draggable);
  }
  auto* hand = root->AddComponent<Hand>();
  hand->Setup(std::move(draggableCards), cardAnimator);
  return hand;
}

void Hand::Setup(std::vector<DraggableCard*> draggableCards, CardAnimator* cardAnimator) {
  _draggableCards = std::move(draggableCards);
  _cardAnimator = cardAnimator;
  // Too few slots are logged, not refused: cards past the last slot stay in the list, ShowSlot
  // ignores them and GetVestrelCard finds no view for them.
  if (static_cast<int>(_draggableCards.size()) < CombatSettings::maxCardsInHand()) {
    spdlog::error("Hand '{}': {} slots for a hand limit of {}; cards beyond the slots are not shown", gameObject().name(),
                  _draggableCards.size(), CombatSettings::maxCardsInHand());
  }
}

void Hand::SetCardController(CardController* cardController) { _cardController = cardController; }

void Hand::Initialize(const std::string& backsideSprite) {
  for (DraggableCard* slot : _draggableCards) {
    slot->vestrelCard()->SetBacksideSprite(backsideSprite);
    slot->SetHand(this);
  }
}

// Keeps a pointer to the list, not a copy, so the list must outlive the hand's use of it, and
// changes made to it elsewhere are seen here at once.
void Hand::Bind(std::vector<CardRecord>& list) { _cards = &list; }

std::vector<CardRecord>* Hand::List(const char* change) {
  if (_cards != &_unbound) return _cards;
  spdlog::error("Hand '{}': {} on a hand bound to no battle; ignored", gameObject().name(), change);
  return nullptr;
}

void Hand::SetCards(std::vector<std::shared_ptr<CardBattleData>> cards) {
  std::vector<CardRecord>* list = List("a new hand");
  if (list == nullptr) return;
  list->clear();
  for (auto& card : cards) {
    // Null entries are dropped, so the hand may end up shorter than cards. The views are not
    // touched here; Reorganize shows the new list.
    if (card) list->emplace_back(std::move(card));
  }
  CardsChanged.Invoke();
}

bool Hand::hasFreeSpace() const { return cardCount() < CombatSettings::maxCardsInHand(); }

bool Hand::IsFull() const { return cardCount() >= CombatSettings::maxCardsInHand(); }

void Hand::DecreaseDragCRsBusyCounter() {
  if (_dragCRsBusy > 0) --_dragCRsBusy;
}

void Hand::ShowSlot(int index) {
  // Also catches the -1 that AddCardFromDeck passes when the drawn card has left the hand during
  // the wait.
  if (index < 0 || index >= static_cast<int>(_draggableCards.size()) || index >= cardCount()) return;
  _draggableCards[index]->vestrelCard()->SetCardBattleData(cards()[static_cast<std::size_t>(index)].shared(), !_isPlayerHand,
                                                           [this](VestrelCard& card) { ShowCardPreview(card); });
}

// With take null the hand moves the record from deck to list itself; otherwise take has to move
// it, and the hand only shows the result. Neither deck nor take is used after the wait, while
// record keeps the card alive through it.
engine::Routine Hand::AddCardFromDeck(CardStack& deck, const std::function<void()>* take) {
  std::shared_ptr<CardBattleData> record = deck.top();
  if (!record) {
    spdlog::error("Hand '{}': the deck is empty; nothing is drawn", gameObject().name());
    co_return;
  }
  std::vector<CardRecord>* list = List("a draw");
  if (list == nullptr) co_return;
  // Packs the views first, so that slot i shows record i and the slot after the last card is empty
  // for the new one.
  Reorganize();
  const int deckIndex = deck.cardCount() - 1;
  _oldCardAmount = cardCount();
  // The record leaves the deck below, before anything waits: it is never in both lists across a wait.
  if (take == nullptr) {
    list->emplace_back(record);
    CardsChanged.Invoke();
  }
  _newCardAmount = _oldCardAmount + 1;
  // Uses the count from before the draw, since with take null the list has already grown. A hand
  // of 4 gives _newCardAmount 5 and slot 4.
  const int slotIndex = _oldCardAmount;
  VestrelCard* slotView = slotIndex < static_cast<int>(_draggableCards.size()) ? _draggableCards[slotIndex]->vestrelCard() : nullptr;
  if (slotView != nullptr) {
    engine::Transform& transform = slotView->gameObject().transform();
    // The empty view is placed where the card will rest among the new count before the animator is
    // given it as the goal.
    transform.SetLocalPosition(GetDestinationPosition(_newCardAmount, slotIndex));
    transform.SetLocalEulerAngles(GetDestinationRotation(_newCardAmount, slotIndex));
  }
  auto travelled = std::make_shared<bool>(false);
  if (_cardAnimator != nullptr) {
    _cardAnimator->AnimateMovement(CardPlace::OnPile(deck, deckIndex), CardPlace::Of(slotView), !_isPlayerHand,
                                   [travelled] { *travelled = true; });
  } else {
    *travelled = true;
  }
  AnimateHandPositions();
  if (take == nullptr) {
    // Comes after the movement is set up, because deckIndex names a card still on the pile.
    deck.RemoveCard(record.get());
  } else {
    (*take)();
    deck.Refresh();
    CardsChanged.Invoke();
  }
  // Captures stay trivially destructible inside a co_await (a g++ 12 fault destroys them twice).
  co_await engine::WaitUntil([flag = travelled.get()] { return *flag; });
  // Looked up again, since the hand may have changed while the card travelled.
  ShowSlot(GetCardBattleDataIndex(record.get()));
}

void Hand::RemoveCard(const CardBattleData* cardBattleData) {
  const int index = GetCardBattleDataIndex(cardBattleData);
  if (index < 0) {
    spdlog::error("Hand '{}': the card to remove is not in the hand", gameObject().name());
    return;
  }
  _oldCardAmount = cardCount();
  // The view is found by the record it shows, so it is cleared before erase can release that
  // record.
  if (VestrelCard* view = GetVestrelCard(cardBattleData)) view->RemoveCardData();
  _cards->erase(_cards->begin() + index);
  _newCardAmount = cardCount();
  CardsChanged.Invoke();
  AnimateHandPositions();
}

void Hand::CardLeft(const CardBattleData* cardBattleData) {
  // The list has already lost the card, so 1 is added back: 4 cards left mean 5 before.
  _oldCardAmount = cardCount() + 1;
  if (VestrelCard* view = GetVestrelCard(cardBattleData)) view->RemoveCardData();
  _newCardAmount = cardCount();
  CardsChanged.Invoke();
  AnimateHandPositions();
}

VestrelCard* Hand::GetVestrelCard(const CardBattleData* cardBattleData) const {
  // Without this a null search would match the first empty slot, whose view has no record either.
  if (cardBattleData == nullptr) return nullptr;
  for (DraggableCard* slot : _draggableCards) {
    if (slot->vestrelCard()->cardBattleData() == cardBattleData) return slot->vestrelCard();
  }
  return nullptr;
}

VestrelCard* Hand::GetVestrelCard(const CardSO* cardSO) const {
  for (DraggableCard* slot : _draggableCards) {
    if (slot->vestrelCard()->cardBattleData() != nullptr && slot->vestrelCard()->cardSO() == cardSO) return slot->vestrelCard();
  }
  return nullptr;
}

int Hand::GetCardBattleDataIndex(const CardBattleData* cardBattleData) const {
  const std::vector<CardRecord>& list = cards();
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == cardBattleData) return static_cast<int>(i);
  }
  return -1;
}

VestrelCard* Hand::GetRandomVestrelCard(RandomSource& random) const {
  if (cards().empty()) return nullptr;
  return GetVestrelCard(cards()[static_cast<std::size_t>(random.Next(cardCount()))].get());
}

void Hand::Reorganize() {
  const int n = cardCount();
  for (int i = 0; i < static_cast<int>(_draggableCards.size()); ++i) {
    VestrelCard* view = _draggableCards[i]->vestrelCard();
    if (i < n) {
      engine::Transform& transform = view->gameObject().transform();
      transform.SetLocalPosition(GetDestinationPosition(n, i));
      transform.SetLocalEulerAngles(GetDestinationRotation(n, i));
      ShowSlot(i);
    } else {
      view->RemoveCardData();
    }
  }
}

void Hand::AnimateHandPositions() {
  // Sized once: the hand moves after every draw and play, and growing three lists card by card
  // showed in the battle's profile.
  std::vector<VestrelCard*> shown;
  shown.reserve(_draggableCards.size());
  for (DraggableCard* slot : _draggableCards) {
    if (slot->vestrelCard()->gameObject().activeSelf()) shown.push_back(slot->vestrelCard());
  }
  std::vector<engine::Vector3> positions;
  std::vector<engine::Vector3> rotations;
  positions.reserve(shown.size());
  rotations.reserve(shown.size());
  // Here k counts shown views, not slots, which closes gaps: with slots 0, 2, 3 and 4 active and 4
  // cards, slot 2 takes place 1.
  for (int k = 0; k < static_cast<int>(shown.size()); ++k) {
    positions.push_back(GetDestinationPosition(_newCardAmount, k));
    rotations.push_back(GetDestinationRotation(_newCardAmount, k));
  }
  if (_cardAnimator != nullptr) {
    _cardAnimator->AnimateHandMovement(std::move(shown), std::move(positions), std::move(rotations),
                                       [this] { SetDraggableCardsStartPositions(); });
    return;
  }
  for (std::size_t k = 0; k < shown.size(); ++k) {
    shown[k]->gameObject().transform().SetLocalPosition(positions[k]);
    shown[k]->gameObject().transform().SetLocalEulerAngles(rotations[k]);
  }
  SetDraggableCardsStartPositions();
}

float Hand::Interpolate(int cardCount, float atThree, float atFull) const {
  return BoardGeometry::HandInterpolate(cardCount, CombatSettings::maxCardsInHand(), atThree, atFull);
}

float Hand::GetXDifference(int cardCount) const { return Interpolate(cardCount, maxXDifference, minXDifference); }

float Hand::GetHeightDifference(int cardCount) const {
  return Interpolate(cardCount, maxHeightDifference, minHeightDifference);
}

float Hand::GetZRotationDifference(int cardCount) const {
  return Interpolate(cardCount, maxZRotationDifference, minZRotationDifference);
}

engine::Vector3 Hand::GetDestinationPosition(int cardCount, int index) const {
  // Signed distance from the middle of the hand in card steps: 5 cards give -2 to 2, 4 cards give
  // -1.5 to 1.5. The row is thus centred on 0, and its height changes by the same amount on both
  // sides.
  const float a = static_cast<float>(index) - static_cast<float>(cardCount) * 0.5f + 0.5f;
  return {a * GetXDifference(cardCount), -(GetHeightDifference(cardCount) * std::abs(a)), 0.0f};
}

engine::Vector3 Hand::GetDestinationRotation(int cardCount, int index) const {
  const float a = static_cast<float>(index) - static_cast<float>(cardCount) * 0.5f + 0.5f;
  const float angle = -(GetZRotationDifference(cardCount) * a);
  // With a step of 4 degrees the first of 5 cards is turned by 8; the other side's hand is turned
  // half round, so the same card gets 188.
  return {0.0f, 0.0f, _isPlayerHand ? angle : angle + 180.0f};
}

void Hand::ShowCardPreview(VestrelCard& card) {
  if (_isPlayerHand) CardClicked.Invoke(card, PreviewMode::Hand);
}

void Hand::SetDraggableCardsStartPositions() {
  if (!_isPlayerHand) return;
  for (DraggableCard* slot : _draggableCards) slot->SetStartPosition();
}

void Hand::DisableForTutorial(const CardSO* notDisabled) {
  for (DraggableCard* slot : _draggableCards) {
    const VestrelCard* view = slot->vestrelCard();
    // An empty slot is passed false, and every copy of notDisabled stays usable.
    slot->DisableForTutorial(view->cardBattleData() != nullptr && view->cardSO() != notDisabled);
  }
}

void Hand::EnableAllForTutorial() {
  for (DraggableCard* slot : _draggableCards) slot->DisableForTutorial(false);
}

}  // namespace vestrel
