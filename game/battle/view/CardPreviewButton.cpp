#include "game/battle/view/CardPreviewButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/cards/ActiveSkillSO.h"
#include "game/cards/CardBattleData.h"
#include "game/cards/CardSO.h"
#include "game/cards/CardType.h"
#include "game/cards/PassiveSkillSO.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/ui/general/TextButton.h"

namespace vestrel {

void CardPreviewButton::Setup(TextButton* textButton, engine::GameObject* energyIcon, engine::GameObject* manaIcon,
                              engine::GameObject* healthIcon, engine::Text* costAmountText) {
  _textButton = engine::Ref<TextButton>(textButton);
  _energyIcon = engine::Ref<engine::GameObject>(energyIcon);
  _manaIcon = engine::Ref<engine::GameObject>(manaIcon);
  _healthIcon = engine::Ref<engine::GameObject>(healthIcon);
  _costAmountText = engine::Ref<engine::Text>(costAmountText);
}

void CardPreviewButton::SetCost(CostIcon icon, int amount) {
  _costIcon = icon;
  _costAmount = amount;
  if (engine::GameObject* o = _energyIcon.get()) o->SetActive(icon == CostIcon::Energy);
  if (engine::GameObject* o = _manaIcon.get()) o->SetActive(icon == CostIcon::Mana);
  if (engine::GameObject* o = _healthIcon.get()) o->SetActive(icon == CostIcon::Health);
  if (engine::Text* text = _costAmountText.get()) text->SetText(std::to_string(amount));
}

void CardPreviewButton::SetUI(const CardSO& cardSO, int darkPactDamage) {
  if (cardSO.cardType() == CardType::Creature && darkPactDamage > 0) {
    SetCost(CostIcon::Health, darkPactDamage);
  } else if (cardSO.cardType() == CardType::Spell) {
    SetCost(CostIcon::Mana, cardSO.manaCost());
  } else {
    SetCost(CostIcon::Energy, cardSO.energyCost());
  }
}

void CardPreviewButton::SetUI(const CardBattleData& cardBattleData, bool firstSkill, bool freeEnergyCost) {
  const CardSO* cardSO = cardBattleData.cardSO();
  if (cardSO == nullptr) return;
  const ActiveSkillSO* skill = firstSkill ? cardSO->creatureSkill1() : cardSO->creatureSkill2();
  if (skill != nullptr) {
    if (TextButton* button = _textButton.get()) button->SetText(skill->skillName());
  }
  const PassiveSkillSO* passive = cardSO->passiveSkill();
  const bool spellCaster = passive != nullptr && passive->IsSpellCaster();
  SetCost(spellCaster ? CostIcon::Mana : CostIcon::Energy, freeEnergyCost ? 0 : CombatSettings::creatureSkillCost());
}

void CardPreviewButton::SetInteractable(bool interactable) {
  if (TextButton* button = _textButton.get()) button->SetInteractable(interactable);
}

bool CardPreviewButton::interactable() const {
  TextButton* button = _textButton.get();
  return button != nullptr && button->interactable();
}

void CardPreviewButton::OnPointerClick(engine::PointerEventData& /*eventData*/) {
  if (!interactable()) RefusedTap.Invoke();
}

void CardPreviewButton::SetShown(bool shown) { gameObject().SetActive(shown); }

bool CardPreviewButton::shown() const { return gameObject().activeSelf(); }

}  // namespace vestrel
