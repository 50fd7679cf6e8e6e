#pragma once

#include <array>
#include <string>
#include <tuple>

#include "game/content/AssetReference.h"
#include "game/content/DataAsset.h"
#include "game/content/FieldEntry.h"

namespace vestrel {

class CardSO;

// The ruins mode's tuning: the turn limit and the starting energy and mana of a ruins battle by
// the ruins establishment's level, and the two forms of the card a ruins opponent turns over.
class RuinsSettingsSO : public DataAsset {
public:
  static constexpr int MAX_LEVEL = 10;
  // By ruins level 1 ... 10.
  static constexpr std::array<int, MAX_LEVEL> MAX_TURNS{5, 5, 5, 6, 6, 6, 7, 7, 7, 8};
  static constexpr std::array<int, MAX_LEVEL> STARTING_ENERGY{1, 1, 2, 2, 3, 3, 4, 4, 5, 5};
  static constexpr std::array<int, MAX_LEVEL> STARTING_MANA{1, 2, 2, 3, 3, 4, 4, 5, 5, 5};

  void Read(DefinitionReader& reader) override;
  void ResolveReferences(const DefinitionLookup& lookup, ContentReport& report) override;

  // At the ruins establishment's level, clamped to 1 ... 10.
  static int GetMaxTurns(int ruinsLevel);
  static int GetStartingEnergy(int ruinsLevel);
  static int GetStartingMana(int ruinsLevel);

  const CardSO* ulmecatlMelee() const { return _ulmecatlMelee.get(); }
  const CardSO* ulmecatlRanged() const { return _ulmecatlRanged.get(); }

  // The settings file names these two without the leading underscore.
  static constexpr auto Fields() {
    return std::tuple{MakeField("ulmecatlMelee", &RuinsSettingsSO::_ulmecatlMelee, NamesAsset),
                      MakeField("ulmecatlRanged", &RuinsSettingsSO::_ulmecatlRanged, NamesAsset)};
  }

private:
  AssetReference<CardSO> _ulmecatlMelee;
  AssetReference<CardSO> _ulmecatlRanged;
};

}  // namespace vestrel
