#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "game/battle/rules/AiMove.h"
#include "game/battle/rules/BattleState.h"
#include "game/battle/rules/BattleStateQuestions.h"
#include "game/cards/ActionNotPossibleReason.h"
#include "game/cards/CardBattleData.h"

namespace vestrel {

class RandomSource;

// The computer opponent's choice, decided on the battle's state alone: every move possible and
// useful now for one side, each an action value with its priority, and the one it wants most. No
// plan and no look-ahead; the pacing, the turn's start and stop and the recording live with the
// opponent in the scene (AiController), which hands the chosen action to the battle.
class ComputerMoves {
public:
  static constexpr float ENRAGE_PRIORITY_SKILL1_UNAVAILABLE = -5000.0f;
  static constexpr float ENRAGE_PRIORITY_ADDITION = 2.0f;
  static constexpr float DRAW_CARD_PRIORITY = -1000.0f;
  static constexpr float DESTROY_COUNTER_PRIORITY = -1100.0f;
  static constexpr float ULMECATL_FLIP_PRIORITY = -999999.0f;
  static constexpr int DESTROY_COUNTER_TURNS_SET_THOLD = 2;
  // Offered only in a stalled battle, below every other move.
  static constexpr float STALL_BREAK_PRIORITY = -2000.0f;
  // In a deadlocked battle the merely possible moves go before every useful one.
  static constexpr float DEADLOCK_BREAK_PRIORITY = 100000.0f;

  // Where the side stands this turn, as its opponent has followed the battle (see AiController).
  struct Turn {
    bool isPlayer = false;
    bool givingUp = false;
    bool stalled = false;
    bool deadlocked = false;
    bool stuck = false;
    // The ruins flip was offered this turn; listing it sets this.
    bool ruinsFlipOffered = false;
    // What the side refused this turn (a record, its deck, the side): never offered again.
    std::span<const void* const> refused;
    BattleStateQuestions::Outside outside;
  };

  // Every move possible and useful now, in the order they are listed (skills, cards, draw,
  // counter, ruins flip). With none of these in a stalled battle, the moves that are possible but
  // of no use; in a deadlocked one those first. Priorities draw from random in listing order.
  static std::vector<AiMove> List(const BattleState& state, Turn& turn, RandomSource& random);
  // The highest priority; the first listed wins a tie; none for an empty list.
  static std::optional<AiMove> Choose(std::vector<AiMove> moves);

  // Whether the move still stands as listed: the creature in its slot or the card at its hand
  // place is still the record chosen, and the skill still offered (useful too, unless only
  // possible moves were asked for) or the card still playable. Other moves always stand.
  static bool StillStands(const BattleState& state, const Turn& turn, const AiMove& move);

  // The creature a summon brings back, drawn among the candidates: its place in the side's
  // graveyard (-1 for one that is not there); no draw and -1 without candidates.
  static int SummonPick(const BattleState::Side& own, std::span<const std::shared_ptr<CardBattleData>> candidates,
                        RandomSource& random);

  // The side's values a card's playability reads.
  static CardBattleData::SideState SideStateOf(const BattleState::Side& side);
  static bool IsPlayable(const BattleState& state, const Turn& turn, const CardBattleData& record,
                         ActionNotPossibleReason& reason);
  // The creature in slot may use the skill now (and it would do something, with usefulOnly).
  static bool SkillOffered(const BattleState& state, const Turn& turn, int slot, bool firstSkill, bool usefulOnly);
  // A card in hand waits only for energy this side will have by saving a turn's worth.
  static bool SavingEnergyForCard(const BattleState& state, const Turn& turn);

  static const BattleState::Side& Own(const BattleState& state, const Turn& turn) {
    return turn.isPlayer ? state.player : state.enemy;
  }
  static const BattleState::Side& Other(const BattleState& state, const Turn& turn) {
    return turn.isPlayer ? state.enemy : state.player;
  }

private:
  static void ListStallBreakingMoves(const BattleState& state, const Turn& turn, std::vector<AiMove>& moves,
                                     float offset);
};

}  // namespace vestrel
