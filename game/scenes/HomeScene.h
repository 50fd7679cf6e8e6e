#pragma once

#include <array>

#include "game/general/EstablishmentType.h"

namespace engine {
class Scene;
}  // namespace engine

namespace vestrel {

class ItemDisplay;
class RewardsDisplayer;
struct AppServices;

// The home hub: the map with a place for every establishment and mode, its tabs, the inventory,
// the item, rewards, deck list and message popups, and the daily changes that run as it loads.
inline constexpr const char* HOME_MAP_PICTURE = "Pictures/Home/HomeMap";
inline constexpr const char* MERCHANT_SHIP_PICTURE = "Pictures/Home/MerchantShip";
inline constexpr float HOME_MAP_ASPECT = 1440.0f / 1280.0f;
// Object names a script or test can find and press.
inline constexpr const char* INVENTORY_BUTTON = "Inventory Button";
inline constexpr const char* DECKS_BUTTON = "Decks Button";
inline constexpr const char* DUELS_BUTTON = "Duels Button";
inline constexpr const char* FIGHT_BUTTON = "Fight";
inline constexpr const char* CLAIM_BUTTON = "Claim";
inline constexpr const char* PRACTICE_DECK_KEY = "deckSelector_practice";

// One place of the map: where it is painted (fractions from the top left), its establishment and
// the text key of its name. Map button i opens tab i + 1.
struct HomePlace {
  const char* name;
  EstablishmentType type;
  const char* nameKey;
  float x;
  float y;
};
inline constexpr std::array<HomePlace, 12> HOME_PLACES{{
    {"Campaign", EstablishmentType::None, "id_place_campaign", 0.50f, 0.57f},
    {"Forest", EstablishmentType::Forest, "id_place_forest", 0.14f, 0.30f},
    {"Cocoa Garden", EstablishmentType::CocoaGarden, "id_place_cocoa_garden", 0.30f, 0.74f},
    {"Mine", EstablishmentType::Mine, "id_place_mine", 0.84f, 0.24f},
    {"Marketplace", EstablishmentType::Marketplace, "id_place_marketplace", 0.64f, 0.80f},
    {"Palace", EstablishmentType::Palace, "id_place_palace", 0.50f, 0.27f},
    {"Merchant Ship", EstablishmentType::MerchantShip, "id_place_merchant_ship", 0.12f, 0.86f},
    {"Mictlan", EstablishmentType::Mictlan, "id_place_mictlan", 0.86f, 0.58f},
    {"Temple", EstablishmentType::Temple, "id_place_temple", 0.70f, 0.42f},
    {"Ruins", EstablishmentType::Ruins, "id_place_ruins", 0.29f, 0.47f},
    {"Arena", EstablishmentType::Arena, "id_place_arena", 0.88f, 0.85f},
    {"Treasure Valley", EstablishmentType::TreasureValley, "id_place_treasure_valley", 0.13f, 0.58f},
}};

void BuildHomeScene(engine::Scene& scene, const AppServices& services);
// The rewards popup on its own canvas, hidden; the maze scene shows its battles' rewards in it too.
// A tap on a reward opens itemDisplay (none: look only).
RewardsDisplayer* BuildRewardsPopup(engine::Scene& scene, ItemDisplay* itemDisplay);

}  // namespace vestrel
