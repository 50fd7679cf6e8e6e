#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"
#include "game/ui/general/CanvasDisplay.h"

namespace engine {
class GameObject;
class Scene;
}

namespace vestrel {

class CardBattleData;
class TextButton;
class VestrelCard;

// A row of cards to look through (the graveyard) or to choose one from (a summon). The newest
// card stands in the middle; older cards lie to the left, smaller with each place.
class CardSelectionDisplay : public CanvasDisplay {
public:
  static constexpr float BASE_SCALE = 0.6f;
  static constexpr float SCALE_MODIFIER = 0.9f;
  static constexpr float X_OFFSET = -500.0f;
  static constexpr float MOVE_TIME = 0.35f;

  struct Parts {
    TextButton* selectButton = nullptr;
    engine::GameObject* vestrelCardsParent = nullptr;
    engine::GameObject* clickReceiverRight = nullptr;
    engine::GameObject* clickReceiverLeft = nullptr;
    // The pool; keep more views than the longest row so one stays empty.
    std::vector<VestrelCard*> vestrelCards;
  };
  void SetupRow(const Parts& parts);
  // The row drawn under `canvas` over its darkening backdrop (twelve card views), hidden until shown.
  static CardSelectionDisplay* Build(engine::Scene& scene, engine::GameObject* canvas);

  // Where the card k places back from the newest stands, and its scale, with the card
  // displayedIndex places back in the middle.
  static engine::Vector3 GoalPosition(int k, int displayedIndex);
  static float GoalScale(int k, int displayedIndex);

  // onCardSelected set: the player must choose one (the row cannot be closed without a choice).
  // An empty row is logged and not opened.
  void Show(std::vector<std::shared_ptr<CardBattleData>> cards,
            std::function<void(const std::shared_ptr<CardBattleData>&)> onCardSelected);
  void Select();
  void StartClosing();
  void MoveCardsLeft();
  void MoveCardsRight();
  void LeftKeyPressed() override { MoveCardsLeft(); }
  void RightKeyPressed() override { MoveCardsRight(); }
  void EscapeKeyPressed() override { StartClosing(); }

  int cardDisplayedIndex() const { return _cardDisplayedIndex; }
  bool animationBusy() const { return _animationBusy; }
  bool selectionRequested() const { return _selectionRequested; }
  const std::vector<std::shared_ptr<CardBattleData>>& cards() const { return cards_; }
  bool leftReceiverShown() const;
  bool rightReceiverShown() const;

private:
  engine::Routine IE_Move();
  void UpdateReceivers();
  void Close();

  engine::Ref<TextButton> _selectButton;
  engine::Ref<engine::GameObject> _vestrelCardsParent;
  engine::Ref<engine::GameObject> _clickReceiverRight;
  engine::Ref<engine::GameObject> _clickReceiverLeft;
  std::vector<engine::Ref<VestrelCard>> _vestrelCards;
  std::function<void(const std::shared_ptr<CardBattleData>&)> OnCardSelected;
  std::vector<std::shared_ptr<CardBattleData>> cards_;
  int _cardDisplayedIndex = 0;
  bool _animationBusy = false;
  bool _selectionRequested = false;
};

}  // namespace vestrel
