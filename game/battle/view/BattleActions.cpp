/*
 * Turns a BattleAction value into a call on the side it names or on the battle's judge. Apply
 * wraps Take between two events and copies the refusal reason out; Take finds the side, then
 * checks what the called operation does not answer for itself. Play, skill, draw and target
 * choices pass on the side's own answer.
 */
#include "game/battle/view/BattleActions.h"

#include <spdlog/spdlog.h>

#include "game/battle/view/BattleResultManager.h"
#include "game/battle/view/CardController.h"
#include "game/battle/view/CardStack.h"
#include "game/battle/view/Field.h"
#include "game/battle/view/FieldCard.h"
#include "game/battle/view/HeroAvatar.h"
#include "game/battle/view/TargetSelector.h"
#include "game/battle/view/VestrelCard.h"

namespace vestrel {

bool BattleActions::Apply(const BattleAction& action, ActionNotPossibleReason* reason) {
  Applying.Invoke(action);
  ActionNotPossibleReason refusal = ActionNotPossibleReason::None;
  const bool taken = Take(action, refusal);
  // Overwritten on every call, also with None on success, so a caller may reuse one variable. Of
  // the kinds below, Draw alone hands the reason to the side.
  if (reason) *reason = refusal;
  Applied.Invoke(action, taken);
  return taken;
}

bool BattleActions::Take(const BattleAction& action, ActionNotPossibleReason& reason) {
  CardController* side = this->side(action.player);
  // Surrender and the time limit need the side too, although the judge carries them out.
  if (side == nullptr) {
    spdlog::error("BattleActions: no side for \"{}\"; refused", action.Text());
    return false;
  }
  using Kind = BattleAction::Kind;
  switch (action.kind) {
    case Kind::PlayCard: return side->PlayCard(action.index, action.slot);
    case Kind::UseSkill: return side->SkillClicked(action.index, action.flag);
    case Kind::Draw: return side->DrawCard(reason);
    case Kind::EndTurn:
      // EndTurn's outcome is not read here, so this check decides whether the action counts as
      // taken.
      if (!side->turnActive()) return false;
      side->EndTurn();
      return true;
    case Kind::DestroyCounter: {
      const VestrelCard* counter = side->counterVestrelCard();
      if (counter == nullptr || counter->cardBattleData() == nullptr) return false;
      side->DestroyCounter();
      return true;
    }
    case Kind::ChooseGraveyard: {
      const CardStack* graveyard = side->graveyard();
      // A graveyard of 3 cards takes index 0 to 2; the range is checked before the cast, where a
      // negative index would turn huge.
      if (!side->isSummonPending() || graveyard == nullptr || action.index < 0 ||
          action.index >= graveyard->cardCount()) {
        spdlog::error("BattleActions: \"{}\" with no summon waiting or no such graveyard card; refused", action.Text());
        return false;
      }
      side->SummonSelectedCard(graveyard->cards()[static_cast<std::size_t>(action.index)].shared());
      return true;
    }
    case Kind::ChooseTarget: return side->SetCardSelected(action.index, action.flag);
    case Kind::RuinsFlip: side->FlipUlmecatl(); return true;
    case Kind::Surrender:
    case Kind::TimeLimit:
      // Once the battle is finished a second surrender or time limit is refused, so the first
      // result stands.
      if (_judge == nullptr || _judge->battleFinished()) return false;
      // The flag names the side that gives up or runs out of time: the player's is a defeat, the
      // other side's is reported as the player's victory.
      if (action.kind == Kind::Surrender) {
        if (action.player) {
          _judge->DefeatFromSurrender();
        } else {
          _judge->VictoryFromOpponentSurrender();
        }
      } else if (action.player) {
        _judge->DefeatFromTimeLimitExceeded();
      } else {
        _judge->VictoryFromOpponentTimeLimitExceeded();
      }
      return true;
  }
  // Every case above returns, so this is reached only by a kind without a case.
  return false;
}

}  // namespace vestrel
