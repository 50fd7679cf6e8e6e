/*
 * Shows one card enlarged over a backdrop, with the buttons that fit the preview mode, and passes
 * the player's choice on. Build creates the objects and wires them through SetupPreview. For each
 * card ShowCardPreview asks the card's side what is possible, sets the button states and refusal
 * reasons, and ends in ShowPreview. A tap on a usable button acts on the remembered source card
 * and closes the preview, while a tap on a dimmed one goes to Refuse, which hands the stored
 * reason to the side. Parts, source card and side are held as engine::Ref and looked up before
 * use.
 */
#include "game/battle/view/CardPreview.h"

#include "engine/core/GameObject.h"
#include "game/battle/view/ComponentEffectBattle.h"
#include "game/cards/CardBattleData.h"
#include "game/cards/CardSO.h"
#include "game/cards/ActiveSkillSO.h"
#include "game/cards/CardType.h"
#include "game/cards/PassiveSkillSO.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/battle/view/CardController.h"
#include "game/battle/view/CardPreviewButton.h"
#include "game/battle/view/ExplanationDisplay.h"
#include "game/battle/view/HeroAvatar.h"
#include "game/battle/view/VestrelCard.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/StatisticsData.h"
#include "game/ui/general/FadePanel.h"
#include "game/utilities/Rounding.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/ui/general/UiParts.h"
#include "game/battle/view/CardViewBuilder.h"
#include "game/battle/view/VestrelCardFace.h"
#include "game/ui/general/HexColor.h"

namespace vestrel {

// The refusal callbacks read the reason fields when the tap comes, not now, so SetRefusals can
// change the reasons for each card without any new wiring.
void CardPreview::SetupPreview(const Parts& parts) {
  _vestrelCard = engine::Ref<VestrelCard>(parts.vestrelCard);
  _playButton = engine::Ref<CardPreviewButton>(parts.playButton);
  _skill1Button = engine::Ref<CardPreviewButton>(parts.skill1Button);
  _skill2Button = engine::Ref<CardPreviewButton>(parts.skill2Button);
  _destroyButton = engine::Ref<CardPreviewButton>(parts.destroyButton);
  _buttons = engine::Ref<engine::GameObject>(parts.buttons);
  _explanationButtonUI = engine::Ref<engine::GameObject>(parts.explanationButtonUI);
  _explanationBtnBackground = engine::Ref<engine::GameObject>(parts.explanationBtnBackground);
  _explanationDisplay = engine::Ref<ExplanationDisplay>(parts.explanationDisplay);
  // A tap on a dimmed button says why, as a refused drop does.
  if (CardPreviewButton* b = _playButton.get()) b->RefusedTap = [this] { Refuse(_playRefusal); };
  if (CardPreviewButton* b = _skill1Button.get()) b->RefusedTap = [this] { Refuse(_skill1Refusal); };
  if (CardPreviewButton* b = _skill2Button.get()) b->RefusedTap = [this] { Refuse(_skill2Refusal); };
  // The screen closes when its backdrop has brightened.
  if (FadePanel* fade = fadePanel()) fade->_OnDeactivate.Add(this, [this] { Hide(); });
}

// The life points the play button shows as the price of a creature, as a share of the hero's
// maximum life, not of the life left. It is 0 for other card types, for a percentage of 0 or less,
// and when the card data or the hero is absent.
int CardPreview::DarkPactDamage(const CardController& side, const VestrelCard& card) {
  const CardBattleData* record = card.cardBattleData();
  const CardSO* cardSO = record != nullptr ? record->cardSO() : nullptr;
  const HeroAvatar* hero = side.allyHeroAvatar();
  if (cardSO == nullptr || cardSO->cardType() != CardType::Creature || side.darkPactCostPct() <= 0 || hero == nullptr) {
    return 0;
  }
  // With 30 maximum life points and a percentage of 10 this is 30 * 10 / 100 = 3.
  return Rounding::RoundToInt(static_cast<float>(hero->maxLifePoints()) * static_cast<float>(side.darkPactCostPct()) /
                              100.0f);
}

// The states and reasons are set before ShowPreview, which decides only which buttons are visible.
// Every path sets all three reasons, so none from the card shown before can survive.
void CardPreview::ShowCardPreview(CardPreview& preview, CardController& side, VestrelCard& card,
                                  PreviewMode previewMode) {
  ActionNotPossibleReason reason = ActionNotPossibleReason::None;
  const bool playable = side.IsPlayable(card, reason);
  preview.SetPlayButtonUI(card, playable, DarkPactDamage(side, card));
  const bool skill1 = side.IsCreatureSkillPossible(card, true);
  const bool skill2 = side.IsCreatureSkillPossible(card, false);
  preview.SetSkillButtonsUI(card, skill1, skill2);
  // Out of the player's turn nothing may be played or used, whatever the card could do.
  if (!side.turnActive()) {
    // These calls overwrite the states set above. All three reasons become NotYourTurn, so
    // whichever dimmed button is tapped gives the same answer.
    preview.SetPlayButtonUI(card, false, DarkPactDamage(side, card));
    preview.SetSkillButtonsUI(card, false, false);
    preview.SetRefusals(&side, ActionNotPossibleReason::NotYourTurn, ActionNotPossibleReason::NotYourTurn,
                        ActionNotPossibleReason::NotYourTurn);
    preview.ShowPreview(card, previewMode);
    return;
  }
  // A possible action stores None, which Refuse takes as nothing to say. IsPlayable has already
  // given the reason for the card itself, but IsCreatureSkillPossible answers only yes or no, so
  // SkillRefusal works out the reason for a skill.
  preview.SetRefusals(&side, playable ? ActionNotPossibleReason::None : reason,
                      skill1 ? ActionNotPossibleReason::None : SkillRefusal(side, card, true),
                      skill2 ? ActionNotPossibleReason::None : SkillRefusal(side, card, false));
  preview.ShowPreview(card, previewMode);
}

// Finds the first obstacle to a skill in a fixed order: turn, already used, cost, then the effect
// itself. When several apply, only the earliest is reported. A card without that skill, or a side
// without a hero, gives None, so a tap stays without a message.
ActionNotPossibleReason CardPreview::SkillRefusal(CardController& side, VestrelCard& card, bool firstSkill) {
  const CardBattleData* record = card.cardBattleData();
  const CardSO* definition = record != nullptr ? record->cardSO() : nullptr;
  const ActiveSkillSO* skill = definition == nullptr ? nullptr
                               : firstSkill          ? definition->creatureSkill1()
                                                     : definition->creatureSkill2();
  const HeroAvatar* hero = side.allyHeroAvatar();
  if (skill == nullptr || hero == nullptr) return ActionNotPossibleReason::None;
  if (!side.turnActive()) return ActionNotPossibleReason::NotYourTurn;
  // The record needs no null check from here on: a skill was found, and it can only come from the
  // record's card definition.
  if (firstSkill ? record->activeSkill1Used() : record->activeSkill2Used()) return ActionNotPossibleReason::SkillAlreadyUsed;
  if (!record->freeSkillCost()) {
    const PassiveSkillSO* passive = record->GetPassiveSkill();
    // A passive skill can make the creature's skills cost mana instead of energy; the amount is
    // the same. If the cost were 2, a hero with 1 mana and 5 energy would be refused with
    // InsufficientMana for such a creature, while another creature would pass this check.
    const bool mana = passive != nullptr && passive->IsSpellCaster(hero->isShown());
    if ((mana ? hero->mana() : hero->energy()) < CombatSettings::creatureSkillCost()) {
      return mana ? ActionNotPossibleReason::InsufficientMana : ActionNotPossibleReason::InsufficientEnergy;
    }
  }
  ActionNotPossibleReason reason = ActionNotPossibleReason::None;
  // The effect fills in its own reason, which is passed on unchanged.
  if (!skill->EffectIsPossible(ComponentEffectBattle(&card, &side), reason)) return reason;
  return ActionNotPossibleReason::None;
}

// The side is kept along with the reasons because Refuse needs it later, when the tap comes.
void CardPreview::SetRefusals(CardController* side, ActionNotPossibleReason play, ActionNotPossibleReason skill1,
                              ActionNotPossibleReason skill2) {
  _side = engine::Ref<CardController>(side);
  _playRefusal = play;
  _skill1Refusal = skill1;
  _skill2Refusal = skill2;
}

void CardPreview::Refuse(ActionNotPossibleReason reason) {
  CardController* side = _side.get();
  // With no reason or no side left, the preview stays open and the tap has no effect.
  if (side == nullptr || reason == ActionNotPossibleReason::None) return;
  // The reason shows over the board, which the preview would cover.
  HidePreview();
  side->ActionNotPossible.Invoke(reason);
}

// Sets the button's state and content only; whether it is visible is up to ShowPreview. Without
// card data the button is not touched.
void CardPreview::SetPlayButtonUI(VestrelCard& sourceCard, bool playable, int darkPactDamage) {
  CardPreviewButton* play = _playButton.get();
  const CardBattleData* record = sourceCard.cardBattleData();
  if (play == nullptr || record == nullptr || record->cardSO() == nullptr) return;
  play->SetInteractable(playable);
  play->SetUI(*record->cardSO(), darkPactDamage);
}

void CardPreview::SetSkillButtonsUI(VestrelCard& sourceCard, bool skill1Possible, bool skill2Possible) {
  const CardBattleData* record = sourceCard.cardBattleData();
  // Only a creature has skills to describe, so for other cards both buttons are left alone.
  if (record == nullptr || record->cardSO() == nullptr || record->cardSO()->cardType() != CardType::Creature) return;
  if (CardPreviewButton* skill = _skill1Button.get()) {
    skill->SetInteractable(skill1Possible);
    // The flag picks the skill, true for the first and false for the second, as in
    // IsCreatureSkillPossible and SkillClicked.
    skill->SetUI(*record, true, record->freeSkillCost());
  }
  if (CardPreviewButton* skill = _skill2Button.get()) {
    skill->SetInteractable(skill2Possible);
    skill->SetUI(*record, false, record->freeSkillCost());
  }
}

void CardPreview::ShowPreview(VestrelCard& sourceCard, PreviewMode previewMode) {
  // The enlarged view is a separate card view, so the one that was tapped is remembered here: the
  // events and DestroyCard must reach the card on the board or in the hand, not its copy on this
  // screen.
  _sourceCard = engine::Ref<VestrelCard>(&sourceCard);
  const CardBattleData* record = sourceCard.cardBattleData();
  const bool counter = record != nullptr && record->cardSO() != nullptr && record->cardSO()->cardType() == CardType::Counter;
  if (VestrelCard* view = _vestrelCard.get()) {
    view->gameObject().SetActive(true);
    if (record != nullptr) view->SetCardBattleData(sourceCard.sharedCardBattleData(), false, nullptr);
  }
  if (engine::GameObject* buttons = _buttons.get()) buttons->SetActive(true);
  if (CardPreviewButton* b = _playButton.get()) b->SetShown(previewMode == PreviewMode::Hand);
  // A button per skill the creature has: none is left over from the card shown before.
  const CardSO* definition = record != nullptr ? record->cardSO() : nullptr;
  // This also guards the definition pointer: the two lines below read it only when combat is true.
  const bool combat = previewMode == PreviewMode::Combat && definition != nullptr;
  if (CardPreviewButton* b = _skill1Button.get()) b->SetShown(combat && definition->creatureSkill1() != nullptr);
  if (CardPreviewButton* b = _skill2Button.get()) b->SetShown(combat && definition->creatureSkill2() != nullptr);
  // Play and Destroy sit in the same spot, which works because each belongs to a different mode. A
  // counter in Hand mode shows Play alone, in Normal mode Destroy alone, and in Combat mode
  // neither of them.
  if (CardPreviewButton* b = _destroyButton.get()) b->SetShown(previewMode == PreviewMode::Normal && counter);
  if (engine::GameObject* toggle = _explanationButtonUI.get()) toggle->SetActive(true);
  // HidePreview leaves this flag as it was. Without the reset, a card opened after a preview
  // closed with its explanation showing would need two taps on the toggle.
  _explanationShown = false;
  if (engine::GameObject* background = _explanationBtnBackground.get()) background->SetActive(false);
  if (ExplanationDisplay* explanation = _explanationDisplay.get()) explanation->Hide();
  Show();
  if (FadePanel* fade = fadePanel(); fade != nullptr && !fade->animationBusy()) fade->Darken();
}

// The explanation covers much of the area of the buttons, so the one goes off as the other comes
// on.
void CardPreview::SetExplanation(bool shown) {
  _explanationShown = shown;
  if (engine::GameObject* background = _explanationBtnBackground.get()) background->SetActive(shown);
  if (engine::GameObject* buttons = _buttons.get()) buttons->SetActive(!shown);
  ExplanationDisplay* explanation = _explanationDisplay.get();
  if (shown) {
    VestrelCard* view = _vestrelCard.get();
    if (explanation != nullptr && view != nullptr) explanation->Show(*view);
    // Counted at each opening of the explanation, not at its closing.
    SaveMaster::statisticsData().SetDetailedCardMenuOpened();
  } else if (explanation != nullptr) {
    explanation->Hide();
  }
}

void CardPreview::ToggleExplanation() { SetExplanation(!_explanationShown); }

// The event only announces the choice; playing the card is up to its listeners. If the source card
// is gone by the time of the tap, the preview just closes.
void CardPreview::PlayCard() {
  if (VestrelCard* card = _sourceCard.get()) CardPlayed.Invoke(*card);
  HidePreview();
}

void CardPreview::UseSkill1() {
  // True stands for the first skill; UseSkill2 sends false.
  if (VestrelCard* card = _sourceCard.get()) SkillClicked.Invoke(*card, true);
  HidePreview();
}

void CardPreview::UseSkill2() {
  if (VestrelCard* card = _sourceCard.get()) SkillClicked.Invoke(*card, false);
  HidePreview();
}

void CardPreview::Destroy() {
  // Unlike playing or using a skill, this acts on the card directly. CounterDestroyed follows, so
  // its listeners run after the DestroyCard call, and it carries no card.
  if (VestrelCard* card = _sourceCard.get()) card->DestroyCard(false);
  CounterDestroyed.Invoke();
  HidePreview();
}

// Closing takes two steps when there is a fade panel: the content goes off at once, and the screen
// itself is hidden by the listener from SetupPreview when the backdrop has brightened. Without a
// panel no such signal would come, so Hide is called directly.
void CardPreview::HidePreview() {
  if (FadePanel* fade = _fadePanel.get()) {
    fade->Brighten();
  } else {
    Hide();
  }
  if (VestrelCard* view = _vestrelCard.get()) view->gameObject().SetActive(false);
  if (engine::GameObject* buttons = _buttons.get()) buttons->SetActive(false);
  if (engine::GameObject* toggle = _explanationButtonUI.get()) toggle->SetActive(false);
  if (ExplanationDisplay* explanation = _explanationDisplay.get()) explanation->Hide();
  if (engine::GameObject* background = _explanationBtnBackground.get()) background->SetActive(false);
}

// Builds the whole screen under the canvas and returns it hidden, ready for ShowCardPreview.
CardPreview* CardPreview::Build(engine::Scene& scene, engine::GameObject* canvas) {
  engine::GameObject* root = scene.CreateUIObject("Card Preview", canvas);
  root->rectTransform()->Stretch();
  FadePanel* fade = ui_parts::Backdrop(root);
  engine::GameObject* content = scene.CreateUIObject("Content", root);
  content->rectTransform()->Stretch();
  auto* preview = root->AddComponent<CardPreview>();
  // The callbacks below hold this reference instead of the bare pointer, so a tap that comes after
  // the preview is gone does nothing.
  engine::Ref<CardPreview> ref(preview);
  VestrelCardFace* face = CardViewBuilder::Build(scene, content, "Preview Card");
  face->gameObject().rectTransform()->SetAnchoredPosition({0.0f, 230.0f});
  face->gameObject().transform().SetLocalScale({2.2f, 2.2f, 1.0f});
  engine::GameObject* buttons = ui_parts::Centre(content, "Buttons", {0.0f, -500.0f}, {1000.0f, 300.0f});
  // Turns a method of the preview into a button callback, with the check for a live preview in one
  // place.
  const auto call = [ref](void (CardPreview::*action)()) {
    return [ref, action] {
      if (CardPreview* p = ref.get()) (p->*action)();
    };
  };
  CardPreview::Parts parts;
  parts.vestrelCard = face->card();
  // The four buttons share one parent, so SetExplanation and HidePreview can switch them off
  // together. Play and Destroy take the centre, the two skills 170 to either side of it.
  parts.playButton = CardPreviewButton::Build(buttons, "Play", "Play", {0.0f, 0.0f}, HexColor("#27AE60"),
                                              call(&CardPreview::PlayCard));
  parts.skill1Button = CardPreviewButton::Build(buttons, "Skill 1", "Skill 1", {-170.0f, 0.0f}, HexColor("#8E44AD"),
                                                call(&CardPreview::UseSkill1));
  parts.skill2Button = CardPreviewButton::Build(buttons, "Skill 2", "Skill 2", {170.0f, 0.0f}, HexColor("#8E44AD"),
                                                call(&CardPreview::UseSkill2));
  parts.destroyButton = CardPreviewButton::Build(buttons, "Destroy", "Destroy", {0.0f, 0.0f}, HexColor("#C0392B"),
                                                 call(&CardPreview::Destroy));
  parts.buttons = buttons;
  engine::Button* explain =
      ui_parts::MakeButton(content, "Explain", "?", {0.5f, 0.5f}, {400.0f, 700.0f}, {110.0f, 110.0f},
                           HexColor("#5C677D"), call(&CardPreview::ToggleExplanation));
  parts.explanationButtonUI = &explain->gameObject();
  // The explanation's backdrop is a sibling of its text, not its parent, so the two are switched
  // separately wherever the explanation opens or closes.
  engine::GameObject* explanationBackdrop =
      ui_parts::Centre(content, "Explanation Backdrop", {0.0f, -420.0f}, {960.0f, 520.0f});
  ui_parts::Fill(explanationBackdrop, engine::Color{0.08f, 0.08f, 0.1f, 0.92f});
  engine::GameObject* explanationObject = ui_parts::Centre(content, "Explanation", {0.0f, -420.0f}, {960.0f, 520.0f});
  ExplanationDisplay::Parts lines;
  const engine::Color text = HexColor("#F4F1DE");
  lines.levelText = ui_parts::LocalisedCaption(
      ui_parts::Centre(explanationObject, "Level", {-240.0f, 200.0f}, {440.0f, 70.0f}), {}, 40.0f, text);
  lines.rarityText = ui_parts::LocalisedCaption(
      ui_parts::Centre(explanationObject, "Rarity", {240.0f, 200.0f}, {440.0f, 70.0f}), {}, 40.0f, text);
  lines.manaEnergyCostText = ui_parts::LocalisedCaption(
      ui_parts::Centre(explanationObject, "Cost", {0.0f, 120.0f}, {900.0f, 70.0f}), {}, 40.0f, text);
  // Both groups fill the same area; the two skill lines belong to the creature group.
  lines.creatureUI = ui_parts::Centre(explanationObject, "Creature", {0.0f, -80.0f}, {900.0f, 300.0f});
  lines.nonCreatureUI = ui_parts::Centre(explanationObject, "Other", {0.0f, -80.0f}, {900.0f, 300.0f});
  lines.activeSkillText1 = ui_parts::LocalisedCaption(
      ui_parts::Centre(lines.creatureUI, "Skill 1", {0.0f, 70.0f}, {900.0f, 140.0f}), {}, 34.0f, text);
  lines.activeSkillText2 = ui_parts::LocalisedCaption(
      ui_parts::Centre(lines.creatureUI, "Skill 2", {0.0f, -80.0f}, {900.0f, 140.0f}), {}, 34.0f, text);
  auto* explanation = explanationObject->AddComponent<ExplanationDisplay>();
  explanation->Setup(lines);
  parts.explanationBtnBackground = explanationBackdrop;
  parts.explanationDisplay = explanation;
  // Setup comes first because SetupPreview looks up the fade panel to listen for the end of its
  // brightening. In the other order the listener could be missed and the screen would stay up
  // after closing.
  preview->Setup(root, fade);
  preview->SetupPreview(parts);
  // A tap on the backdrop closes the preview without choosing anything.
  fade->_OnClick.Add(preview, [ref] {
    if (CardPreview* p = ref.get()) p->HidePreview();
  });
  explanationBackdrop->SetActive(false);
  explanationObject->SetActive(false);
  root->SetActive(false);
  return preview;
}

}  // namespace vestrel
