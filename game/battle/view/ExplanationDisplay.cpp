/*
 * Fills a panel with one card's level, rarity, cost and skill descriptions. Setup stores the
 * widgets, and Show reads the card's battle record and its CardSO, opens the panel and writes each
 * part in turn. The panel is reused from card to card, so Show has to overwrite or switch off what
 * the previous card left behind.
 */
#include "game/battle/view/ExplanationDisplay.h"

#include <string>
#include <utility>

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/cards/CardBattleData.h"
#include "game/cards/CardSO.h"
#include "game/cards/CardType.h"
#include "game/cards/Rarity.h"
#include "game/battle/view/VestrelCard.h"
#include "game/localisation/CardTextLocalisedString.h"
#include "game/localisation/TextLocalizerUI.h"
#include "game/utilities/ColorPalette.h"

namespace vestrel {

// Each widget is tested before use in Show, so a layout may leave parts null and the rest is still
// filled.
void ExplanationDisplay::Setup(const Parts& parts) {
  _manaEnergyCostText = engine::Ref<TextLocalizerUI>(parts.manaEnergyCostText);
  _levelText = engine::Ref<TextLocalizerUI>(parts.levelText);
  _rarityText = engine::Ref<TextLocalizerUI>(parts.rarityText);
  _activeSkillText1 = engine::Ref<TextLocalizerUI>(parts.activeSkillText1);
  _activeSkillText2 = engine::Ref<TextLocalizerUI>(parts.activeSkillText2);
  _creatureUI = engine::Ref<engine::GameObject>(parts.creatureUI);
  _nonCreatureUI = engine::Ref<engine::GameObject>(parts.nonCreatureUI);
}

void ExplanationDisplay::SetRarityColors(engine::Color common, engine::Color rare, engine::Color legendary) {
  _commonColor = common;
  _rareColor = rare;
  _legendaryColor = legendary;
}

void ExplanationDisplay::Show(VestrelCard& vestrelCard) {
  const CardBattleData* record = vestrelCard.cardBattleData();
  const CardSO* cardSO = record != nullptr ? record->cardSO() : nullptr;
  // Leaves before anything is touched, so the panel keeps the state and words it had.
  if (cardSO == nullptr) {
    spdlog::error("The explanation was asked for a card without a record");
    return;
  }
  gameObject().SetActive(true);
  if (TextLocalizerUI* level = _levelText.get()) {
    level->SetLocalisedString(
        LocalisedString("id_level_amt", static_cast<float>(record->level()), ColorPalette::pomegranate()));
  }
  if (TextLocalizerUI* rarity = _rarityText.get()) {
    switch (cardSO->rarity()) {
      case Rarity::Rare:
        rarity->SetLocalisedString(LocalisedString("id_rare"));
        rarity->SetColor(_rareColor);
        break;
      case Rarity::Legendary:
        rarity->SetLocalisedString(LocalisedString("id_legendary"));
        rarity->SetColor(_legendaryColor);
        break;
      // Any rarity other than rare and legendary is shown as common.
      default:
        rarity->SetLocalisedString(LocalisedString("id_common"));
        rarity->SetColor(_commonColor);
        break;
    }
  }
  const bool creature = cardSO->cardType() == CardType::Creature;
  // One of the two groups is switched on and the other off at each call, so a spell shown after a
  // creature does not keep the creature's group open.
  if (engine::GameObject* o = _creatureUI.get()) o->SetActive(creature);
  if (engine::GameObject* o = _nonCreatureUI.get()) o->SetActive(!creature);
  if (TextLocalizerUI* cost = _manaEnergyCostText.get()) {
    // Mana is the cost of spells alone; creatures and counters both take the energy branch.
    if (cardSO->cardType() == CardType::Spell) {
      cost->SetLocalisedString(
          LocalisedString("id_mana_cost", static_cast<float>(cardSO->manaCost()), ColorPalette::belizeHole()));
    } else {
      cost->SetLocalisedString(
          LocalisedString("id_energy_cost", static_cast<float>(cardSO->energyCost()), ColorPalette::sunFlower()));
    }
  }
  // For other cards the skill texts are not updated; they keep their words until the next creature
  // is shown.
  if (creature) {
    // A line per skill the creature has; an empty key would leave the last card's words.
    const auto line = [](TextLocalizerUI* text, bool shown, CardTextLocalisedString words) {
      if (text == nullptr) return;
      text->gameObject().SetActive(shown);
      if (shown) {
        text->SetLocalisedString(std::move(words));
      } else if (engine::Text* field = text->textField()) {
        field->SetText(std::string());
      }
    };
    // The description is fetched before the lambda looks at shown, so the record's getter is
    // called for a missing skill too. A creature with just the first skill gets its first line
    // filled, and its second hidden and emptied.
    line(_activeSkillText1.get(), cardSO->creatureSkill1() != nullptr, record->GetCreatureSkill1Description());
    line(_activeSkillText2.get(), cardSO->creatureSkill2() != nullptr, record->GetCreatureSkill2Description());
  }
}

void ExplanationDisplay::Hide() { gameObject().SetActive(false); }

}  // namespace vestrel
