/*
 * Keeps a pile of card records, bottom first, and shows them on a fixed row of views where view i
 * shows record i. The methods that change the records end in UpdateVestrelCards, which brings the
 * views and the counter text in line and raises Redrawn. There may be more records than views; the
 * pile stays complete and the extra ones at the top have no view. Lookups compare records by
 * pointer, so two copies of the same card are different entries.
 */
#include "game/combat/CardStack.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/cards/CardBattleData.h"
#include "game/cards/CardData.h"
#include "game/cards/CardSO.h"
#include "game/cards/CardType.h"
#include "game/cards/PassiveEffect.h"
#include "game/cards/PassiveSkillSO.h"
#include "game/combat/VestrelCard.h"
#include "game/utilities/RandomSource.h"

namespace vestrel {

CardStack* CardStack::Create(engine::GameObject& parent, const std::string& name, int views, engine::Vector3 at) {
  engine::Scene& scene = parent.scene();
  engine::GameObject* root = scene.CreateGameObject(name, &parent);
  root->transform().SetLocalPosition(at);
  std::vector<VestrelCard*> cards;
  // The clamp matters because a negative count would turn into a huge size; with it the pile
  // simply gets no views.
  cards.reserve(static_cast<std::size_t>(std::max(views, 0)));
  // Every battle names its piles' views afresh: plain appends cost less than formatting.
  const std::string prefix = name + " Card ";
  for (int i = 0; i < views; ++i) {
    engine::GameObject* view = scene.CreateGameObject(prefix + std::to_string(i), root);
    cards.push_back(view->AddComponent<VestrelCard>());
  }
  auto* stack = root->AddComponent<CardStack>();
  stack->Setup(std::move(cards), CardDisplayMode::Normal, false, false);
  return stack;
}

void CardStack::Setup(std::vector<VestrelCard*> vestrelCards, CardDisplayMode defaultDisplayMode,
                      bool setTopCardVisible, bool invertXOffset) {
  _vestrelCards = std::move(vestrelCards);
  _defaultDisplayMode = defaultDisplayMode;
  _setTopCardVisible = setTopCardVisible;
  _invertXOffset = invertXOffset;
  ResetCardPositions();
  UpdateVestrelCards();
}

engine::Transform& CardStack::stackParent() const { return gameObject().transform(); }

// The view of the highest card that has one. With 5 cards on 3 views it is view 2, which shows the
// third card from the bottom and not the real top.
VestrelCard* CardStack::topCard() const {
  if (_cards.empty() || _vestrelCards.empty()) return nullptr;
  const std::size_t index = std::min(_cards.size(), _vestrelCards.size()) - 1;
  return _vestrelCards[index];
}

// The view the next added card will land on, or null when the views are used up.
VestrelCard* CardStack::nextFreeCard() const {
  return _cards.size() < _vestrelCards.size() ? _vestrelCards[_cards.size()] : nullptr;
}

// Inverting mirrors the sideways offset only; height and depth still grow with the index.
engine::Vector3 CardStack::PilePosition(int index) const {
  const float i = static_cast<float>(index);
  return {(_invertXOffset ? -i : i) * X_OFFSET, i * Y_OFFSET, i * Z_OFFSET};
}

// Builds new records, so pointers to the earlier ones no longer match anything in the pile.
void CardStack::Create(const std::vector<CardData>& cards) {
  _cards.clear();
  for (const CardData& card : cards) _cards.push_back(std::make_shared<CardBattleData>(card));
  UpdateVestrelCards();
}

void CardStack::ReplaceTopCards(const std::vector<const CardSO*>& cardSOs) {
  for (std::size_t k = 0; k < cardSOs.size(); ++k) {
    // Entry 0 replaces the top card: in a pile of 5, entries 0 and 1 go to indexes 4 and 3. A list
    // longer than the pile stops at the bottom.
    const int index = cardCount() - 1 - static_cast<int>(k);
    if (index < 0) break;
    if (cardSOs[k] == nullptr) {
      spdlog::error("CardStack '{}': no card to put at place {} from the top; the card there stays", gameObject().name(), k);
      continue;
    }
    _cards[static_cast<std::size_t>(index)] = std::make_shared<CardBattleData>(CardData(*cardSOs[k], 1));
  }
  UpdateVestrelCards();
}

// A card enters the pile at full health, so damage taken on the field does not stay with it. Null
// is ignored, which keeps empty records out. Duplicates are not checked here, unlike in MoveToTop.
void CardStack::AddCard(std::shared_ptr<CardBattleData> cardBattleData) {
  if (!cardBattleData) return;
  cardBattleData->SetHealth(cardBattleData->maxHealth());
  _cards.push_back(std::move(cardBattleData));
  UpdateVestrelCards();
}

// Cards above the removed one move down an index. An unknown record removes nothing, but the views
// are still put back in place and updated.
void CardStack::RemoveCard(const CardBattleData* cardBattleData) {
  const auto found = std::find_if(_cards.begin(), _cards.end(),
                                  [cardBattleData](const auto& card) { return card.get() == cardBattleData; });
  if (found != _cards.end()) _cards.erase(found);
  ResetCardPositions();
  UpdateVestrelCards();
}

// Taking the old entry out first keeps the record from appearing twice. A record not yet in the
// pile is added on top, without the health reset of AddCard.
void CardStack::MoveToTop(const std::shared_ptr<CardBattleData>& cardBattleData) {
  if (!cardBattleData) return;
  const auto found = std::find(_cards.begin(), _cards.end(), cardBattleData);
  if (found != _cards.end()) _cards.erase(found);
  _cards.push_back(cardBattleData);
  UpdateVestrelCards();
}

void CardStack::Clear() {
  _cards.clear();
  UpdateVestrelCards();
}

void CardStack::SetBacksideSprites(const std::string& sprite) {
  for (VestrelCard* card : _vestrelCards) card->SetBacksideSprite(sprite);
}

void CardStack::ResetCardPositions() {
  for (std::size_t i = 0; i < _vestrelCards.size(); ++i) {
    _vestrelCards[i]->gameObject().transform().SetLocalPosition(PilePosition(static_cast<int>(i)));
  }
}

// Puts the views' sibling order back in line with their pile order.
void CardStack::ResetChildHierarchy() {
  for (std::size_t i = 0; i < _vestrelCards.size(); ++i) {
    _vestrelCards[i]->gameObject().SetSiblingIndex(static_cast<int>(i));
  }
}

void CardStack::UpdateVestrelCards() {
  if (_cards.size() > _vestrelCards.size()) {
    spdlog::warn("CardStack '{}': {} cards on {} views; the views show the lowest", gameObject().name(), _cards.size(),
                 _vestrelCards.size());
  }
  // A view that already shows what it should is left alone: most changes move one card of the
  // pile, and redrawing all its views on each was a tenth of a computer battle.
  for (std::size_t i = 0; i < _vestrelCards.size(); ++i) {
    VestrelCard* view = _vestrelCards[i];
    if (i < _cards.size()) {
      // Every condition here is something the view must have to count as up to date; a new
      // property set by the redraw needs its check here, or a stale view is skipped.
      if (view->sharedCardBattleData() == _cards[i] && view->displayMode() == _defaultDisplayMode && !view->isFaceDown() &&
          view->hasClickHandler() && view->gameObject().activeSelf()) {
        continue;
      }
      // Clicks on the views all lead to the pile's single CardClicked event, which does not say
      // which card was hit.
      view->SetCardBattleData(_cards[i], [this](VestrelCard& card) { VLCardClicked(card); }, _defaultDisplayMode);
    } else if (!view->isCleared()) {
      view->RemoveCardData();
    }
  }
  // Must follow the loop. With a default of BacksideOnly the top view is switched to Normal here;
  // once another card lies above it, its mode no longer matches the default and the loop redraws
  // it as a backside.
  if (_setTopCardVisible) {
    if (VestrelCard* top = topCard()) top->SetDisplayMode(CardDisplayMode::Normal);
  }
  // Counts the records and not the views, so 12 cards on 10 views still read "12".
  _counterText = std::to_string(cardCount());
  Redrawn.Invoke();
}

// Index 0 is the bottom card, and -1 means the record is not in this pile.
int CardStack::GetCardBattleDataIndex(const CardBattleData* cardBattleData) const {
  for (std::size_t i = 0; i < _cards.size(); ++i) {
    if (_cards[i].get() == cardBattleData) return static_cast<int>(i);
  }
  return -1;
}

std::vector<std::shared_ptr<CardBattleData>> CardStack::GetAllCreatures() const {
  std::vector<std::shared_ptr<CardBattleData>> creatures;
  for (const auto& card : _cards) {
    const CardSO* definition = card->cardSO();
    if (definition != nullptr && definition->cardType() == CardType::Creature) creatures.push_back(card);
  }
  return creatures;
}

// Needs no null check on the definition, because GetAllCreatures has already left out cards
// without one.
std::vector<std::shared_ptr<CardBattleData>> CardStack::GetUndeadCreatures() const {
  std::vector<std::shared_ptr<CardBattleData>> undead;
  for (const auto& card : GetAllCreatures()) {
    const PassiveSkillSO* passive = card->cardSO()->passiveSkill();
    if (passive != nullptr && passive->passiveEffect() == PassiveEffect::Undead) undead.push_back(card);
  }
  return undead;
}

namespace {

std::shared_ptr<CardBattleData> Pick(const std::vector<std::shared_ptr<CardBattleData>>& cards, RandomSource& random,
                                     const char* what) {
  // An empty list returns before the random source is used, so a failed pick does not advance its
  // sequence. Callers must handle the null.
  if (cards.empty()) {
    spdlog::error("CardStack: no {} to pick", what);
    return nullptr;
  }
  // Relies on Next(n) giving a value from 0 to n - 1.
  return cards[static_cast<std::size_t>(random.Next(static_cast<int>(cards.size())))];
}

}  // namespace

std::shared_ptr<CardBattleData> CardStack::GetRandomCreature(RandomSource& random) const {
  return Pick(GetAllCreatures(), random, "creature");
}

std::shared_ptr<CardBattleData> CardStack::GetRandomUndeadCreature(RandomSource& random) const {
  return Pick(GetUndeadCreatures(), random, "undead creature");
}

VestrelCard* CardStack::GetSummonedCreatureCard(const CardBattleData* cardBattleData) const {
  for (VestrelCard* view : _vestrelCards) {
    // The null check keeps a null query from matching a view that holds no record. A record above
    // the last view is not found either.
    if (view->cardBattleData() == cardBattleData && cardBattleData != nullptr) return view;
  }
  return nullptr;
}

void CardStack::VLCardClicked(VestrelCard& /*card*/) { CardClicked.Invoke(); }

}  // namespace vestrel
