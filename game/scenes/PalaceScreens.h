#pragma once

namespace engine {
class GameObject;
}  // namespace engine

namespace vestrel {

class GameModeSelector;
class ItemDisplay;
class MerchantShipTab;
class PalaceTab;

// Object names a script or test can find and press.
inline constexpr const char* PALACE_TAB = "Tab Palace";
inline constexpr const char* MERCHANT_SHIP_TAB = "Tab Merchant Ship";

// The palace's card back carousel filling a home tab; its back button leads to the map (none
// without a selector).
PalaceTab* BuildPalaceTab(engine::GameObject* parent, GameModeSelector* selector);
// The merchant ship's four trades filling a home tab; the item boxes open itemDisplay.
MerchantShipTab* BuildMerchantShipTab(engine::GameObject* parent, GameModeSelector* selector, ItemDisplay* itemDisplay);

}  // namespace vestrel
