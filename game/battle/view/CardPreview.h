#pragma once

#include "engine/core/Ref.h"
#include "engine/events/Callback.h"
#include "game/cards/ActionNotPossibleReason.h"
#include "game/battle/view/PreviewMode.h"
#include "game/ui/general/CanvasDisplay.h"

namespace engine {
class GameObject;
class Scene;
}

namespace vestrel {

class CardController;
class CardPreviewButton;
class ExplanationDisplay;
class VestrelCard;

// The enlarged card over the board with what the player may do with it: play a hand card, use a
// creature's skills, destroy the player's counter; and its explanation.
class CardPreview : public CanvasDisplay {
public:
  struct Parts {
    VestrelCard* vestrelCard = nullptr;  // the preview's own view
    CardPreviewButton* playButton = nullptr;
    CardPreviewButton* skill1Button = nullptr;
    CardPreviewButton* skill2Button = nullptr;
    CardPreviewButton* destroyButton = nullptr;
    engine::GameObject* buttons = nullptr;
    engine::GameObject* explanationButtonUI = nullptr;
    engine::GameObject* explanationBtnBackground = nullptr;
    ExplanationDisplay* explanationDisplay = nullptr;
  };
  void SetupPreview(const Parts& parts);
  // The preview drawn under `canvas` over its darkening backdrop, hidden until shown.
  static CardPreview* Build(engine::Scene& scene, engine::GameObject* canvas);

  // The side's preview of one of its cards: both set-ups with what the side allows, then the
  // preview. A creature under a dark pact costs the hero's maximum life times the pact's
  // percentage (halves to even) instead of energy.
  static void ShowCardPreview(CardPreview& preview, CardController& side, VestrelCard& card, PreviewMode previewMode);
  static int DarkPactDamage(const CardController& side, const VestrelCard& card);
  // Why the side cannot use the creature's skill now, as far as the battle has words for it
  // (None when it can, or for a skill already used this turn).
  static ActionNotPossibleReason SkillRefusal(CardController& side, VestrelCard& card, bool firstSkill);
  // The reasons a tap on each dimmed button shows, and the side whose refusal text shows them.
  void SetRefusals(CardController* side, ActionNotPossibleReason play, ActionNotPossibleReason skill1,
                   ActionNotPossibleReason skill2);

  void SetPlayButtonUI(VestrelCard& sourceCard, bool playable, int darkPactDamage);
  void SetSkillButtonsUI(VestrelCard& sourceCard, bool skill1Possible, bool skill2Possible);
  void ShowPreview(VestrelCard& sourceCard, PreviewMode previewMode);

  void PlayCard();
  void UseSkill1();
  void UseSkill2();
  void Destroy();
  void ToggleExplanation();
  void HidePreview();
  void EscapeKeyPressed() override { HidePreview(); }

  VestrelCard* sourceCard() const { return _sourceCard.get(); }
  bool explanationShown() const { return _explanationShown; }
  CardPreviewButton* playButton() const { return _playButton.get(); }
  CardPreviewButton* skill1Button() const { return _skill1Button.get(); }
  CardPreviewButton* skill2Button() const { return _skill2Button.get(); }
  CardPreviewButton* destroyButton() const { return _destroyButton.get(); }
  VestrelCard* previewCard() const { return _vestrelCard.get(); }

  engine::Callback<> CounterDestroyed;
  engine::Callback<VestrelCard&> CardPlayed;
  engine::Callback<VestrelCard&, bool> SkillClicked;

private:
  void SetExplanation(bool shown);
  void Refuse(ActionNotPossibleReason reason);

  engine::Ref<VestrelCard> _vestrelCard;
  engine::Ref<CardPreviewButton> _playButton;
  engine::Ref<CardPreviewButton> _skill1Button;
  engine::Ref<CardPreviewButton> _skill2Button;
  engine::Ref<CardPreviewButton> _destroyButton;
  engine::Ref<engine::GameObject> _buttons;
  engine::Ref<engine::GameObject> _explanationButtonUI;
  engine::Ref<engine::GameObject> _explanationBtnBackground;
  engine::Ref<ExplanationDisplay> _explanationDisplay;
  engine::Ref<VestrelCard> _sourceCard;
  bool _explanationShown = false;
  engine::Ref<CardController> _side;
  ActionNotPossibleReason _playRefusal = ActionNotPossibleReason::None;
  ActionNotPossibleReason _skill1Refusal = ActionNotPossibleReason::None;
  ActionNotPossibleReason _skill2Refusal = ActionNotPossibleReason::None;
};

}  // namespace vestrel
