/*
 * Declares the marketplace screen on top of EstablishmentFrame. A caller fills Parts with raw
 * widget pointers, Setup turns them into Ref members, and the drawing methods reach the widgets
 * through those. Besides the references the class keeps only the current tab number; offers and
 * refresh counts are read from the save at each redraw.
 */
#pragma once

#include <array>

#include "engine/core/Ref.h"
#include "game/general/EstablishmentSettingsSO.h"
#include "game/ui/establishments/EstablishmentFrame.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace vestrel {

class PurchaseButton;

// The marketplace's screen: three tabs (gold, arena tokens, obsidian) of six offers each, locked
// above the level's slots, sold out once bought; the daily redraw and the free refreshes.
class MarketplaceTab : public EstablishmentFrame {
public:
  static constexpr int SLOTS = EstablishmentSettingsSO::MARKETPLACE_SLOTS;
  struct Slot {
    engine::Image* icon = nullptr;
    engine::Text* amount = nullptr;
    PurchaseButton* purchase = nullptr;
    engine::GameObject* discountBadge = nullptr;
    engine::Text* discountText = nullptr;
    engine::GameObject* overlay = nullptr;
    engine::Text* overlayText = nullptr;
    engine::CanvasGroup* group = nullptr;
  };
  struct Parts {
    std::array<engine::Button*, 3> tabButtons{};
    std::array<Slot, SLOTS> slots{};
    engine::Button* refreshButton = nullptr;
    engine::Text* refreshesText = nullptr;
  };
  void Setup(const EstablishmentFrame::Parts& frame, const Parts& parts);

  // Selects the stored tab again, so returning to the normal view keeps the player's last choice.
  void SetNormalTabUI() override { SetTab(_currentTabNr); }
  void SetTab(int tabNr);
  void SetTimeSensitiveUI() override;
  void RefreshItems();
  void Purchase(int slot);
  int currentTabNr() const { return _currentTabNr; }

protected:
  std::vector<TableLine> UpgradeTables() const override;

private:
  // Setup fills this by position from Slot, so the members of both structs must keep matching
  // order; a new widget has to be added to both and to that list.
  struct SlotRefs {
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> amount;
    engine::Ref<PurchaseButton> purchase;
    engine::Ref<engine::GameObject> discountBadge;
    engine::Ref<engine::Text> discountText;
    engine::Ref<engine::GameObject> overlay;
    engine::Ref<engine::Text> overlayText;
    engine::Ref<engine::CanvasGroup> group;
  };
  void SetItemSlotsUI();

  // SetTab keeps this within the valid tabs, so other methods use it unchecked.
  int _currentTabNr = 0;
  std::array<engine::Ref<engine::Button>, 3> _tabButtons;
  std::array<SlotRefs, SLOTS> _slots;
  engine::Ref<engine::Button> _refreshButton;
  engine::Ref<engine::Text> _refreshesText;
};

}  // namespace vestrel
