/*
 * Loads the card look settings and answers lookups by card type, rarity, pair index or back index.
 * The back references as read sit in _cardBacksides, while the back lookups use the plain pointers
 * in _resolvedCardBacksides. ResolveReferences builds the second list from the first, so until it
 * or SetCardBacksides has run, GetCardBackside gives nullptr and GetBacksideIndex gives -1. A
 * lookup that finds nothing answers with an empty string, a null pointer, -1 or a transparent
 * colour instead of failing.
 */
#include "game/general/VestrelCardSettingsSO.h"

#include <algorithm>

#include "game/general/CardBacksideSO.h"
#include "game/content/ContentReport.h"
#include "game/content/DefinitionLookup.h"
#include "game/content/DefinitionReader.h"
#include "game/content/FieldListFwd.h"

namespace vestrel {
namespace {

// The string getters return references, so their empty answer has to be an object that outlives
// the call.
const std::string NONE;

}  // namespace

void VestrelCardSettingsSO::Read(DefinitionReader& reader) {
  FieldList::Read(reader, *this);
}

void VestrelCardSettingsSO::ResolveReferences(const DefinitionLookup& lookup, ContentReport& report) {
  // Records hold indexes into this list, so a dangling entry keeps its place as none.
  FieldList::Resolve(*this, lookup, report, assetLabel());
  // Cleared first so that resolving again rebuilds the list; appending would double
  // specialBacksidesCount.
  _resolvedCardBacksides.clear();
  for (const auto& back : _cardBacksides) {
    _resolvedCardBacksides.push_back(back.get());
  }
}

void VestrelCardSettingsSO::Validate(ContentReport& report) const {
  FieldList::Validate(*this, report, assetLabel());
  // Looks at the references as read, so the check does not depend on the resolved list being
  // filled.
  if (_cardBacksides.empty()) {
    report.Add(ContentErrorKind::MissingContent, assetLabel(), "no card backs: index 0 must be the standard back");
  }
}

const std::string& VestrelCardSettingsSO::GetBackground(CardType cardType) const {
  switch (cardType) {
    case CardType::Creature: return _creatureBackground;
    case CardType::Counter: return _counterBackground;
    case CardType::Spell: return _spellBackground;
    default: return NONE;
  }
}

engine::Color VestrelCardSettingsSO::GetRarityColor(Rarity rarity) const {
  switch (rarity) {
    case Rarity::Common: return _commonBorderColor;
    case Rarity::Rare: return _rareBorderColor;
    case Rarity::Legendary: return _legendaryBorderColor;
  }
  // Stands after the switch, not in a default, so a value without a case still reaches a return.
  return engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
}

const std::string& VestrelCardSettingsSO::GetEffectMaterial(int materialIndex, bool brightMaterial) const {
  if (materialIndex < 0 || static_cast<std::size_t>(materialIndex) >= _materialPairs.size()) {
    return NONE;
  }
  const auto& pair = _materialPairs[static_cast<std::size_t>(materialIndex)];
  return brightMaterial ? pair.brightMaterial() : pair.darkMaterial();
}

const engine::Color& VestrelCardSettingsSO::GetHighlightColor(bool greenColor) const {
  return greenColor ? _greenHighlightColor : _yellowHighlightColor;
}

const std::string& VestrelCardSettingsSO::GetHighlightMaterial(bool greenColor) const {
  return greenColor ? _greenHighlightMaterial : _yellowHighlightMaterial;
}

const CardBacksideSO* VestrelCardSettingsSO::GetCardBackside(int index) const {
  // A negative index (from a damaged save) gives none too.
  if (index < 0 || static_cast<std::size_t>(index) >= _resolvedCardBacksides.size()) {
    return nullptr;
  }
  return _resolvedCardBacksides[static_cast<std::size_t>(index)];
}

int VestrelCardSettingsSO::GetBacksideIndex(const CardBacksideSO* cardBacksideSO) const {
  // Unresolved entries are stored as null, so a search for null could match one: in {A, null, B}
  // it would answer 1.
  if (cardBacksideSO == nullptr) {
    return -1;
  }
  const auto it = std::find(_resolvedCardBacksides.begin(), _resolvedCardBacksides.end(), cardBacksideSO);
  return it == _resolvedCardBacksides.end() ? -1 : static_cast<int>(it - _resolvedCardBacksides.begin());
}

int VestrelCardSettingsSO::specialBacksidesCount() const {
  // The standard back is taken off, so 5 entries give 4. An empty list would give -1 without the
  // max. Null entries are counted too.
  return std::max(static_cast<int>(_resolvedCardBacksides.size()) - 1, 0);
}

}  // namespace vestrel
