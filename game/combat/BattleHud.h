#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace vestrel {

class ActionNotPossibleText;
class BattleEvents;
class CardController;
class HeroAvatar;
class VestrelCard;
struct BattleEvent;
struct BattlePlace;

// Turns what the battle reports into the heads-up texts: the battle's damage and healing events
// into floating numbers over the watched card's or portrait's view (the event's own number), and
// a refused drag or deck swipe into the refusal text. It only listens; the battle runs the same
// without it.
class BattleHud : public engine::Component {
public:
  // What a missed hit shows over the card.
  static constexpr const char* MISS_TEXT = "MISS";

  void Setup(ActionNotPossibleText* actionNotPossibleText);

  // The numbers of the place this card or portrait stands in rise over target (the drawn view; its
  // own object by default).
  void WatchCard(VestrelCard& card, engine::GameObject* target = nullptr);
  void WatchAvatar(HeroAvatar& avatar, engine::GameObject* target = nullptr);
  // The side's refusals, and the events of the battle it belongs to.
  void WatchSide(CardController& side);

protected:
  void OnDestroy() override;

private:
  struct Watched {
    engine::Ref<VestrelCard> card;
    engine::Ref<HeroAvatar> avatar;
    engine::Ref<engine::GameObject> over;
  };

  void Show(const BattleEvent& event);
  engine::GameObject* Over(const BattlePlace& place) const;

  engine::Ref<ActionNotPossibleText> _actionNotPossibleText;
  std::vector<engine::Ref<CardController>> _sides;
  std::vector<const BattleEvents*> _heard;
  std::vector<Watched> _watched;
};

}  // namespace vestrel
