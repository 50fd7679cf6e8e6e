/*
 * Keeps two sets of filter and sort choices: what the controls show and what was last applied. The
 * controls change freely; SaveSelection copies them into the applied set, and Apply then tells the
 * listener, which can fetch its cards through FilterAndSortCards. The filtering itself is a static
 * function of a card list and a selection, so it needs no popup.
 */
#include "game/ui/decks/FilterAndSortDisplay.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/cards/CardSO.h"
#include "game/cards/CombatStyle.h"
#include "game/cards/Rarity.h"
#include "game/ui/general/CheckBox.h"
#include "game/ui/general/SortButton.h"
#include "game/ui/general/TextHeaders.h"

namespace vestrel {

namespace {

// The sort's second key, larger first.
int SecondKey(const CardData& card, const CardSO& definition, SortType sortType) {
  // Name gives equal keys, so the stable sort leaves such cards in the order they came in; names
  // are never compared here. A caller that wants name order must pass the list in that order.
  switch (sortType) {
    case SortType::Name: return 0;
    case SortType::Level: return card.level();
    case SortType::Rarity: return static_cast<int>(definition.rarity());
    case SortType::MaxHealth: return definition.maxHealth(card.level());
    case SortType::AttackPower: return definition.attackPower(card.level());
    case SortType::UpgradeAvailable: return definition.IsUpgradeable() ? 1 : 0;
  }
  return 0;
}

}  // namespace

void FilterAndSortDisplay::SetParts(const Parts& parts) {
  _textHeaders = parts.textHeaders;
  _commonCheckBox = parts.commonCheckBox;
  _rareCheckBox = parts.rareCheckBox;
  _legendaryCheckBox = parts.legendaryCheckBox;
  _meleeCheckBox = parts.meleeCheckBox;
  _rangedCheckBox = parts.rangedCheckBox;
  _lockedCheckBox = parts.lockedCheckBox;
  _sortButtons.clear();
  for (SortButton* button : parts.sortButtons) _sortButtons.emplace_back(button);
  _tabs.clear();
  for (engine::GameObject* tab : parts.tabs) _tabs.emplace_back(tab);
}

std::vector<CheckBox*> FilterAndSortDisplay::CheckBoxes() const {
  // The order must match the states array in Choose, which pairs boxes and values by position.
  // Entries can be null, so callers check each one.
  return {_commonCheckBox.get(), _rareCheckBox.get(),   _legendaryCheckBox.get(),
          _meleeCheckBox.get(),  _rangedCheckBox.get(), _lockedCheckBox.get()};
}

void FilterAndSortDisplay::Start() {
  SetSortButtonsActions();
  SetSortButtonsUI();
  if (TextHeaders* headers = _textHeaders.get()) headers->HeaderClicked = [this](int index) { ShowTab(index); };
  ShowTab(0);
}

void FilterAndSortDisplay::Choose(const Selection& selection) {
  const bool states[] = {selection.common, selection.rare,   selection.legendary,
                         selection.melee,  selection.ranged, selection.locked};
  const std::vector<CheckBox*> boxes = CheckBoxes();
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    if (boxes[i] != nullptr) boxes[i]->SetState(states[i]);
  }
  SetNewSortType(selection.sortType);
}

void FilterAndSortDisplay::SetSortButtonsActions() {
  for (auto& ref : _sortButtons) {
    if (SortButton* button = ref.get()) button->SortButtonClicked = [this](SortType t) { SetNewSortType(t); };
  }
}

void FilterAndSortDisplay::SetSortButtonsUI() {
  for (auto& ref : _sortButtons) {
    if (SortButton* button = ref.get()) button->SetUI(_sortType);
  }
}

void FilterAndSortDisplay::ShowTab(int index) {
  _currentTab = index;
  // A click on a header also ends up here. The header is moved only when it shows another tab, and
  // without a click event, so ShowTab does not call itself again through HeaderClicked.
  if (TextHeaders* headers = _textHeaders.get(); headers != nullptr && headers->currentIndex() != index) {
    headers->MoveToTabWithoutClickEvent(index);
  }
  for (std::size_t i = 0; i < _tabs.size(); ++i) {
    if (engine::GameObject* tab = _tabs[i].get()) tab->SetActive(static_cast<int>(i) == index);
  }
}

void FilterAndSortDisplay::SetNewSortType(SortType sortType) {
  _sortType = sortType;
  SetSortButtonsUI();
}

void FilterAndSortDisplay::SaveSelection() {
  // A box that was not supplied counts as ticked, so its cards stay visible.
  const auto state = [](const engine::Ref<CheckBox>& box, bool fallback) {
    const CheckBox* b = box.get();
    return b != nullptr ? b->isChecked() : fallback;
  };
  _applied.common = state(_commonCheckBox, true);
  _applied.rare = state(_rareCheckBox, true);
  _applied.legendary = state(_legendaryCheckBox, true);
  _applied.melee = state(_meleeCheckBox, true);
  _applied.ranged = state(_rangedCheckBox, true);
  _applied.locked = state(_lockedCheckBox, true);
  _applied.sortType = _sortType;
}

void FilterAndSortDisplay::Apply() {
  // Saving comes before the event because FilterAndSortCards reads the applied set; the other way
  // round, a listener would reload with the old choices.
  SaveSelection();
  ApplyClicked.Invoke();
}

void FilterAndSortDisplay::Reset() {
  // Only the visible tab returns to its defaults, but the save below takes both. With Rare
  // unticked and not yet applied, a reset on the sort tab applies the unticked Rare as well.
  if (_currentTab == 0) {
    for (CheckBox* box : CheckBoxes()) {
      if (box != nullptr) box->SetState(true);
    }
  } else {
    _sortType = SortType::Name;
    SetSortButtonsUI();
  }
  SaveSelection();
  Apply();
}

void FilterAndSortDisplay::ResetAll() {
  for (CheckBox* box : CheckBoxes()) {
    if (box != nullptr) box->SetState(true);  // SetState raises no change event
  }
  _sortType = SortType::Name;
  SetSortButtonsUI();
  SaveSelection();
}

std::vector<CardData> FilterAndSortDisplay::FilterAndSortCards(std::vector<CardData>& cardDatas) const {
  return FilterAndSort(cardDatas, _applied);
}

std::vector<CardData> FilterAndSortDisplay::FilterAndSort(std::vector<CardData>& cards, const Selection& s) {
  // This shortens the caller's own list. Cards without a definition go here too, which is what
  // lets the key loop below dereference cardSO() without a check.
  std::erase_if(cards, [&s](const CardData& card) {
    const CardSO* definition = card.cardSO();
    if (definition == nullptr) return true;
    // Rarity has no exception like the one for style: with all three boxes unticked, no common,
    // rare or legendary card remains.
    switch (definition->rarity()) {
      case Rarity::Common:
        if (!s.common) return true;
        break;
      case Rarity::Rare:
        if (!s.rare) return true;
        break;
      case Rarity::Legendary:
        if (!s.legendary) return true;
        break;
    }
    // With both styles unticked no card goes for its style.
    const CombatStyle style = definition->combatStyle();
    if (!s.melee && s.ranged && style == CombatStyle::Melee) return true;
    if (!s.ranged && s.melee && style == CombatStyle::Ranged) return true;
    return !s.locked && !definition->IsUnlocked();
  });
  struct Keyed {
    bool unlocked;
    int key;
    const CardData* card;
  };
  // Keys are worked out once per card instead of in each comparison. The entries point into cards,
  // so that list must not change until the copies are made at the end.
  std::vector<Keyed> keyed;
  keyed.reserve(cards.size());
  for (const CardData& card : cards) {
    const CardSO& definition = *card.cardSO();
    keyed.push_back({definition.IsUnlocked(), SecondKey(card, definition, s.sortType), &card});
  }
  // Unlocked cards come first whatever their key. By level, a locked 9, an unlocked 3 and an
  // unlocked 5 become 5, 3, 9. Equal keys keep their incoming order, and the strict comparison is
  // what std::stable_sort requires.
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    if (a.unlocked != b.unlocked) return a.unlocked;
    return a.key > b.key;
  });
  std::vector<CardData> sorted;
  sorted.reserve(keyed.size());
  for (const Keyed& k : keyed) sorted.push_back(*k.card);
  return sorted;
}

}  // namespace vestrel
