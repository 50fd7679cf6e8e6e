/*
 * Condenses a pack opening into result tiles and serves them page by page. SetUI groups the cards
 * and returns to the first page; the paging methods then only move _currentPage over the finished
 * tile list.
 */
#include "game/cardprogress/CardsPurchasedResults.h"

#include <algorithm>

namespace vestrel {
namespace {

struct CardDrawnResult {
  const CardSO* card = nullptr;
  int cardAmount = 0;
  int soulAmount = 0;
  ItemData soul;
};

}  // namespace

void CardsPurchasedResults::SetUI(const CardPackOpening& opening) {
  _currentPage = 0;
  std::vector<CardDrawnResult> results;
  for (std::size_t i = 0; i < opening.cards.size(); ++i) {
    const CardSO* card = opening.cards[i];
    if (card == nullptr) continue;
    // A card without a matching soul entry counts as a copy.
    const ItemData soul = i < opening.souls.size() ? opening.souls[i] : ItemData();
    auto found = std::find_if(results.begin(), results.end(), [card](const CardDrawnResult& r) { return r.card == card; });
    if (found == results.end()) {
      results.push_back({card, 0, 0, {}});
      // push_back may have moved the elements, so the iterator is taken anew.
      found = results.end() - 1;
    }
    if (soul.isValid()) {
      found->soulAmount += soul.amount();
      // The stack is rebuilt with the running total: souls of 1 and 1 end as one stack of 2.
      found->soul = ItemData(soul.objectName(), found->soulAmount);
    } else {
      ++found->cardAmount;
    }
  }
  _tiles.clear();
  for (const CardDrawnResult& result : results) {
    if (result.cardAmount > 0) _tiles.push_back({result.card, result.cardAmount, {}});
    if (result.soulAmount > 0) _tiles.push_back({result.card, result.soulAmount, result.soul});
  }
}

int CardsPurchasedResults::pageCount() const {
  // Rounds up: 17 tiles give 32 / 16 = 2 pages, and no tiles still give 1.
  return std::max(1, (static_cast<int>(_tiles.size()) + CARDS_PER_PAGE - 1) / CARDS_PER_PAGE);
}

void CardsPurchasedResults::NextPage() {
  if (nextInteractable()) ++_currentPage;
}

void CardsPurchasedResults::PreviousPage() {
  if (previousInteractable()) --_currentPage;
}

std::span<const CardsPurchasedResults::Tile> CardsPurchasedResults::PageTiles() const {
  // With 20 tiles, the second page covers 16 to 20. The span points into _tiles, so SetUI
  // invalidates it.
  const std::size_t begin = std::min(_tiles.size(), static_cast<std::size_t>(_currentPage) * CARDS_PER_PAGE);
  const std::size_t end = std::min(_tiles.size(), begin + CARDS_PER_PAGE);
  return std::span<const Tile>(_tiles).subspan(begin, end - begin);
}

}  // namespace vestrel
