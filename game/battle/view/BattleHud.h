#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/battle/view/BattleSceneBuilder.h"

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

  // The refusal's place: clear of the end-of-turn button's row (110 high, at the middle).
  static constexpr float REFUSAL_Y = 140.0f;

  // What Build makes on a screen canvas: the root the other heads-up parts go under, the turn
  // banner and the refusal's reason.
  struct Parts {
    BattleHud* hud = nullptr;
    engine::GameObject* root = nullptr;
    engine::GameObject* banner = nullptr;
    engine::GameObject* refusal = nullptr;
    // The banner and the reason over whatever came under the root since.
    void KeepTextsOnTop() const;
  };
  static Parts Build(engine::GameObject* canvas, const BattleSceneBuilder::Battle& battle);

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
