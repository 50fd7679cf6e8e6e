#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "engine/math/Color.h"
#include "game/cards/CardType.h"
#include "game/cards/Rarity.h"
#include "game/content/AssetReference.h"
#include "game/content/DataAsset.h"
#include "game/content/FieldEntry.h"
#include "game/general/MaterialPair.h"

namespace vestrel {

class CardBacksideSO;

// How a card looks: frames, rarity borders, effect materials, stat colours, level stars,
// highlights, and the list of card backs (records store a back as its index here).
class VestrelCardSettingsSO : public DataAsset {
public:
  void Read(DefinitionReader& reader) override;
  void ResolveReferences(const DefinitionLookup& lookup, ContentReport& report) override;
  void Validate(ContentReport& report) const override;

  int cardEffectPrice() const { return _cardEffectPrice; }
  const std::string& grayscaleMaterial() const { return _grayscaleMaterial; }
  const std::vector<MaterialPair>& materialPairs() const { return _materialPairs; }
  const engine::Color& statsTextColorUnlocked() const { return _statsTextColorUnlocked; }
  const engine::Color& statsTextColorLocked() const { return _statsTextColorLocked; }
  const engine::Color& enragedTextColor() const { return _enragedTextColor; }
  const engine::Color& overhealTextColor() const { return _overhealTextColor; }
  const std::string& orangeStar() const { return _orangeStar; }
  const std::string& purpleStar() const { return _purpleStar; }
  const std::vector<const CardBacksideSO*>& cardBacksides() const { return _resolvedCardBacksides; }

  // The frame picture of the kind; empty (none) for None.
  const std::string& GetBackground(CardType cardType) const;
  // The border colour of the rarity; transparent black for any other value.
  engine::Color GetRarityColor(Rarity rarity) const;
  // The bright or dark material of the pair at materialIndex; empty (none) outside the list, so -1
  // (no effect) gives none.
  const std::string& GetEffectMaterial(int materialIndex, bool brightMaterial) const;
  const engine::Color& GetHighlightColor(bool greenColor) const;
  const std::string& GetHighlightMaterial(bool greenColor) const;
  // The back at index; none outside the list.
  const CardBacksideSO* GetCardBackside(int index) const;
  // Its index in the list; -1 when absent.
  int GetBacksideIndex(const CardBacksideSO* cardBacksideSO) const;
  // All backs but the standard one.
  int specialBacksidesCount() const;

  // For tests and tools that build settings in code.
  void SetCardBacksides(std::vector<const CardBacksideSO*> backs) { _resolvedCardBacksides = std::move(backs); }
  void SetMaterialPairs(std::vector<MaterialPair> pairs) { _materialPairs = std::move(pairs); }

  // Cards name a material pair and a card back by its index, so a bad entry of either list keeps
  // its place (as a pair without materials, as no card back).
  static constexpr auto Fields() {
    using V = VestrelCardSettingsSO;
    return std::tuple{MakeField("_creatureBackground", &V::_creatureBackground),
                      MakeField("_spellBackground", &V::_spellBackground),
                      MakeField("_counterBackground", &V::_counterBackground),
                      MakeField("_commonBorderColor", &V::_commonBorderColor),
                      MakeField("_rareBorderColor", &V::_rareBorderColor),
                      MakeField("_legendaryBorderColor", &V::_legendaryBorderColor),
                      MakeField("_cardEffectPrice", &V::_cardEffectPrice),
                      MakeField("_grayscaleMaterial", &V::_grayscaleMaterial),
                      MakeField("_materialPairs", &V::_materialPairs, KeepsPlace),
                      MakeField("_statsTextColorUnlocked", &V::_statsTextColorUnlocked),
                      MakeField("_statsTextColorLocked", &V::_statsTextColorLocked),
                      MakeField("_enragedTextColor", &V::_enragedTextColor),
                      MakeField("_overhealTextColor", &V::_overhealTextColor),
                      MakeField("_orangeStar", &V::_orangeStar),
                      MakeField("_purpleStar", &V::_purpleStar),
                      MakeField("_greenHighlightColor", &V::_greenHighlightColor),
                      MakeField("_yellowHighlightColor", &V::_yellowHighlightColor),
                      MakeField("_greenHighlightMaterial", &V::_greenHighlightMaterial),
                      MakeField("_yellowHighlightMaterial", &V::_yellowHighlightMaterial),
                      MakeField("_cardBacksides", &V::_cardBacksides)};
  }

private:
  std::string _creatureBackground;
  std::string _spellBackground;
  std::string _counterBackground;
  engine::Color _commonBorderColor{0.0f, 0.0f, 0.0f, 1.0f};
  engine::Color _rareBorderColor{1.0f, 0.0f, 1.0f, 1.0f};
  engine::Color _legendaryBorderColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
  int _cardEffectPrice = 100;
  std::string _grayscaleMaterial;
  std::vector<MaterialPair> _materialPairs;
  engine::Color _statsTextColorUnlocked;
  engine::Color _statsTextColorLocked;
  engine::Color _enragedTextColor;
  engine::Color _overhealTextColor;
  std::string _orangeStar;
  std::string _purpleStar;
  engine::Color _greenHighlightColor;
  engine::Color _yellowHighlightColor;
  std::string _greenHighlightMaterial;
  std::string _yellowHighlightMaterial;
  std::vector<AssetReference<CardBacksideSO>> _cardBacksides;
  std::vector<const CardBacksideSO*> _resolvedCardBacksides;
};

}  // namespace vestrel
