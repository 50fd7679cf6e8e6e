/*
 * Turns an opponent's listed cards into a deck for a given difficulty. Two lists work together:
 * _cards holds the references as written in the asset, and _resolvedCards the pointers that
 * GetCards and GetFileName use. ResolveReferences must therefore run after Read, or Set must fill
 * both, before a deck is asked for.
 */
#include "game/cards/EnemyConfigSO.h"

#include "game/cards/CardSO.h"
#include "game/cards/HeroSO.h"
#include "game/content/DefinitionLookup.h"
#include "game/content/DefinitionReader.h"
#include "game/cards/Utilities.h"
#include "game/content/FieldListFwd.h"
#include "game/utilities/GameLimits.h"

namespace vestrel {

void EnemyConfigSO::Read(DefinitionReader& reader) {
  FieldList::Read(reader, *this);
}

void EnemyConfigSO::ResolveReferences(const DefinitionLookup& lookup, ContentReport& report) {
  FieldList::Resolve(*this, lookup, report, assetLabel());
  // Emptied first, so that resolving a second time does not double the deck.
  _resolvedCards.clear();
  for (const auto& card : _cards) {
    if (card.get() != nullptr) {
      _resolvedCards.push_back(card.get());
    }
  }
}

void EnemyConfigSO::Validate(ContentReport& report) const {
  FieldList::Validate(*this, report, assetLabel());
  // Tests the list as written, not the cards found.
  if (_cards.empty()) {
    report.Add(ContentErrorKind::MissingContent, assetLabel(), "the opponent has no cards");
  }
}

std::vector<CardData> EnemyConfigSO::GetCards(float difficulty, int absoluteMaxCardLevel) const {
  return Utilities::GetCards(_resolvedCards, difficulty, absoluteMaxCardLevel);
}

int EnemyConfigSO::GetHeroLevel(float difficulty) const { return GameLimits::GetAiHeroLevel(difficulty); }

void EnemyConfigSO::Set(const HeroSO* hero, std::vector<const CardSO*> cards) {
  _hero = AssetReference<HeroSO>(hero);
  // The name is set beside the pointer because GetFileName falls back to it when no hero is
  // resolved.
  _hero.SetName(hero == nullptr ? std::string() : hero->objectName());
  _resolvedCards = std::move(cards);
  _cards.clear();
  // Reads the member because the parameter has just been moved from.
  for (const CardSO* card : _resolvedCards) {
    auto& entry = _cards.emplace_back(card);
    entry.SetName(card == nullptr ? std::string() : card->objectName());
  }
}

std::string EnemyConfigSO::GetFileName() const {
  const std::string heroName = _hero.get() == nullptr ? _hero.name() : _hero.get()->objectName();
  return fmt::format("{} {}", heroName, Utilities::GetPower(_resolvedCards));
}

}  // namespace vestrel
