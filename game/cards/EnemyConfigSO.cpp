#include "game/cards/EnemyConfigSO.h"

#include "game/cards/CardSO.h"
#include "game/cards/HeroSO.h"
#include "game/content/DefinitionLookup.h"
#include "game/content/DefinitionReader.h"
#include "game/cards/Utilities.h"
#include "game/utilities/GameLimits.h"

namespace vestrel {

void EnemyConfigSO::Read(DefinitionReader& reader) {
  reader.Require("_hero");
  reader.ReadReference("_hero", _heroName);
  reader.ReadReferenceList("_cards", _cardNames);
}

void EnemyConfigSO::ResolveReferences(const DefinitionLookup& lookup, ContentReport& report) {
  _hero = lookup.Resolve<HeroSO>(_heroName, "_hero", assetLabel(), report);
  // A dangling name is reported and left out, so the deck never holds an empty slot.
  _cards = lookup.ResolveList<CardSO>(_cardNames, "_cards", assetLabel(), report, false);
}

void EnemyConfigSO::Validate(ContentReport& report) const {
  if (_cardNames.empty()) {
    report.Add(ContentErrorKind::MissingContent, assetLabel(), "the opponent has no cards");
  }
}

std::vector<CardData> EnemyConfigSO::GetCards(float difficulty, int absoluteMaxCardLevel) const {
  return Utilities::GetCards(_cards, difficulty, absoluteMaxCardLevel);
}

int EnemyConfigSO::GetHeroLevel(float difficulty) const { return GameLimits::GetAiHeroLevel(difficulty); }

void EnemyConfigSO::Set(const HeroSO* hero, std::vector<const CardSO*> cards) {
  _hero = hero;
  _heroName = hero == nullptr ? std::string() : hero->objectName();
  _cards = std::move(cards);
  _cardNames.clear();
  for (const CardSO* card : _cards) {
    _cardNames.push_back(card == nullptr ? std::string() : card->objectName());
  }
}

std::string EnemyConfigSO::GetFileName() const {
  const std::string heroName = _hero == nullptr ? _heroName : _hero->objectName();
  return fmt::format("{} {}", heroName, Utilities::GetPower(_cards));
}

}  // namespace vestrel
