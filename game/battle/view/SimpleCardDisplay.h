#pragma once

#include "engine/core/Ref.h"
#include "engine/events/Callback.h"
#include "game/ui/general/CanvasDisplay.h"

namespace engine {
class GameObject;
}

namespace vestrel {

class VestrelCard;
class VestrelCardFace;

// The enlarged view of one card, opened from a card list or the board, with a button that opens
// the card's explanation. It lives beside the card faces because it shows a battle card.
class SimpleCardDisplay : public CanvasDisplay {
public:
  // cardView: the display's own card view; explanationButton and its background: the toggle.
  void SetupCard(VestrelCardFace* cardView, engine::GameObject* explanationButton,
                 engine::GameObject* explanationButtonBackground);

  // Shows the card's record on the display's own view; a card without one is refused (logged).
  void Show(VestrelCard& card);
  void HideCard();
  void ToggleExplanation();

  bool explanationShown() const { return _explanationShown; }
  VestrelCard* cardShown() const { return _cardShown.get(); }
  VestrelCardFace* cardView() const { return _vestrelCard.get(); }

  // The explanation panel opens on the shown card and closes; one listener each.
  engine::Callback<VestrelCard&> ExplanationShown;
  engine::Callback<> ExplanationHidden;

private:
  void SetExplanation(bool shown);

  engine::Ref<VestrelCardFace> _vestrelCard;
  engine::Ref<engine::GameObject> _explanationButtonUI;
  engine::Ref<engine::GameObject> _explanationBtnBackground;
  engine::Ref<VestrelCard> _cardShown;
  bool _explanationShown = false;
};

}  // namespace vestrel
