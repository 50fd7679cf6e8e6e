#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace vestrel {

class ActionNotPossibleText;
class CardController;
class HeroAvatar;
class VestrelCard;

// Turns what the battle raises into the heads-up texts: a card's or portrait's damage and healing
// into floating numbers over its view, and a refused drag or deck swipe into the refusal text.
// It only listens; the battle runs the same without it.
class BattleHud : public engine::Component {
public:
  // What a missed hit shows over the card.
  static constexpr const char* MISS_TEXT = "MISS";

  void Setup(ActionNotPossibleText* actionNotPossibleText);

  // target: the object the numbers rise over (the card's drawn view; its own object by default).
  void WatchCard(VestrelCard& card, engine::GameObject* target = nullptr);
  void WatchAvatar(HeroAvatar& avatar, engine::GameObject* target = nullptr);
  void WatchSide(CardController& side);

  // "12" and "-3" are numbers; "MISS", "", "+4" and "12a" are not.
  static bool ParseNumber(const std::string& text, int& value);

protected:
  void OnDestroy() override;

private:
  engine::Ref<ActionNotPossibleText> _actionNotPossibleText;
  std::vector<engine::Ref<CardController>> _sides;
};

}  // namespace vestrel
