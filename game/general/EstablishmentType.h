#pragma once

namespace vestrel {

// The places of the home map; stored as its number.
enum class EstablishmentType : int {
  None = 0,
  Mine = 1,
  Forest = 2,
  CocoaGarden = 3,
  Marketplace = 4,
  Mictlan = 5,
  Arena = 6,
  TreasureValley = 7,
  Temple = 8,
  Ruins = 9,
  MerchantShip = 10,
  Palace = 11,
};

constexpr bool IsValidEstablishmentType(int value) { return value >= 0 && value <= 11; }

}  // namespace vestrel
