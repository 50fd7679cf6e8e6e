/*
 * Tells the player why an action was refused: Show turns the reason into a localised string, hands
 * it to the text component and starts a routine that fades the canvas group in and out. A busy
 * flag ties these together: Show sets it, ResetState clears it, and calls in between do nothing.
 * Setup has to run first, because without a canvas group Show ends at once.
 */
#include "game/battle/view/ActionNotPossibleText.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"
#include "engine/ui/CanvasGroup.h"
#include "game/localisation/TextLocalizerUI.h"

namespace vestrel {

namespace {

const LocalisedString INSUFFICIENT_ENERGY{"id_insufficient_energy"};
const LocalisedString INSUFFICIENT_MANA{"id_insufficient_mana"};
const LocalisedString MAX_CARDS_IN_HAND{"id_max_cards_in_hand"};
const LocalisedString NO_TARGET_AVAILABLE{"id_no_target_available"};
const LocalisedString EFFECT_NOT_POSSIBLE{"id_effect_not_possible"};
const LocalisedString NOT_YOUR_TURN{"id_not_your_turn"};
const LocalisedString SKILL_ALREADY_USED{"id_skill_already_used"};

}  // namespace

// Gives a pointer to one of the constants above, so the caller owns nothing; null for None and for
// a reason without a text.
const LocalisedString* ActionNotPossibleText::ReasonString(ActionNotPossibleReason reason) {
  switch (reason) {
    case ActionNotPossibleReason::InsufficientEnergy: return &INSUFFICIENT_ENERGY;
    case ActionNotPossibleReason::InsufficientMana: return &INSUFFICIENT_MANA;
    case ActionNotPossibleReason::MaxCardsInHand: return &MAX_CARDS_IN_HAND;
    case ActionNotPossibleReason::NoTargetAvailable: return &NO_TARGET_AVAILABLE;
    case ActionNotPossibleReason::EffectNotPossible: return &EFFECT_NOT_POSSIBLE;
    case ActionNotPossibleReason::NotYourTurn: return &NOT_YOUR_TURN;
    case ActionNotPossibleReason::SkillAlreadyUsed: return &SKILL_ALREADY_USED;
    default: return nullptr;
  }
}

void ActionNotPossibleText::Setup(engine::CanvasGroup* canvasGroup, TextLocalizerUI* reasonText) {
  _canvasGroup = engine::Ref<engine::CanvasGroup>(canvasGroup);
  _reasonText = engine::Ref<TextLocalizerUI>(reasonText);
  if (canvasGroup != nullptr) canvasGroup->gameObject().SetActive(false);
}

void ActionNotPossibleText::Show(ActionNotPossibleReason reason) {
  if (_animationBusy) return;
  _animationBusy = true;
  // None keeps the text of the refusal before.
  if (const LocalisedString* text = ReasonString(reason)) {
    _shownKey = text->key();
    if (TextLocalizerUI* reasonText = _reasonText.get()) reasonText->SetLocalisedString(*text);
  }
  engine::CanvasGroup* group = _canvasGroup.get();
  if (group == nullptr) {
    // With nothing to fade, no routine would clear the busy flag, and later refusals would be
    // dropped for good.
    ResetState();
    return;
  }
  // Alpha drops to 0 before the object is activated, so the text cannot flash up at an old alpha.
  group->SetAlpha(0.0f);
  group->gameObject().SetActive(true);
  _fade = StartRoutine(IE_Fade());
}

void ActionNotPossibleText::ResetState() {
  _animationBusy = false;
  if (engine::CanvasGroup* group = _canvasGroup.get()) group->gameObject().SetActive(false);
}

engine::Routine ActionNotPossibleText::IE_Fade() {
  // In, then out again: one fade played forwards and backwards, on real time.
  const double start = time().unscaledTime();
  while (true) {
    const double elapsed = time().unscaledTime() - start;
    const bool out = elapsed >= FADE_TIME;
    // With FADE_TIME 0.65, p is 0.5 at 0.325 s and again at 0.975 s; on the way out it enters as 1
    // - p, so both moments give alpha 0.875.
    const float p = static_cast<float>(std::clamp((out ? elapsed - FADE_TIME : elapsed) / FADE_TIME, 0.0, 1.0));
    const float alpha = engine::EaseValue(engine::Ease::OutCubic, out ? 1.0f - p : p);
    if (engine::CanvasGroup* group = _canvasGroup.get()) group->SetAlpha(alpha);
    // Tested after the alpha is set: the last pass clamps p to 1 and leaves alpha at 0 before the
    // object is hidden.
    if (elapsed >= 2.0 * FADE_TIME) break;
    co_await engine::NextFrame{};
  }
  ResetState();
}

}  // namespace vestrel
