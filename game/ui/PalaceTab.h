#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "game/ui/general/IHorizontalKeyInputListener.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace vestrel {

class CardBacksideSO;
class PurchaseButton;
class Resource;
class TextLocalizerUI;
class UiSwipeDetector;

// The palace: the special card backs as a carousel the player swipes (or steps with the arrow
// keys). The back in the middle is offered with its name, its requirement, the progress towards it
// and its price; it can be bought once, and only after its requirement is met.
class PalaceTab : public engine::Component, public IHorizontalKeyInputListener {
public:
  static constexpr float BASE_SCALE = 1.0f;
  static constexpr float BASE_COLOR = 1.0f;
  static constexpr float SCALE_MODIFIER = 0.9f;
  static constexpr float COLOR_MODIFIER = 0.7f;
  static constexpr float X_OFFSET = 360.0f;
  static constexpr float MOVE_TIME = 0.35f;
  static constexpr int MIDDLE_BACKSIDE_INDEX = 4;
  static constexpr int IMAGE_COUNT = 2 * MIDDLE_BACKSIDE_INDEX + 1;
  static constexpr float CLAIMED_ANIMATION_SCALE = 2.0f;
  static constexpr float CLAIMED_ANIMATION_DURATION = 0.3f;

  struct Parts {
    UiSwipeDetector* swipeDetector = nullptr;
    TextLocalizerUI* backsideName = nullptr;
    TextLocalizerUI* requirementDescription = nullptr;
    engine::Text* progressText = nullptr;
    engine::Image* progressBarFront = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;
    PurchaseButton* purchaseButton = nullptr;
    engine::GameObject* claimedIcon = nullptr;
    engine::GameObject* purchaseAvailableText = nullptr;
    engine::GameObject* purchaseLockedText = nullptr;
    std::vector<engine::Image*> backsides;
    Resource* resource = nullptr;
  };
  void Setup(const Parts& parts);

  // The card back index shown by card back slot k of the carousel: (k mod n) + 1.
  static int BackAt(int k, int specialBacksides);
  // Where image i stands, how large and how bright, with image `middle` in the middle.
  static engine::Vector3 GoalPos(int imageIndex, int middle);
  static engine::Vector3 GoalScale(int imageIndex, int middle);
  static engine::Color GoalColor(int imageIndex, int middle);
  // A normal requirement is met at progress ≥ target and fills progress ÷ target; an inverted one
  // (the amount must stay low) at target ≥ progress and fills target ÷ progress. A zero divisor
  // fills the bar.
  static bool RequirementMet(int progress, int target, bool inverted);
  static float RequirementFill(int progress, int target, bool inverted);

  void SetUI();
  void SetRequirementDisplayUI();
  void UpdateRequirementsUI();
  void MoveCardsLeft();
  void MoveCardsRight();
  engine::Vector3 GetGoalPos(int cardIndex) const { return GoalPos(cardIndex, _backsideDisplayedIndex); }
  engine::Vector3 GetGoalScale(int cardIndex) const { return GoalScale(cardIndex, _backsideDisplayedIndex); }
  engine::Color GetGoalColor(int cardIndex) const { return GoalColor(cardIndex, _backsideDisplayedIndex); }
  // The purchase button's callback, after it took the price.
  void PurchaseClicked();
  void AnimateClaimedIcon();
  void LeftKeyPressed() override { MoveCardsRight(); }
  void RightKeyPressed() override { MoveCardsLeft(); }

  bool animationBusy() const { return _animationBusy; }
  int backsideShownIndex() const { return _backsideShownIndex; }
  int spriteOffsetIndex() const { return _spriteOffsetIndex; }
  const CardBacksideSO* cardBacksideShown() const { return _cardBacksideShown; }
  // The card back index each image shows, left to right.
  std::vector<int> ImageBacks() const;
  bool requirementMet() const { return _requirementMet; }
  float progressFill() const { return _progressFill; }

protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

private:
  int specialBacksides() const;
  void MoveCards();
  engine::Routine IE_MoveCards();
  engine::Routine IE_AnimateClaimedIcon();
  void UpdatePurchaseLock();

  engine::Ref<UiSwipeDetector> _uiSwipeDetector;
  engine::Ref<TextLocalizerUI> _backsideName;
  engine::Ref<TextLocalizerUI> _requirementDescription;
  engine::Ref<engine::Text> _progressText;
  engine::Ref<engine::Image> _progressBarFront;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<PurchaseButton> _purchaseButton;
  engine::Ref<engine::GameObject> _claimedIcon;
  engine::Ref<engine::GameObject> _purchaseAvailableText;
  engine::Ref<engine::GameObject> _purchaseLockedText;
  std::vector<engine::Ref<engine::Image>> _backsides;
  engine::Ref<Resource> _resource;
  int _backsideDisplayedIndex = MIDDLE_BACKSIDE_INDEX;
  bool _animationBusy = false;
  int _backsideShownIndex = 1;
  const CardBacksideSO* _cardBacksideShown = nullptr;
  int _spriteOffsetIndex = 0;
  bool _started = false;
  bool _requirementMet = false;
  bool _owned = false;
  float _progressFill = 0.0f;
  engine::RoutineHandle _move;
  engine::RoutineHandle _claimed;
};

}  // namespace vestrel
