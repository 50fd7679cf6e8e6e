#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/events/Callback.h"
#include "game/cards/CardData.h"
#include "game/ui/general/MenuDisplay.h"
#include "game/ui/general/SortType.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace vestrel {

class CheckBox;
class SortButton;
class TextHeaders;

// The collection's filter and sort popup: six check boxes on its first tab (common, rare, legendary,
// melee, ranged, locked) and the sort choices on its second. What the boxes and buttons show takes
// effect only when applied; until then the collection keeps using the applied state. Nothing is
// saved: every home scene starts with everything shown, sorted by name.
class FilterAndSortDisplay : public MenuDisplay {
public:
  // The choices as applied (true: those cards are shown).
  struct Selection {
    bool common = true;
    bool rare = true;
    bool legendary = true;
    bool melee = true;
    bool ranged = true;
    bool locked = true;
    SortType sortType = SortType::Name;
    bool operator==(const Selection&) const = default;
  };

  struct Parts {
    TextHeaders* textHeaders = nullptr;
    CheckBox* commonCheckBox = nullptr;
    CheckBox* rareCheckBox = nullptr;
    CheckBox* legendaryCheckBox = nullptr;
    CheckBox* meleeCheckBox = nullptr;
    CheckBox* rangedCheckBox = nullptr;
    CheckBox* lockedCheckBox = nullptr;
    std::vector<SortButton*> sortButtons;  // one per sort type
    std::vector<engine::GameObject*> tabs;  // filters, sort
  };
  void SetParts(const Parts& parts);

  // Everything back to the defaults and applied, without telling the collection.
  void ResetAll();
  // Leaves in the list the cards the applied filters show and returns them in the applied order.
  std::vector<CardData> FilterAndSortCards(std::vector<CardData>& cardDatas) const;
  // The same rules on a given selection.
  static std::vector<CardData> FilterAndSort(std::vector<CardData>& cardDatas, const Selection& selection);

  // Ticks the boxes and marks the sort as a player would, without applying.
  void Choose(const Selection& selection);

  void SetSortButtonsActions();
  void SetSortButtonsUI();
  void ShowTab(int index);
  void SetNewSortType(SortType sortType);
  void SaveSelection();
  // The reset button: the tab on screen goes back to its defaults, then both tabs are applied.
  void Reset();
  // The apply button.
  void Apply();

  const Selection& applied() const { return _applied; }
  SortType sortTypeOnScreen() const { return _sortType; }
  int currentTab() const { return _currentTab; }

  // One listener: the collection's reload.
  engine::Callback<> ApplyClicked;

protected:
  void Start() override;

private:
  std::vector<CheckBox*> CheckBoxes() const;

  engine::Ref<TextHeaders> _textHeaders;
  engine::Ref<CheckBox> _commonCheckBox, _rareCheckBox, _legendaryCheckBox, _meleeCheckBox, _rangedCheckBox,
      _lockedCheckBox;
  std::vector<engine::Ref<SortButton>> _sortButtons;
  std::vector<engine::Ref<engine::GameObject>> _tabs;
  SortType _sortType = SortType::Name;
  Selection _applied;
  int _currentTab = 0;
};

}  // namespace vestrel
