/*
 * Builds one button of the card preview and keeps its cost display in step with the card. Build
 * assembles the widgets and hands them to Setup; later each SetUI overload picks a currency and
 * amount and passes them to SetCost, which switches the icons and writes the number. Caption and
 * enabled state go through the TextButton, while showing and hiding act on the whole game object.
 * A tap that arrives while the button is disabled is raised as RefusedTap, so that the owner can
 * answer it.
 */
#include "game/battle/view/CardPreviewButton.h"

#include <string>

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/cards/ActiveSkillSO.h"
#include "game/cards/CardBattleData.h"
#include "game/cards/CardSO.h"
#include "game/cards/CardType.h"
#include "game/cards/PassiveSkillSO.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/ui/general/TextButton.h"
#include "engine/core/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/ui/general/UiParts.h"
#include "game/localisation/TextLocalizerUI.h"
#include "game/ui/general/HexColor.h"

namespace vestrel {

// Keeps references to widgets built elsewhere. The methods below test each one for null before
// use, so a button set up without some part still updates the rest.
void CardPreviewButton::Setup(TextButton* textButton, engine::GameObject* energyIcon, engine::GameObject* manaIcon,
                              engine::GameObject* healthIcon, engine::Text* costAmountText) {
  _textButton = engine::Ref<TextButton>(textButton);
  _energyIcon = engine::Ref<engine::GameObject>(energyIcon);
  _manaIcon = engine::Ref<engine::GameObject>(manaIcon);
  _healthIcon = engine::Ref<engine::GameObject>(healthIcon);
  _costAmountText = engine::Ref<engine::Text>(costAmountText);
}

// The cost is recorded before the widgets are touched, so costIcon() and costAmount() report it
// even where an icon or the text is missing. Comparing every icon with the same value leaves at
// most one active.
void CardPreviewButton::SetCost(CostIcon icon, int amount) {
  _costIcon = icon;
  _costAmount = amount;
  if (engine::GameObject* o = _energyIcon.get()) o->SetActive(icon == CostIcon::Energy);
  if (engine::GameObject* o = _manaIcon.get()) o->SetActive(icon == CostIcon::Mana);
  if (engine::GameObject* o = _healthIcon.get()) o->SetActive(icon == CostIcon::Health);
  if (engine::Text* text = _costAmountText.get()) text->SetText(std::to_string(amount));
}

// The pact is tested first and applies to creatures: with darkPactDamage 6 a creature shows health
// 6, with 0 it falls through to its energy cost. A spell shows its mana cost whatever damage is
// passed in.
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
  // A missing skill leaves the caption as it was; the cost below is set either way.
  if (skill != nullptr) {
    if (TextButton* button = _textButton.get()) button->SetText(skill->skillName());
  }
  const PassiveSkillSO* passive = cardSO->passiveSkill();
  const bool spellCaster = passive != nullptr && passive->IsSpellCaster();
  // freeEnergyCost zeroes the amount but not the currency, so a spell caster with free skills
  // shows mana 0.
  SetCost(spellCaster ? CostIcon::Mana : CostIcon::Energy, freeEnergyCost ? 0 : CombatSettings::creatureSkillCost());
}

void CardPreviewButton::SetInteractable(bool interactable) {
  if (TextButton* button = _textButton.get()) button->SetInteractable(interactable);
}

// A button without its TextButton counts as disabled, so OnPointerClick reports its taps as
// refused.
bool CardPreviewButton::interactable() const {
  TextButton* button = _textButton.get();
  return button != nullptr && button->interactable();
}

void CardPreviewButton::OnPointerClick(engine::PointerEventData& /*eventData*/) {
  if (!interactable()) RefusedTap.Invoke();
}

void CardPreviewButton::SetShown(bool shown) { gameObject().SetActive(shown); }

bool CardPreviewButton::shown() const { return gameObject().activeSelf(); }

CardPreviewButton* CardPreviewButton::Build(engine::GameObject* parent, const std::string& name,
                                            const std::string& caption, engine::Vector2 at, engine::Color color,
                                            std::function<void()> action) {
  engine::Button* button =
      ui_parts::MakeButton(parent, name, caption, {0.5f, 0.5f}, at, {300.0f, 120.0f}, color, std::move(action));
  engine::GameObject* object = &button->gameObject();
  // Relies on MakeButton putting the caption in the first child. Its left edge moves in by 70 to
  // leave room for the cost.
  auto* captionText = object->GetChild(0)->GetComponent<engine::Text>();
  captionText->gameObject().rectTransform()->SetOffsetMin({70.0f, 0.0f});
  auto* localizer = captionText->gameObject().AddComponent<TextLocalizerUI>();
  localizer->SetTextField(captionText);
  auto* textButton = object->AddComponent<TextButton>();
  textButton->Setup(button, localizer);
  // The icons share one centre and overlap, so SetCost has to leave no more than one active.
  engine::GameObject* icons = ui_parts::Centre(object, "Cost", {-110.0f, 0.0f}, {70.0f, 70.0f});
  engine::GameObject* energy = ui_parts::Centre(icons, "Energy", {}, {60.0f, 60.0f});
  ui_parts::Fill(energy, HexColor("#F1C40F"));
  engine::GameObject* mana = ui_parts::Centre(icons, "Mana", {}, {60.0f, 60.0f});
  ui_parts::Fill(mana, HexColor("#2E86DE"));
  engine::GameObject* health = ui_parts::Centre(icons, "Health", {}, {60.0f, 60.0f});
  ui_parts::Fill(health, HexColor("#C0392B"));
  engine::Text* amount =
      ui_parts::Caption(ui_parts::Centre(icons, "Amount", {}, {70.0f, 70.0f}), "0", 40.0f, engine::Color::White());
  auto* previewButton = object->AddComponent<CardPreviewButton>();
  previewButton->Setup(textButton, energy, mana, health, amount);
  return previewButton;
}

}  // namespace vestrel
