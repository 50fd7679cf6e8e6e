#include "game/general/VestrelCardSettingsSO.h"

#include <algorithm>

#include "game/general/CardBacksideSO.h"
#include "game/content/ContentReport.h"
#include "game/content/DefinitionLookup.h"
#include "game/content/DefinitionReader.h"

namespace vestrel {
namespace {

const std::string NONE;

}  // namespace

void VestrelCardSettingsSO::Read(DefinitionReader& reader) {
  reader.Read("_creatureBackground", _creatureBackground);
  reader.Read("_spellBackground", _spellBackground);
  reader.Read("_counterBackground", _counterBackground);
  reader.Read("_commonBorderColor", _commonBorderColor);
  reader.Read("_rareBorderColor", _rareBorderColor);
  reader.Read("_legendaryBorderColor", _legendaryBorderColor);
  reader.Read("_cardEffectPrice", _cardEffectPrice);
  reader.Read("_grayscaleMaterial", _grayscaleMaterial);
  // Cards name a pair by its index, so a bad entry keeps its place as a pair without materials.
  reader.ReadRecordList("_materialPairs", _materialPairs, true);
  reader.Read("_statsTextColorUnlocked", _statsTextColorUnlocked);
  reader.Read("_statsTextColorLocked", _statsTextColorLocked);
  reader.Read("_enragedTextColor", _enragedTextColor);
  reader.Read("_overhealTextColor", _overhealTextColor);
  reader.Read("_orangeStar", _orangeStar);
  reader.Read("_purpleStar", _purpleStar);
  reader.Read("_greenHighlightColor", _greenHighlightColor);
  reader.Read("_yellowHighlightColor", _yellowHighlightColor);
  reader.Read("_greenHighlightMaterial", _greenHighlightMaterial);
  reader.Read("_yellowHighlightMaterial", _yellowHighlightMaterial);
  reader.ReadReferenceList("_cardBacksides", _cardBacksideNames);
}

void VestrelCardSettingsSO::ResolveReferences(const DefinitionLookup& lookup, ContentReport& report) {
  // Records hold indexes into this list, so a dangling entry keeps its place as none.
  _cardBacksides = lookup.ResolveList<CardBacksideSO>(_cardBacksideNames, "_cardBacksides", assetLabel(), report, true);
}

void VestrelCardSettingsSO::Validate(ContentReport& report) const {
  if (_cardBacksideNames.empty()) {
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
  if (index < 0 || static_cast<std::size_t>(index) >= _cardBacksides.size()) {
    return nullptr;
  }
  return _cardBacksides[static_cast<std::size_t>(index)];
}

int VestrelCardSettingsSO::GetBacksideIndex(const CardBacksideSO* cardBacksideSO) const {
  if (cardBacksideSO == nullptr) {
    return -1;
  }
  const auto it = std::find(_cardBacksides.begin(), _cardBacksides.end(), cardBacksideSO);
  return it == _cardBacksides.end() ? -1 : static_cast<int>(it - _cardBacksides.begin());
}

int VestrelCardSettingsSO::specialBacksidesCount() const {
  return std::max(static_cast<int>(_cardBacksides.size()) - 1, 0);
}

}  // namespace vestrel
