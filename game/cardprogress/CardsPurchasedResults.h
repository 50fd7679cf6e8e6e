#pragma once

#include <span>
#include <vector>

#include "game/cardprogress/CardPackOpening.h"

namespace vestrel {

class CardSO;

// The results page of a reveal: per card, in order of first appearance, one tile for the copies
// obtained and one for the souls, 16 tiles a page.
class CardsPurchasedResults {
public:
  static constexpr int CARDS_PER_PAGE = 16;

  struct Tile {
    const CardSO* card = nullptr;
    int amount = 0;
    // A soul tile shows the soul stack; a copy tile has none.
    ItemData soul;
  };

  void SetUI(const CardPackOpening& opening);
  const std::vector<Tile>& tiles() const { return _tiles; }
  int currentPage() const { return _currentPage; }
  int pageCount() const;
  bool showsPaging() const { return static_cast<int>(_tiles.size()) > CARDS_PER_PAGE; }
  bool nextInteractable() const { return (_currentPage + 1) * CARDS_PER_PAGE < static_cast<int>(_tiles.size()); }
  bool previousInteractable() const { return _currentPage > 0; }
  void NextPage();
  void PreviousPage();
  // The tiles of the current page, at most 16.
  std::span<const Tile> PageTiles() const;

private:
  std::vector<Tile> _tiles;
  int _currentPage = 0;
};

}  // namespace vestrel
