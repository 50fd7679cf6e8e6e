#include "game/general/RuinsSettingsSO.h"

#include <algorithm>

#include "game/cards/CardSO.h"
#include "game/content/DefinitionLookup.h"
#include "game/content/DefinitionReader.h"
#include "game/content/FieldListFwd.h"

namespace vestrel {
namespace {

int AtLevel(const std::array<int, RuinsSettingsSO::MAX_LEVEL>& table, int level) {
  return table[static_cast<std::size_t>(std::clamp(level, 1, RuinsSettingsSO::MAX_LEVEL) - 1)];
}

}  // namespace

void RuinsSettingsSO::Read(DefinitionReader& reader) {
  FieldList::Read(reader, *this);
}

void RuinsSettingsSO::ResolveReferences(const DefinitionLookup& lookup, ContentReport& report) {
  FieldList::Resolve(*this, lookup, report, assetLabel());
}

int RuinsSettingsSO::GetMaxTurns(int ruinsLevel) { return AtLevel(MAX_TURNS, ruinsLevel); }
int RuinsSettingsSO::GetStartingEnergy(int ruinsLevel) { return AtLevel(STARTING_ENERGY, ruinsLevel); }
int RuinsSettingsSO::GetStartingMana(int ruinsLevel) { return AtLevel(STARTING_MANA, ruinsLevel); }

}  // namespace vestrel
