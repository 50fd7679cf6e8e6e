#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace vestrel {

class ItemBox;
class ItemDisplay;
class ItemRequirement;
class TextButton;
class TradeOfferData;

// One of the merchant ship's offers: what the player gives and what the ship gives, how much of
// the price the player holds, and the trade button; a made trade greys out for the rest of the day.
class TradeOfferDisplay : public engine::Component {
public:
  static constexpr float COMPLETED_ANIMATION_SCALE = 2.0f;
  static constexpr float COMPLETED_ANIMATION_DURATION = 0.2f;
  static constexpr float COMPLETED_ALPHA = 0.5f;

  enum class TradeResult { Traded, AlreadyCompleted, NotEnough, NoOffer };

  struct Parts {
    ItemBox* playerItemBox = nullptr;
    ItemBox* shipItemBox = nullptr;
    ItemRequirement* itemRequirement = nullptr;
    TextButton* tradeButton = nullptr;
    engine::GameObject* completedText = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;
    ItemDisplay* itemDisplay = nullptr;
  };
  // The trade button's click calls Trade.
  void Setup(const Parts& parts);

  // The offer at that index of the saved offers.
  void SetUI(int offerIndex);
  TradeResult Trade();
  void SetTradeCompletedUI(bool completed, bool showAnimation);
  void ShowItemDisplay(ItemBox* itemBox);

  int offerIndex() const { return _offerIndex; }
  bool tradeButtonInteractable() const;

private:
  const TradeOfferData* offer() const;
  engine::Routine IE_AnimateCompleted();

  engine::Ref<ItemBox> _playerItemBox;
  engine::Ref<ItemBox> _shipItemBox;
  engine::Ref<ItemRequirement> _itemRequirement;
  engine::Ref<TextButton> _tradeButton;
  engine::Ref<engine::GameObject> _completedText;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<ItemDisplay> _itemDisplay;
  int _offerIndex = -1;
  engine::RoutineHandle _animation;
};

}  // namespace vestrel
